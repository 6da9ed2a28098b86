#include "apps/moltrevo/programmdienste.h"

#include <QPointer>

#include "admin/login/dataadmin.h"
#include "admin/rights/agdata.h"
#include "admin/rights/appguard.h"
#include "admin/userdata/datauser.h"
#include "components/griddialogs/griddialoge.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/testedb.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/cadviewer.h"
#include "core/services/exportdialoge.h"
#include "core/services/steuerelemente.h"
#include "output/export/exportaufrufe.h"
#include "output/export/sqlanzeige.h"
#include "output/export/sqlexport.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/reports/reportverwaltung.h"
#include "platform/cad/zeichnungsviewer.h"

namespace {

bool adminModus()
{
    return _dataAdmin && _dataAdmin->Admin_Modus;
}

// the print dialog's user data as T_dataReport offers it by default (the
// fax command of Haupt.ini), kept to be taken back at the end
std::function<TDruckBenutzerDaten()>& reportVorgabe()
{
    static std::function<TDruckBenutzerDaten()> v;
    return v;
}

} // namespace

void _Ausgabe_Formulare_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFExport>(QStringLiteral("TFExport"));
}

QString _Gruppe_Des_Anwenders(TApplicationGuard* Guard, const QString& LoginName)
{
    if (!Guard || !Guard->Data() || LoginName.trimmed().isEmpty())
        return QString();
    TApplicationGuardTable* t = Guard->Data()->TTabUser;
    t->ClearFilter();
    t->SetFiltered(false);
    if (!t->Locate(QStringLiteral("AnmeldeName"), false, {LoginName.trimmed()}))
        return QString();
    return Guard->Users()->GetGroupName(t->FieldByName(QStringLiteral("GruppenNr"))->AsInteger());
}

void _Programmdienste_Einrichten()
{
    _Diagnose_Einrichten(_dataGlobal);
    mv::comp::GridDialogeInstallieren();
    TExportDialoge& e = Exportdialoge();
    e.Daten = [](mv::db::DataSet* d, const QString& betreff) { ::_Daten_Exportieren(d, betreff); };
    e.MemTable = [](mv::db::MemoryDataSet* t, const QString& betreff) { ::_MemTable_Exportieren(t, betreff); };
    e.Grid = [](mv::comp::TwowCustomDBGrid* g, const QString& ordner) { return ::_ExportGrid(g, ordner); };
    _Listendienste_Registrieren();
    Administratormodus_Abfrage() = adminModus;
    SQL_Anzeige_Administratormodus = adminModus;
    // the drawing viewer that _dataGlobal places on the drawing panels
    _CADViewer_Fabrik_Setzen([](QWidget*, QWidget* Panel) { return new mv::cad::ZeichnungsViewer(Panel); });
}

void _Anwenderdienste_Binden(TApplicationGuard* Guard)
{
    QPointer<TApplicationGuard> g(Guard);
    _Komponentenrecht_Setzen([g](const QObject* c) { return !g || g->IsComponentEnabled(c); });

    auto& r = ReportVerwaltung_Anwender();
    r.LoginNamen = [g] {
        QStringList l;
        if (g)
            g->Users()->GetLoginNames(l);
        if (!Aktueller_Anmeldename.isEmpty() && !l.contains(Aktueller_Anmeldename, Qt::CaseInsensitive))
            l << Aktueller_Anmeldename;
        return l;
    };
    r.Gruppe = [g](const QString& LoginName) {
        if (LoginName.compare(Aktueller_Anmeldename, Qt::CaseInsensitive) == 0)
            return Aktueller_Gruppenname;
        return _Gruppe_Des_Anwenders(g, LoginName);
    };
    // the administrator mode and users who may change the security settings
    // (the built-in administrator among them) see every user's settings
    r.DarfAlleAnwender = [g] {
        return adminModus() || (g && g->User()->LoggedIn && g->User()->ProgrammAendern);
    };
    r.AdminModus = adminModus;

    if (_dataReport) {
        if (!reportVorgabe())
            reportVorgabe() = _dataReport->Benutzerdaten;
        _dataReport->Benutzerdaten = [] {
            TDruckBenutzerDaten d = reportVorgabe() ? reportVorgabe()() : TDruckBenutzerDaten();
            d.Gruppe = Aktueller_Gruppenname;
            if (_dataUser) {
                d.TelFaxPrefix = _dataUser->TelFaxPrefix;
                d.FaxTyp = _dataUser->FaxTyp;
                d.FaxDrucker = _dataUser->FaxDrucker;
                d.FaxParam = _dataUser->FaxParam;
                d.EMailPgm = _dataUser->EMailPgm;
            }
            return d;
        };
    }
}

void _Programmdienste_Loesen()
{
    _Komponentenrecht_Setzen(nullptr);
    ReportVerwaltung_Anwender() = TReportVerwaltung_Anwender();
    if (_dataReport && reportVorgabe())
        _dataReport->Benutzerdaten = reportVorgabe();
    reportVorgabe() = nullptr;
    Administratormodus_Abfrage() = nullptr;
    SQL_Anzeige_Administratormodus = nullptr;
    Exportdialoge() = TExportDialoge();
    _CADViewer_Fabrik_Setzen(nullptr);
    if (_dataGlobal)
        _dataGlobal->setOffeneTabellenFenster(nullptr);
}
