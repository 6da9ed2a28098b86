/*
 * Changes only the part number of one stored position, using a local transaction that is bound
 * first and then handed to the common transaction step. Failures of both stages reach the caller
 * under the same message.
 */
#include "articles/daten/stuecklistenteil.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"

TErgebnis<> _Stuecklistenteil_Ersetzen(int Nummer, const QString& TeilNr)
{
    const QString meldung = QStringLiteral("Problem beim Ändern der Stücklistenposition.");
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    try {
        // Binding happens outside _Transaktion_Ausfuehren, so its exceptions need a catch of their
        // own.
        datenzugriff::gebunden(&t);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, datenzugriff::fehlerText(e));
    }
    return _Transaktion_Ausfuehren(&t, meldung, [&] {
        datenzugriff::ausfuehren(&t, QStringLiteral("update STUECK_A s set s.UTEILNR = :cTeilNr where s.NUMMER = :iNummer"),
                                 {{QStringLiteral("cTeilNr"), TeilNr}, {QStringLiteral("iNummer"), Nummer}});
    });
}
