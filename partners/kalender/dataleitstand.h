#pragma once
// T_dataLeitstand: the small program-wide service the calendar windows share:
// the holidays of a range of years for the day headers of the time grids,
// the marked period of a time grid with the keys of its marked rows, times
// as texts and hours, the default capacity factor of a cost centre and the
// check of the year calendars' year filter. One program-wide instance
// (_dataLeitstand).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

class TDispTimeGrid;

namespace mv::db {
class Transaction;
}

class T_dataLeitstand : public QObject {
    Q_OBJECT
public:
    explicit T_dataLeitstand(QObject* owner = nullptr);
    ~T_dataLeitstand() override;

    // the dates ("dd.mm.yyyy") of FEIERTAGE from the first to the last year
    // (a bound of 0 or less is open) into the emptied list; their number
    // (0 after a reported read error); refused with "Fehler in
    // _dataLeitstand._GetFeiertageStrings" when the statement fails
    TErgebnis<int> _GetFeiertageStrings(int JahrVon, int JahrBis, QStringList& Liste);
    // the marked period of the grid: first and last date of the selected
    // cells and the keys of their rows, each key once, in the order of the
    // selection (no limit on their number); without a selection the day and
    // row of the focused time entry; false when nothing is marked. The keys
    // are also kept in Markierte_Zeilen.
    bool _Get_Markierter_Zeitraum(TDispTimeGrid* Grid, QDate& DatumVon, int& Zeilen, QList<int>& Schluessel,
                                  QDate& DatumBis);
    // "hh:mm"; empty for an invalid value
    static QString _Zeit_Als_Text(const QDateTime& Wert);
    // (Bis - Von) x 24; a period that passes midnight between two times of
    // the same day counts to the next day (22:00 to 06:00 gives 8)
    static double _Stunden_Differenz(const QDateTime& Bis, const QDateTime& Von);
    // hours between two "hh:mm" texts; 0 when a text is empty or no time
    static double _Stunden_Aus_Text(const QString& Von, const QString& Bis);
    // the default capacity factor of the cost centre (PLAN_GET_KST_KAPAFAKTOR);
    // the error when it could not be read
    TErgebnis<double> _Plan_Get_Kst_KapaFaktor(int KostenStNr);
    // done when the date lies in the year of the filter; otherwise refused
    // with the note that it lies outside
    static TErgebnis<> _Jahrfilter_Pruefen(int Jahrfilter, const QDate& Datum);

    // the row keys of the last marked period
    QList<int> Markierte_Zeilen;

    mv::db::Transaction* ta_Temp;
};

inline T_dataLeitstand* _dataLeitstand = nullptr;
