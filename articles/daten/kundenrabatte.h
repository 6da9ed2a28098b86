#pragma once
// TKundenRabatte: the customers' discount groups. An assignment is a PREISE
// row of kind "R": customer (KUNDENNR; empty: every customer), discount
// group (RABATTGRUPPENR), validity (GUELTIGVON, GUELTIGBIS), from-quantity
// (ABMENGE), value kind (WERTART) and the discount percent (WERT). The
// documents read the percent of a customer's group through the procedure
// GLOB_GET_KD_RG_RABATT. Customer numbers and group codes are stored as the
// text they are (leading zeros stay).
//
// The service reads and writes assignments as rows (field name to value),
// the way the window lists them, in a transaction of its own; every write
// is committed and told as a notice of PREISE (key: the assignment's
// number) after the commit. It shows nothing: each routine answers.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class TKundenRabatte : public QObject {
    Q_OBJECT
public:
    explicit TKundenRabatte(QObject* owner = nullptr);
    ~TKundenRabatte() override;

    // the assignments of a customer by group, each with the group's
    // description (RABATTBEZ)
    TErgebnis<QList<QVariantMap>> _Zuordnungen_Des_Kunden(const QString& KundenNr);
    // the assignments of a discount group by customer, each with the
    // customer's search name (SUCHNAME)
    TErgebnis<QList<QVariantMap>> _Zuordnungen_Der_Rabattgruppe(const QString& Rabattgruppe);
    // a new assignment (not stored yet) of the customer or of the group: its
    // number drawn from PREISE_NEXTNUMMER, valid from today, kind "R",
    // "Prozent"; the other side and the percent are the user's
    TErgebnis<QVariantMap> _Zuordnung_Vorbelegen(const QString& KundenNr, const QString& Rabattgruppe);
    // stores one assignment (new: inserted, else updated by NUMMER); empty
    // values are stored as null, texts of dates and numbers as typed in the
    // list are taken as the date or number they name; refused when a date or
    // a number cannot be read. Told as changed (new) with `Absender`.
    TErgebnis<> _Zuordnung_Speichern(const QVariantMap& Zuordnung, bool Neu, const QObject* Absender = nullptr);
    // deletes the assignment of the number (only a row of kind "R")
    TErgebnis<> _Zuordnung_Loeschen(int Nummer, const QObject* Absender = nullptr);

private:
    TErgebnis<QList<QVariantMap>> lesen(const QString& Sql, const QVariantMap& Werte, const QString& Meldung);
    mv::db::Transaction* m_trans;
};
