#pragma once
// The searches of the variant shipping orders' picker and overview: the
// statement with its filters as bound values (numbers as integers, names
// as "starts with", dates as date-times of the day's start and end).
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "shipping/daten/zeilen.h"

namespace mv::comp {
class TwowCustomDBGrid;
}
namespace mv::db {
class Transaction;
}

struct TVersandauftragFilter_Tarv {
    QString Nummer;
    QString KundeNummer;
    QString KundeName;       // picker only
    QString LieferungName;   // picker only
    QString LieferscheinNr;  // overview only
    QString AuftragNr;       // overview only
    bool Geloescht = false;  // deleted orders too
    QDate Von, Bis;          // invalid: not set
};

// "Das Bis-Datum darf nicht kleiner wie das Von-Datum sein." when both
// dates are set and the to-date lies before the from-date; empty otherwise
QString datumsFehler_Tarv(const QDate& Von, const QDate& Bis);

// true when no filter is set: the picker then shows the newest 100 orders
bool ohneFilter_Tarv(const TVersandauftragFilter_Tarv& F);

// the picker's statement: at most 100 rows without a filter
lieferschein_intern::TAbfrage pickerAbfrage_Tarv(const TVersandauftragFilter_Tarv& F);
// the overview's statement with the number of packages; one row per order
// also when a delivery-note or order filter joins its positions
lieferschein_intern::TAbfrage uebersichtAbfrage_Tarv(const TVersandauftragFilter_Tarv& F);

// the rows of the statement into the grid (updates held back), in a short
// transaction of its own; an error goes on to the caller
void versandauftraegeLaden_Tarv(mv::db::Transaction* t, mv::comp::TwowCustomDBGrid* Grid,
                                const lieferschein_intern::TAbfrage& A);

// the grid columns of the picker and the overview: the order, its customer
// and its delivery address; the overview marks the two numbers a title click
// opens ("Nummer *") and adds the number of packages
QList<QPair<const char*, QString>> versandauftragSpalten_Tarv(bool Uebersicht);

// a list window's statement for its filter: the dates checked (told when
// wrong), the statement shown when SQLAnzeigen is on (false when the user
// stops there); false leaves the list as it was
bool versandauftragAbfrage_Tarv(const TVersandauftragFilter_Tarv& F,
                                lieferschein_intern::TAbfrage (*Abfrage)(const TVersandauftragFilter_Tarv&),
                                bool SQLAnzeigen, QString& Sql, QVariantMap& Werte);
