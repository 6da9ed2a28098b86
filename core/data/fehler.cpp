// The error report routines and the error log without a window.
#include <QDebug>
#include <QWidget>

#include "core/data/dataglobal.h"
#include "core/data/fehlerprotokoll.h"
#include "core/data/intern.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

using namespace dataglobal_intern;

namespace {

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

QStringList& FehlerFensterAufzeichnung::konflikte()
{
    static QStringList liste;
    return liste;
}

FehlerFensterFabrik FehlerFensterAufzeichnung::fabrik()
{
    return []() -> std::unique_ptr<FehlerFenster> { return std::make_unique<FehlerFensterAufzeichnung>(); };
}

// The report goes to the window the program installed (core/forms,
// core/main); a program without windows (a service) has none: the report
// is written to the error output only.
void T_dataGlobal::zeigeFehlerFenster(const QString& Routine, const QString& Fehler, const QString& Detail,
                                      const std::exception* E, const QString* Query)
{
    const auto* konflikt = dynamic_cast<const mv::db::UpdateConflict*>(E);
    if (!m_fehlerFabrik) {
        QString text = konflikt ? konflikt->message() : Fehler;
        if (!konflikt && !Detail.isEmpty())
            text += QLatin1Char('\n') + Detail;
        if (!konflikt && E)
            text += QLatin1Char('\n') + fehlerText(*E);
        qWarning().noquote() << Routine << ':' << text;
        return;
    }
    try {
        std::unique_ptr<FehlerFenster> fenster = m_fehlerFabrik();
        if (!fenster)
            return;
        // a save refused because another workstation changed the record is
        // no fault of the program: the user reads what happened, no problem
        // report
        if (konflikt) {
            fenster->KonfliktZeigen(konflikt->message());
            return;
        }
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

TErgebnis<> T_dataGlobal::_Fehlerprotokoll_Schreiben(const QString& FormCaption, const QString& FormKlasse,
                                                     const QString& Routine, const QString& Allgemein,
                                                     const QString& Fehlertext, const QString& Querytext,
                                                     const QString& Computerinfos)
{
    _Transaktion_DB_Setzen(ta_Exec);
    TFehlerprotokollZeile z;
    z.FormCaption = FormCaption;
    z.FormKlasse = FormKlasse;
    z.Benutzer = Anmeldename;
    z.Zeitpunkt = QDateTime::currentDateTime();
    z.KdNr = INTERNKDNR;
    z.Routine = Routine;
    z.Fehlertext = Fehlertext;
    z.Querytext = Querytext;
    z.Version = Programm_Versionstext;
    z.Fehlerart = QStringLiteral("undefiniert");
    z.Computerinfos = Computerinfos;
    z.Allgemein = Allgemein;
    return _Fehlerprotokoll_Eintragen(ta_Exec, z);
}
