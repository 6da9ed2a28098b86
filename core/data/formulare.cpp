// The open-forms register (table FORMULARE) and the usage counters of forms
// and reports.
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace dataglobal_intern;

int T_dataGlobal::_Formular_Anmelden(const QString& FormularName, const QString& Benutzer, int Anzahl)
{
    Q_UNUSED(Benutzer);  // the row always names the login name
    // a failure of the number procedure reaches the form's set-up
    _Dataset_DB_Setzen(sp_FORMULARE_NEXTNUMMER);
    if (!sp_FORMULARE_NEXTNUMMER->transaction())
        sp_FORMULARE_NEXTNUMMER->setTransaction(m_hauptTa);
    sp_FORMULARE_NEXTNUMMER->execProc();
    const int nummer = sp_FORMULARE_NEXTNUMMER->params()[0].asInteger();
    _DatasetExec(nullptr,
                 QStringLiteral("insert into formulare(Nummer, formular, Datum, Benutzer, Anzahl)  "
                                "Values (:NUMMER, :FORMULAR, :DATUM, :BENUTZER, :ANZAHL)"),
                 QStringLiteral("Problem beim Einfügen in Tabelle Formulare."),
                 {{QStringLiteral("NUMMER"), nummer},
                  {QStringLiteral("FORMULAR"), FormularName},
                  {QStringLiteral("DATUM"), QDateTime::currentDateTime()},
                  {QStringLiteral("BENUTZER"), Anmeldename},
                  {QStringLiteral("ANZAHL"), Anzahl}});
    return nummer;
}

void T_dataGlobal::_Formular_Abmelden(int Nummer)
{
    _DatasetExec(nullptr, QStringLiteral("delete from FORMULARE where NUMMER = :NUMMER"),
                 QStringLiteral("Problem beim Löschen aus Tabelle Formulare."), {{QStringLiteral("NUMMER"), Nummer}});
}

void T_dataGlobal::_Offene_Tabellen_Anzeigen(QObject* Sender)
{
    if (m_offeneTabellen && Sender)
        m_offeneTabellen(Sender);
}

namespace {

// commits whatever the counter statement's transaction holds and binds it
void zaehlerVorbereiten(T_dataGlobal& dm)
{
    dm._DM_Transaktionen_DB_Setzen(&dm);
    dm._IBSQL_DB_Setzen(dm.IBSQL);
    dm.IBSQL->close();
    dm._Transaktion(dm.IBTa, 1);
}

// after a failed counter statement: closed, rolled back and reported
void zaehlerFehler(T_dataGlobal& dm, const QString& routine, const QString& text, const std::exception& e)
{
    try {
        dm.IBSQL->close();
        dm._Transaktion(dm.IBTa, 3);
    } catch (const std::exception&) {
    }
    dm._Fehlermeldung(routine, text, fehlerText(e), &e);
}

void zaehlerBeenden(T_dataGlobal& dm)
{
    try {
        dm.IBSQL->close();
        dm._Transaktion(dm.IBTa, 1);
    } catch (const std::exception&) {
    }
}

} // namespace

void T_dataGlobal::_FormCount(int UserNummer, const QString& FormKlasse)
{
    int nummer = 0;
    try {
        zaehlerVorbereiten(*this);
        IBSQL->setSql(QStringLiteral("Select NUMMER \rFrom FORMULARLISTE \rWhere NUMMER_APPGUARD = :NUMMER_APPGUARD \r"
                                     "  And FORMCLASSNAME = :FORMCLASSNAME"));
        IBSQL->paramByName(QStringLiteral("NUMMER_APPGUARD")).setAsInteger(UserNummer);
        IBSQL->paramByName(QStringLiteral("FORMCLASSNAME")).setAsString(FormKlasse);
        _Transaktion(IBTa, 0);
        IBSQL->execQuery();
        if (!IBSQL->eof())
            nummer = IBSQL->fieldByName(QStringLiteral("NUMMER")).asInteger();
        IBSQL->close();
    } catch (const std::exception& e) {
        zaehlerFehler(*this, QStringLiteral("T_dataGlobal._FormCount"),
                      QStringLiteral("Problem beim Ermitteln des Formularzählers."), e);
        return;
    }
    try {
        if (nummer != 0) {
            IBSQL->setSql(QStringLiteral("Update FORMULARLISTE \rSet ANZAHL = ANZAHL + 1 \r"
                                         "Where NUMMER_APPGUARD = :NUMMER_APPGUARD \r  And FORMCLASSNAME = :FORMCLASSNAME"));
        } else {
            IBSQL->setSql(QStringLiteral("Insert Into FORMULARLISTE ( \r  NUMMER_APPGUARD, FORMCLASSNAME, ANZAHL) \r"
                                         "Values (:NUMMER_APPGUARD, :FORMCLASSNAME, :ANZAHL)"));
            IBSQL->paramByName(QStringLiteral("ANZAHL")).setAsInteger(1);
        }
        IBSQL->paramByName(QStringLiteral("NUMMER_APPGUARD")).setAsInteger(UserNummer);
        IBSQL->paramByName(QStringLiteral("FORMCLASSNAME")).setAsString(FormKlasse);
        _Transaktion(IBTa, 0);
        IBSQL->execQuery();
        IBSQL->close();
    } catch (const std::exception& e) {
        zaehlerFehler(*this, QStringLiteral("T_dataGlobal._FormCount"),
                      QStringLiteral("Problem beim Erstellen des Formularzählers."), e);
        return;
    }
    zaehlerBeenden(*this);
}

void T_dataGlobal::_ReportCount(int ReportObjektNr, const QString& UserName)
{
    try {
        zaehlerVorbereiten(*this);
        IBSQL->setSql(QStringLiteral("Update REPORTLISTE \rSet ANZAHL = ANZAHL + 1 \rWhere REPORTOBJEKTNR = :REPORTOBJEKTNR \r"
                                     "  And USERNAME = :USERNAME"));
        IBSQL->paramByName(QStringLiteral("REPORTOBJEKTNR")).setAsInteger(ReportObjektNr);
        IBSQL->paramByName(QStringLiteral("USERNAME")).setAsString(UserName);
        _Transaktion(IBTa, 0);
        IBSQL->execQuery();
    } catch (const std::exception& e) {
        zaehlerFehler(*this, QStringLiteral("T_dataGlobal._ReportCount"),
                      QStringLiteral("Problem beim Ändern des Reportzählers."), e);
        return;
    }
    zaehlerBeenden(*this);
}
