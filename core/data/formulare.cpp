// The open-forms register (table FORMULARE) and the usage counters of forms
// and reports.
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace dataglobal_intern;

// The two steps fail differently: an exception of the number procedure passes through to the
// caller, while a failed insert comes back as the answer. Nummer is set before the insert, so it
// is valid in the second case too. The caller keeps it for _Formular_Abmelden.
TErgebnis<> T_dataGlobal::_Formular_Anmelden(const QString& FormularName, const QString& Benutzer, int Anzahl,
                                             int& Nummer)
{
    Q_UNUSED(Benutzer);  // the row always names the login name
    // a failure of the number procedure reaches the form's set-up
    _Dataset_DB_Setzen(sp_FORMULARE_NEXTNUMMER);
    // A transaction already set on the procedure is kept; m_hauptTa only fills the gap.
    if (!sp_FORMULARE_NEXTNUMMER->transaction())
        sp_FORMULARE_NEXTNUMMER->setTransaction(m_hauptTa);
    sp_FORMULARE_NEXTNUMMER->execProc();
    // Read by position, so the new number has to stay the procedure's first parameter.
    Nummer = sp_FORMULARE_NEXTNUMMER->params()[0].asInteger();
    // the register is a note only: a failed row is the answer, the number
    // stands and the form opens
    return _DatasetExec(nullptr,
                        QStringLiteral("insert into formulare(Nummer, formular, Datum, Benutzer, Anzahl)  "
                                       "Values (:NUMMER, :FORMULAR, :DATUM, :BENUTZER, :ANZAHL)"),
                        QStringLiteral("Problem beim Einfügen in Tabelle Formulare."),
                        {{QStringLiteral("NUMMER"), Nummer},
                         {QStringLiteral("FORMULAR"), FormularName},
                         {QStringLiteral("DATUM"), QDateTime::currentDateTime()},
                         {QStringLiteral("BENUTZER"), Anmeldename},
                         {QStringLiteral("ANZAHL"), Anzahl}});
}

TErgebnis<> T_dataGlobal::_Formular_Abmelden(int Nummer)
{
    // Needs the number _Formular_Anmelden gave. If that insert had failed, no row matches and the
    // delete removes nothing.
    return _DatasetExec(nullptr, QStringLiteral("delete from FORMULARE where NUMMER = :NUMMER"),
                        QStringLiteral("Problem beim Löschen aus Tabelle Formulare."),
                        {{QStringLiteral("NUMMER"), Nummer}});
}

void T_dataGlobal::_Offene_Tabellen_Anzeigen(QObject* Sender)
{
    // The handler is optional: without one, or without a sender, nothing happens.
    if (m_offeneTabellen && Sender)
        m_offeneTabellen(Sender);
}

namespace {

// binds the counter statement and its transaction IBTa; the counters' guard,
// begun anew, commits whatever IBTa held before
void zaehlerVorbereiten(T_dataGlobal& dm)
{
    dm._DM_Transaktionen_DB_Setzen(&dm);
    dm._IBSQL_DB_Setzen(dm.IBSQL);
    // Both counters share this one statement, so a result still open from an earlier use is closed
    // before the next text is set.
    dm.IBSQL->close();
}

} // namespace

// Counts one opening of a form per user: looks for the row, then raises its count or inserts it,
// all in one transaction. The first opening inserts ANZAHL 1, the second updates it to 2.
TErgebnis<> T_dataGlobal::_FormCount(int UserNummer, const QString& FormKlasse)
{
    // Names the step under way. It is changed before the writing starts, so the one handler below
    // reports whether looking up or writing failed.
    QString meldung = QStringLiteral("Problem beim Ermitteln des Formularzählers.");
    try {
        zaehlerVorbereiten(*this);
        TransaktionsWaechter ta(IBTa, TransaktionsBeginn::Neu);
        IBSQL->setSql(QStringLiteral("Select NUMMER \rFrom FORMULARLISTE \rWhere NUMMER_APPGUARD = :NUMMER_APPGUARD \r"
                                     "  And FORMCLASSNAME = :FORMCLASSNAME"));
        IBSQL->paramByName(QStringLiteral("NUMMER_APPGUARD")).setAsInteger(UserNummer);
        IBSQL->paramByName(QStringLiteral("FORMCLASSNAME")).setAsString(FormKlasse);
        IBSQL->execQuery();
        // 0 stands for "no row yet", so a stored NUMMER must not be 0. The insert below does not
        // supply one; the table has to.
        const int nummer = IBSQL->eof() ? 0 : IBSQL->fieldByName(QStringLiteral("NUMMER")).asInteger();
        // The same statement object carries the update or insert next, so the lookup is finished
        // first.
        IBSQL->close();

        meldung = QStringLiteral("Problem beim Erstellen des Formularzählers.");
        if (nummer != 0) {
            // The database raises the count itself; no number read earlier is written back.
            IBSQL->setSql(QStringLiteral("Update FORMULARLISTE \rSet ANZAHL = ANZAHL + 1 \r"
                                         "Where NUMMER_APPGUARD = :NUMMER_APPGUARD \r  And FORMCLASSNAME = :FORMCLASSNAME"));
        } else {
            IBSQL->setSql(QStringLiteral("Insert Into FORMULARLISTE ( \r  NUMMER_APPGUARD, FORMCLASSNAME, ANZAHL) \r"
                                         "Values (:NUMMER_APPGUARD, :FORMCLASSNAME, :ANZAHL)"));
            // Only the insert has this parameter, so it is bound in this branch and not with the
            // common ones below.
            IBSQL->paramByName(QStringLiteral("ANZAHL")).setAsInteger(1);
        }
        // Both texts use these two names, so one binding serves either. The values bound for the
        // lookup belonged to the statement text replaced above.
        IBSQL->paramByName(QStringLiteral("NUMMER_APPGUARD")).setAsInteger(UserNummer);
        IBSQL->paramByName(QStringLiteral("FORMCLASSNAME")).setAsString(FormKlasse);
        IBSQL->execQuery();
        IBSQL->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
    return {};
}

TErgebnis<> T_dataGlobal::_ReportCount(int ReportObjektNr, const QString& UserName)
{
    zaehlerVorbereiten(*this);
    // Unlike _FormCount this only updates: a report and user without a row in REPORTLISTE are not
    // counted, and none is inserted for them.
    return _Transaktion_Ausfuehren(
        IBTa, QStringLiteral("Problem beim Ändern des Reportzählers."),
        [&] {
            IBSQL->setSql(QStringLiteral("Update REPORTLISTE \rSet ANZAHL = ANZAHL + 1 \rWhere REPORTOBJEKTNR = :REPORTOBJEKTNR \r"
                                         "  And USERNAME = :USERNAME"));
            IBSQL->paramByName(QStringLiteral("REPORTOBJEKTNR")).setAsInteger(ReportObjektNr);
            IBSQL->paramByName(QStringLiteral("USERNAME")).setAsString(UserName);
            IBSQL->execQuery();
            IBSQL->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
