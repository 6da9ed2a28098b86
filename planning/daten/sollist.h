#pragma once
// Target against actual hours of work-centre groups day by day: the target
// is the capacity of the group's work centres that carry load that day (or
// of all its work centres), the actual the hours planned on them by the
// disposition's open operations. Optionally the backlog of the last weeks
// (planned hours of undelivered positions not yet booked) is computed per
// group and spread over the coming days with free capacity. Read with bound
// values; nothing is written.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TSollIstFilter {
    QDate Von;
    QDate Bis;
    // false: the standard groups (KOSTENST.KOSTENSTGRUPPE); true: the
    // planning groups
    bool Planungsgruppen = true;
    QList<int> Gruppen;
    // target: the capacity of every work centre of the group, not only of
    // those with load that day
    bool AlleVerfuegbaren = false;
    bool Verzug = false;
    int VerzugWochen = 4;
    // the backlog also goes to Saturdays, Sundays and holidays
    bool VerzugWochenende = false;
};

struct TSollIstGruppe {
    int Nummer = 0;
    QString Bezeichnung;
    // hours a day (all relevant work centres of the group, with factor)
    double Gesamtkapazitaet = 0;
    QHash<QDate, double> Soll;
    QHash<QDate, double> Ist;
    QHash<QDate, double> Verzug;
    // the backlog row is shown
    bool MitVerzug = false;
    // the backlog in hours (set when the group had load in the period)
    std::optional<double> Verzugsstunden;
    // days the backlog filled up to the target exactly
    QSet<QDate> Ausgeglichen;
};

class TSollIst {
public:
    // every day column in order; days before `ErsterSichtbarer` are hidden
    QList<QDate> Tage;
    QDate ErsterSichtbarer;
    QList<TSollIstGruppe> Gruppen;
    // a warning of the backlog computation (it went on from today)
    QString Warnung;
    // "" for no value or 0, else the hours as "8,0"
    static QString Text(const QHash<QDate, double>& Werte, const QDate& Tag);
    static QString Text(double Wert);
    // the actual cell's background (invalid: none): below the target green,
    // equal yellow, above red; yellow where the backlog filled the day
    QColor IstFarbe(int Gruppe, const QDate& Tag) const;
    // yellow where the backlog filled the day
    QColor VerzugFarbe(int Gruppe, const QDate& Tag) const;
    // the background of a weekend or holiday cell (invalid: a working day)
    QColor Tagesfarbe(const QDate& Tag) const;
    std::function<bool(const QDate&)> Feiertag;
};

class TSollIstDienst {
public:
    TSollIstDienst();
    ~TSollIstDienst();
    // Refused without a group.
    TErgebnis<TSollIst> Lesen(const TSollIstFilter& Filter, const QDate& Heute);

private:
    mv::db::Transaction* ta_View = nullptr;
};
