/*
 * Writes one error row under a number drawn from a stored procedure, both inside the transaction
 * the caller passes in. A guard begins that transaction and commits it once the row stands. A
 * missing connection and a database error take the same way out: an exception, caught here and
 * turned into a Fehler answer.
 */
#include "core/data/fehlerprotokoll.h"

#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/fehlertext.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

TErgebnis<int> _Fehlerprotokoll_Eintragen(mv::db::Transaction* t, const TFehlerprotokollZeile& z)
{
    int nummer = 0;
    try {
        // Without a transaction there is no database either, so one check covers both cases.
        mv::db::Database* db = t ? t->defaultDatabase() : nullptr;
        if (!db)
            throw mv::db::Error(QStringLiteral("Keine Datenbankverbindung."));
        // Declared inside the try block, so that it is destroyed, and the work undone, before the
        // handler builds the answer.
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        mv::db::StoredProcedure sp(db, t, QStringLiteral("FEHLERPROTOKOLL_NEXTNUMMER"));
        sp.execProc();
        nummer = sp.paramByName(QStringLiteral("NEXT_ID")).asInteger();
        mv::db::Statement s(db, t);
        s.setSql(QStringLiteral(
            "insert into FEHLERPROTOKOLL (NUMMER, DFORMCAPTION, DFORMCLASSNAME, DCURRENTUSER, DATUMZEIT, KDNR, "
            "DROUTINE, DFEHLERTEXT, DQUERYTEXT, VERSION, FEHLERART, COMPUTERINFOS, DALLGEMEIN, DPERMAIL) values "
            "(:NUMMER, :DFORMCAPTION, :DFORMCLASSNAME, :DCURRENTUSER, :DATUMZEIT, :KDNR, :DROUTINE, :DFEHLERTEXT, "
            ":DQUERYTEXT, :VERSION, :FEHLERART, :COMPUTERINFOS, :DALLGEMEIN, :DPERMAIL)"));
        s.paramByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
        s.paramByName(QStringLiteral("DFORMCAPTION")).setAsString(z.FormCaption);
        s.paramByName(QStringLiteral("DFORMCLASSNAME")).setAsString(z.FormKlasse);
        s.paramByName(QStringLiteral("DCURRENTUSER")).setAsString(z.Benutzer);
        s.paramByName(QStringLiteral("DATUMZEIT")).setAsDateTime(z.Zeitpunkt);
        s.paramByName(QStringLiteral("KDNR")).setAsInteger(z.KdNr);
        s.paramByName(QStringLiteral("DROUTINE")).setAsString(z.Routine);
        // The long texts (error, query, computer details, general) are bound as memos, the short
        // ones as strings.
        s.paramByName(QStringLiteral("DFEHLERTEXT")).setAsMemo(z.Fehlertext);
        s.paramByName(QStringLiteral("DQUERYTEXT")).setAsMemo(z.Querytext);
        s.paramByName(QStringLiteral("VERSION")).setAsString(z.Version);
        s.paramByName(QStringLiteral("FEHLERART")).setAsString(z.Fehlerart);
        s.paramByName(QStringLiteral("COMPUTERINFOS")).setAsMemo(z.Computerinfos);
        s.paramByName(QStringLiteral("DALLGEMEIN")).setAsMemo(z.Allgemein);
        s.paramByName(QStringLiteral("DPERMAIL")).setAsString(z.Gemailt ? QStringLiteral("J") : QStringLiteral("N"));
        s.execQuery();
        s.close();
        // The last step: if anything above throws, this is not reached and neither the number nor
        // the row is committed.
        ta.festschreiben();
    } catch (const std::exception& e) {
        // the guard has rolled the half-written row back
        return TErgebnis<>::Fehler(mv::db::fehlerText(e), e);
    }
    return nummer;
}
