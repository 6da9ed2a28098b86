#pragma once
// Collective cost centres (table SAMMELKOSTENST): cost centres refer to a
// collective one by its number SAMMELKOSTENST_NUMMER (KOSTENST, 0 = "Nicht
// zugeordnet"). Changing a number moves its cost centres along; deleting
// one sets them to 0; the row 0 cannot be deleted. The move and the change
// of the row run in one transaction, so that a failure leaves both as they
// were.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class TSammelKostenStDienst {
public:
    explicit TSammelKostenStDienst(mv::db::Transaction* Transaktion) : m_ta(Transaktion) {}

    // a new internal key (SP_GEN_SAMMELKOSTENST_ID); 0 when no free key
    // was found, the error when the database failed
    TErgebnis<int> _Neue_Id();
    // true when another row (key other than Nummer) has the number
    TErgebnis<bool> _Sammelkostenstelle_Wird_Verwendet(int SammelNummer, int Nummer);
    // Saves the row of key Nummer (inserted when it does not exist yet)
    // with the typed number and description. The checks of the window: an
    // empty number or description, a number that is no integer and a
    // number in use are refused with their message (a check that failed is
    // its error, and nothing is saved). A changed number moves the cost
    // centres of the old one.
    TErgebnis<> _Sammelkostenstelle_Speichern(int Nummer, const QString& SammelNummer, const QString& Bezeichnung);
    // the refusal of a number in use, the one the window shows as a warning
    // (the others are notes)
    static QString _Meldung_Nummer_Verwendet();
    // Refuses 0; without Bestaetigt the question (Rueckfrage); then sets
    // the cost centres to 0 and deletes the row. A row gone: Abgebrochen.
    TErgebnis<> _Sammelkostenstelle_Loeschen(int Nummer, bool Bestaetigt);

private:
    mv::db::Transaction* m_ta;
};
