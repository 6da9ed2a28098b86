// The order positions linked to a quotation row: reading them and linking
// an existing order position to a row or removing the link; the reason for
// losing of every row.
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/dataangebot.h"

using namespace datenzugriff;

// Reads and changes the links between order positions and quotation rows, which are held in the
// columns ANGEBOTNR and ANGEBOTPOS of AUFPOS, and sets the reason for losing on quotation rows.
// Reading uses the view transaction and returns one map per order position, keyed by column name;
// no linked position is a success with an empty list. The two writing methods share one pattern:
// update, report the change to the transaction guard, then commit.
TErgebnis<QList<QVariantMap>> T_dataAngebot::_AufPos_Zu_AngPos_Ermitteln(int AngebotNr, int AngebotPos)
{
    QList<QVariantMap> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select ap.AUFTRAGNR, ap.AUFPOS, ap.ARTIKELNR, ap.ARTIKELBEZ from AUFPOS ap "
                                        "where (ap.ANGEBOTNR = :iAngebotNr) and (ap.ANGEBOTPOS = :iAngebotPos) order by "
                                        "ap.AUFTRAGNR, ap.AUFPOS"),
                         {{QStringLiteral("iAngebotNr"), AngebotNr}, {QStringLiteral("iAngebotPos"), AngebotPos}});
        q->open();
        for (; !q->eof(); q->next()) {
            QVariantMap z;
            for (const char* f : {"AUFTRAGNR", "AUFPOS", "ARTIKELNR", "ARTIKELBEZ"})
                z.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
            zeilen << z;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Ermitteln der Auftragspositionen zur Angebotsposition.\r\n") + fehlerText(e),
            e);
    }
    return zeilen;
}

// Linking and removing a link are the same update: the two columns are overwritten with whatever
// the caller passes, and an earlier link to another quotation row is lost without a question. The
// order position is found by order number and position together.
TErgebnis<> T_dataAngebot::_AufPos_Zuordnen(int AuftragNr, int AufPos, int AngebotNr, int AngebotPos)
{
    const QString meldung = QStringLiteral("Problem beim Zuordnen der Auftragsposition.");
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] {
                               TransaktionsWaechter ta(ta_Exec);
                               ausfuehren(ta_Exec,
                                          QStringLiteral("update AUFPOS ap set ap.ANGEBOTNR = :iAngebotNr, "
                                                         "ap.ANGEBOTPOS = :iAngebotPos where (ap.AUFTRAGNR = "
                                                         ":iAuftragNr) and (ap.AUFPOS = :iAuftragPos)"),
                                          {{QStringLiteral("iAngebotNr"), AngebotNr},
                                           {QStringLiteral("iAngebotPos"), AngebotPos},
                                           {QStringLiteral("iAuftragNr"), AuftragNr},
                                           {QStringLiteral("iAuftragPos"), AufPos}});
                               // Reported on the guard while its transaction is still open. The
                               // notice names the order position, because the changed record is in
                               // AUFPOS, not in the quotation.
                               ta.melden(aenderung::Auftrag{AuftragNr, AufPos});
                               ta.festschreiben();
                           });
}

// The condition names only the quotation, so a reason already entered on a single row is
// overwritten too.
TErgebnis<> T_dataAngebot::_Absagegrund_Alle_Setzen(int AngebotNr, int AbsageNr)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Zuweisen des Absagegrundes."), [&] {
                               TransaktionsWaechter ta(ta_Exec);
                               ausfuehren(ta_Exec,
                                          QStringLiteral("update ANGEBOTPOS set ABSAGENR = :A where ANGEBOTNR = :NR"),
                                          {{QStringLiteral("A"), AbsageNr}, {QStringLiteral("NR"), AngebotNr}});
                               // One notice for the whole quotation is enough, as the update
                               // covers all of its rows.
                               ta.melden(aenderung::Angebot{AngebotNr});
                               ta.festschreiben();
                           });
}
