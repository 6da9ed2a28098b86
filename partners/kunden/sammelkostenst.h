#pragma once
// Collective cost centres (table SAMMELKOSTENST): cost centres refer to a
// collective one by its number SAMMELKOSTENST_NUMMER (KOSTENST, 0 = "Nicht
// zugeordnet"). Changing a number moves its cost centres along; deleting
// one sets them to 0; the row 0 cannot be deleted. The move and the change
// of the row run in one transaction, so that a failure leaves both as they
// were.
#include <QString>

namespace mv::db {
class Transaction;
}

class TSammelKostenStDienst {
public:
    explicit TSammelKostenStDienst(mv::db::Transaction* Transaktion) : m_ta(Transaktion) {}

    // a new internal key (SP_GEN_SAMMELKOSTENST_ID); 0 on an error
    int _Neue_Id();
    // true when another row (key other than Nummer) has the number
    bool _Sammelkostenstelle_Wird_Verwendet(int SammelNummer, int Nummer);
    // Saves the row of key Nummer (inserted when it does not exist yet)
    // with the typed number and description. The checks of the window: an
    // empty number or description, a number that is no integer and a
    // number in use are refused with their message. A changed number moves
    // the cost centres of the old one. False when nothing was saved.
    bool _Sammelkostenstelle_Speichern(int Nummer, const QString& SammelNummer, const QString& Bezeichnung);
    // Refuses 0; asks; sets the cost centres to 0 and deletes the row.
    bool _Sammelkostenstelle_Loeschen(int Nummer);

private:
    mv::db::Transaction* m_ta;
};
