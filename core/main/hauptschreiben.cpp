#include "core/main/hauptschreiben.h"

#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

const QString& keinDatenmodul()
{
    static const QString text = QStringLiteral("Keine Verbindung zur Datenbank.");
    return text;
}

} // namespace

TErgebnis<> _Ereignisnachricht_Loeschen(mv::db::Transaction* t, int Nummer)
{
    if (!_dataGlobal)
        return TErgebnis<>::Fehler(keinDatenmodul());
    try {
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        const TErgebnis<> r = _dataGlobal->_DatasetExec(t, QStringLiteral("delete from event_nachrichten where Nummer = :Nummer"),
                                                        QStringLiteral("Problem beim Öffnen "),
                                                        {{QStringLiteral("Nummer"), Nummer}});
        // a failed delete leaves the guard without a commit: rolled back
        if (r)
            ta.festschreiben();
        return r;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen "), e);
    }
}

TErgebnis<> _Doppelte_Anmeldung_Protokollieren(mv::db::Database* Datenbank, const TDoppelteAnmeldung& Anmeldung)
{
    try {
        mv::db::Transaction t;
        t.setDefaultDatabase(Datenbank);
        t.setParams(datenzugriff::rcParameter());
        TransaktionsWaechter ta(&t);
        mv::db::StoredProcedure sp(Datenbank, &t, QStringLiteral("FEHLERPROTOKOLL_NEXTNUMMER"));
        sp.execProc();
        const int nummer = sp.paramByName(QStringLiteral("NEXT_ID")).asInteger();
        mv::db::Statement s(Datenbank, &t);
        s.setSql(QStringLiteral(
            "insert into FEHLERPROTOKOLL (NUMMER, USERNAME, DCURRENTUSER, DFORMCAPTION, DFORMCLASSNAME, DATUMZEIT, "
            "KDNR, DROUTINE, DFEHLERTEXT, VERSION, DQUERYTEXT, DDATEIBILDFILM, DALLGEMEIN, DPERMAIL) values "
            "(:NUMMER, :USERNAME, :USERNAME, :DFORMCAPTION, :DFORMCLASSNAME, :DATUMZEIT, :KDNR, 'Doppelte "
            "Anmeldung', :DFEHLERTEXT, :VERSION, '', '', '', 'N')"));
        s.paramByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
        s.paramByName(QStringLiteral("USERNAME")).setAsString(Anmeldung.Benutzer);
        s.paramByName(QStringLiteral("DFORMCAPTION")).setAsString(Anmeldung.FormularTitel.left(250));
        s.paramByName(QStringLiteral("DFORMCLASSNAME")).setAsString(Anmeldung.FormularKlasse);
        s.paramByName(QStringLiteral("DATUMZEIT")).setAsDateTime(QDateTime::currentDateTime());
        s.paramByName(QStringLiteral("KDNR")).setAsInteger(Anmeldung.KdNr);
        s.paramByName(QStringLiteral("DFEHLERTEXT")).setAsMemo(Anmeldung.Text);
        s.paramByName(QStringLiteral("VERSION")).setAsString(Anmeldung.Version);
        s.execQuery();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Probleme beim Prüfen auf doppelte Anmeldung"), e);
    }
}

TErgebnis<> _Anmeldepruefung_Speichern(const QString& Wert)
{
    if (!_dataGlobal)
        return TErgebnis<>::Fehler(keinDatenmodul());
    return _dataGlobal->_DatasetExec(static_cast<mv::db::Transaction*>(nullptr), QStringLiteral("update System set PDA = :PDA"),
                                     QStringLiteral("Problem beim Speichern von Feld \"PDA\""),
                                     {{QStringLiteral("PDA"), Wert}});
}
