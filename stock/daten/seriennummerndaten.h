#pragma once
// The serial numbers of one delivery-note, order or purchase-order
// position (table SERIENNUMMERN): which rows the dialog lists, the
// references of a new row and the generation of one serial number per
// ordered piece from the customer's order reference.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "core/schnittstellen/seriennummern.h"

namespace mv::db {
class Transaction;
}

class TSeriennummernDaten {
public:
    // The list's statement for the handed-over assignment: every filter that
    // is on narrows by those of its two values that are given, as bound
    // values. A value that is no whole number matches nothing.
    static QString Liste_Sql(const TSeriennummernZuordnung& z, QVariantMap& Werte);
    // the reference columns of a new row (null where nothing was handed over)
    static QVariantMap Neue_Zeile_Bezuege(const TSeriennummernZuordnung& z);
    // customer order number + "-" + position + "-" + i for i = 1 .. quantity
    static QStringList Seriennummern_Bilden(const TSeriennummernZuordnung& z);
    // "" when the customer's order reference is complete, else the warning
    static QString Generieren_Pruefen(const TSeriennummernZuordnung& z);

    // the key of a new row (SP_GEN_SERIENNUMMERN_ID)
    static int Neue_Nummer(mv::db::Transaction* t);
    // Appends the generated serial numbers that no listed row has as its
    // SERIENNUMMER_VON, in the transaction (the caller commits). The number
    // of rows written.
    static int Generieren(mv::db::Transaction* t, const TSeriennummernZuordnung& z);

    // The dialog's changes, each committed on its own ("TFSeriennummer_Edit").
    // One of the editable columns (SERIENNUMMER_VON, SERIENNUMMER_BIS,
    // BEMERKUNG) of a row; any other column is refused.
    static TErgebnis<> Feld_Speichern(int Nummer, const QString& Spalte, const QString& Wert);
    // a new row with the assignment's references; its key
    static TErgebnis<int> Zeile_Anlegen(const TSeriennummernZuordnung& z);
    static TErgebnis<> Zeile_Loeschen(int Nummer);
    // Generieren in a transaction of its own; the number of rows written
    static TErgebnis<int> Generieren_Speichern(const TSeriennummernZuordnung& z);
};
