// The error report routines and the error log without a window.
#include <QWidget>

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using namespace dataglobal_intern;

namespace {

// Without the problem report window of the main program: a plain error box.
class FehlerBox : public FehlerFenster {
public:
    void setWerte_Uebergeben(bool) override {}
    void SetFormular(const QString&) override {}
    void SetFormKlasse(const QString&) override {}
    void SetKomponente(const QString&) override {}
    void SetBenutzer(const QString&) override {}
    void SetRoutine(const QString& t) override { m_routine = t; }
    void SetFehler(const QString& t) override { m_fehler = t; }
    void SetFehlertext(const QString& t) override { m_detail = t; }
    void SetMeldung(const QString& t) override { m_meldung = t; }
    void SetQuery(const QString&) override {}
    void ShowModal() override
    {
        QString text = m_fehler;
        if (!m_detail.isEmpty())
            text += kCrLf + kCrLf + m_detail;
        if (!m_meldung.isEmpty())
            text += kCrLf + kCrLf + m_meldung;
        text += kCrLf + kCrLf + QStringLiteral("Routine: ") + m_routine;
        mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }

private:
    QString m_routine, m_fehler, m_detail, m_meldung;
};

QString datenbankAktionText(const QString& name)
{
    return QStringLiteral("Query ") + name + QStringLiteral(": ") + kCrLf
           + QStringLiteral("Fehler beim Ausführen einer Datenbank-Aktion!");
}

} // namespace

QList<FehlerBericht>& FehlerFensterAufzeichnung::berichte()
{
    static QList<FehlerBericht> liste;
    return liste;
}

FehlerFensterFabrik FehlerFensterAufzeichnung::fabrik()
{
    return []() -> std::unique_ptr<FehlerFenster> { return std::make_unique<FehlerFensterAufzeichnung>(); };
}

void T_dataGlobal::zeigeFehlerFenster(const QString& Routine, const QString& Fehler, const QString& Detail,
                                      const std::exception* E, const QString* Query)
{
    // a save refused because another workstation changed the record is no
    // fault of the program: the user reads what happened, no problem report
    if (const auto* konflikt = dynamic_cast<const mv::db::UpdateConflict*>(E)) {
        mv::vcl::messageDlg(konflikt->message(), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    try {
        std::unique_ptr<FehlerFenster> fenster =
            m_fehlerFabrik ? m_fehlerFabrik() : std::unique_ptr<FehlerFenster>(new FehlerBox);
        if (!fenster)
            return;
        FFehler = fenster.get();
        fenster->setWerte_Uebergeben(true);
        QWidget* formular = m_aktivesFormular ? m_aktivesFormular() : mv::vcl::Screen::instance().activeForm();
        fenster->SetFormular(formular ? formular->windowTitle() : QString());
        fenster->SetFormKlasse(formular ? mv::vcl::componentClassName(formular) : QString());
        fenster->SetKomponente(formular ? formular->objectName() : QString());
        fenster->SetBenutzer(Anmeldename);
        fenster->SetRoutine(Routine);
        fenster->SetFehler(Fehler + kCrLf + DB_Aenderindex);
        fenster->SetFehlertext(Detail);
        if (E)
            fenster->SetMeldung(fehlerText(*E));
        if (Query)
            fenster->SetQuery(*Query);
        fenster->ShowModal();
    } catch (...) {
        // reporting must not raise a second error
    }
    FFehler = nullptr;
}

bool T_dataGlobal::_Fehlermeldung(const QString& Routine, const QString& Meldung, const QString& Detail,
                                  const std::exception* E)
{
    if (istAbbruch(E))
        return true;
    zeigeFehlerFenster(Routine, Meldung, Detail, E, nullptr);
    return true;
}

bool T_dataGlobal::_Fehlermeldung_Query(mv::db::Query* Query, const QString& Routine, const QString& Detail,
                                        const std::exception* E)
{
    if (istAbbruch(E))
        return true;
    QString fehler = datenbankAktionText(Query ? Query->objectName() : QString());
    QString statement;
    try {
        if (Query)
            statement = Query->sql() + kCrLf + kCrLf + QStringLiteral("Parameter:") + kCrLf
                        + _Parameter_Text(Query->params());
    } catch (...) {
    }
    zeigeFehlerFenster(Routine, fehler, Detail, E, &statement);
    return true;
}

bool T_dataGlobal::_Fehlermeldung_Dataset(mv::db::DataSet* DataSet, const QString& Routine, const QString& Meldung,
                                          const QString& Detail, const std::exception* E)
{
    if (istAbbruch(E))
        return true;
    QString fehler = datenbankAktionText(DataSet ? DataSet->componentName() : QString());
    if (!Meldung.isEmpty())
        fehler += kCrLf + Meldung;
    QString statement;
    if (auto* q = qobject_cast<mv::db::Query*>(DataSet))
        statement = q->sql();
    zeigeFehlerFenster(Routine, fehler, Detail, E, &statement);
    return true;
}

bool T_dataGlobal::_Fehlerprotokoll_Schreiben(const QString& FormCaption, const QString& FormKlasse,
                                              const QString& Routine, const QString& Allgemein,
                                              const QString& Fehlertext, const QString& Querytext,
                                              const QString& Computerinfos)
{
    try {
        _Transaktion_DB_Setzen(ta_Exec);
        sp_Fehlerprotokoll_NextNummer->setDatabase(ta_Exec->defaultDatabase());
        sql_InsertFehlerprotokoll->setDatabase(ta_Exec->defaultDatabase());
        TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
        sp_Fehlerprotokoll_NextNummer->execProc();
        const int nummer = sp_Fehlerprotokoll_NextNummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        mv::db::Statement& s = *sql_InsertFehlerprotokoll;
        s.close();
        s.paramByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
        s.paramByName(QStringLiteral("DFORMCAPTION")).setAsString(FormCaption);
        s.paramByName(QStringLiteral("DFORMCLASSNAME")).setAsString(FormKlasse);
        s.paramByName(QStringLiteral("DCURRENTUSER")).setAsString(Anmeldename);
        s.paramByName(QStringLiteral("DATUMZEIT")).setAsDateTime(QDateTime::currentDateTime());
        s.paramByName(QStringLiteral("KDNR")).setAsInteger(INTERNKDNR);
        s.paramByName(QStringLiteral("DROUTINE")).setAsString(Routine);
        s.paramByName(QStringLiteral("DFEHLERTEXT")).setAsMemo(Fehlertext);
        s.paramByName(QStringLiteral("DQUERYTEXT")).setAsMemo(Querytext);
        s.paramByName(QStringLiteral("VERSION")).setAsString(Programm_Versionstext);
        s.paramByName(QStringLiteral("FEHLERART")).setAsString(QStringLiteral("undefiniert"));
        s.paramByName(QStringLiteral("COMPUTERINFOS")).setAsMemo(Computerinfos);
        s.paramByName(QStringLiteral("DALLGEMEIN")).setAsMemo(Allgemein);
        s.paramByName(QStringLiteral("DPERMAIL")).setAsString(QStringLiteral("N"));
        s.execQuery();
        s.close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        mv::vcl::showMessage(fehlerText(e));
    }
    return true;
}
