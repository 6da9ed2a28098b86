/*
 * Builds the settings page on which user records (USERDATEN) are edited in a grid, and ties the
 * rights to the administrator mode. The constructor sets up list, selection lists, menu and the
 * query's event handlers; those handlers enforce the rules on insert, delete and post, while menu
 * and column states mirror them for the user. A post notes the login name it carried, and the
 * following data refresh uses that note to restart the reminder timer when the user's own row was
 * changed. Login names and timer restart come from the main window unless a replacement function
 * was set beforehand.
 */
#include "admin/settings/fuser.h"

#include <QMenu>
#include <QPrinterInfo>

#include "admin/login/dataadmin.h"
#include "admin/lookup/datalookup.h"
#include "admin/rights/appguard.h"
#include "core/data/datenzugriff.h"
#include "admin/settings/rasterhilfen.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/hauptfensteraufgaben.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

namespace {

// Holds the replacement source in a function-local static, which is built on the first call and so
// is ready however early a setter runs. It is returned by reference because the setter assigns
// through it.
std::function<QStringList()>& loginnamenQuelle()
{
    static std::function<QStringList()> q;
    return q;
}

// Same pattern as for the login names: one shared, assignable function that stays empty until it
// is set.
std::function<void()>& timerNeustart()
{
    static std::function<void()> n;
    return n;
}

// Asks the replacement source first and otherwise searches the main window's children for the
// application guard. Without a main window or a guard the result is an empty list, so the caller
// gets no suggestions but no error either.
QStringList loginnamen()
{
    // The test is needed because calling an empty std::function throws. In the call below, the
    // first pair of parentheses fetches the function and the second runs it.
    if (loginnamenQuelle())
        return loginnamenQuelle()();
    QStringList l;
    if (QWidget* haupt = _Hauptfenster()) {
        if (auto* ag = haupt->findChild<TApplicationGuard*>())
            l = ag->loginNamen();
    }
    return l;
}

// Restarts the reminder timer by the replacement if there is one, otherwise through the main
// window's task interface. With neither, nothing happens.
void timerStarten()
{
    if (timerNeustart()) {
        timerNeustart()();
        // A replacement stands in for the main window entirely; without this return both would
        // run.
        return;
    }
    if (IHauptfensterAufgaben* haupt = _Hauptfenster_Aufgaben())
        haupt->_AufgabenTimer_Starten();
}

} // namespace

// Must be called before the page is constructed, since the constructor reads the names once for
// the selection list. An empty function brings back the lookup in the main window.
void TFSystemEinstellungUser::_Loginnamen_Quelle_Setzen(std::function<QStringList()> Quelle)
{
    loginnamenQuelle() = std::move(Quelle);
}

// Takes effect at the next restart, also for pages already open, because the function is looked up
// at each use. An empty function restores the main window's timer.
void TFSystemEinstellungUser::_Aufgabentimer_Neustart_Setzen(std::function<void()> Neustart)
{
    timerNeustart() = std::move(Neustart);
}

// Reads the mode afresh on each call, so callers follow a change while the page is open. Without
// the admin data module the answer is false, which leaves the restricted mode.
bool TFSystemEinstellungUser::adminModus()
{
    return _dataAdmin && _dataAdmin->Admin_Modus;
}

TFSystemEinstellungUser::TFSystemEinstellungUser(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungUser"), QStringLiteral("Konfiguration - User"))
{
    // the login stamps and the version are the login's: the page leaves them
    const QStringList spalten{
        QStringLiteral("NUMMER"),          QStringLiteral("NAME"),
        QStringLiteral("USERNAME"),        QStringLiteral("USERTELEFON"),
        QStringLiteral("USERFAX"),         QStringLiteral("USEREMAIL"),
        QStringLiteral("AUFGABENTIMER"),   QStringLiteral("AUFGABENERINNERUNGSTON"),
        QStringLiteral("USERGRUPPE"),      QStringLiteral("EKLIMIT"),
        QStringLiteral("TELFAXPREFIX"),    QStringLiteral("EMAILPGM"),
        QStringLiteral("FAXDRUCKER"),      QStringLiteral("FAXPARAM"),
        QStringLiteral("FAXTYP"),          QStringLiteral("IPADRESSE"),
        QStringLiteral("SHOW_NEWSFLASH"),  QStringLiteral("SPRACHE_FREMD_1"),
        QStringLiteral("SPRACHE_FREMD_2"), QStringLiteral("EDI_VDA_STATUS_INFO_ANZEIGEN"),
        QStringLiteral("AUSWERTUNG_OFFENE_AUFTRAEGE")};
    // Has to come before the rest of the constructor: the grid, its columns and the query used
    // below are fetched from this list entry.
    Liste_Einrichten("qry_Liste", QStringLiteral("select U.* from USERDATEN U order by U.USERNAME"),
                     QStringLiteral("USERDATEN"), QStringLiteral("NUMMER"), spalten,
                     QStringLiteral("Problem beim Öffnen der Anwenderdaten."),
                     {{QStringLiteral("USERNAME"), QStringLiteral("Anwendername (Login)"), true, {}, 15},
                      {QStringLiteral("NAME"), QStringLiteral("Name (Anrede)"), true, {}, 20},
                      {QStringLiteral("TELFAXPREFIX"), QStringLiteral("Telefon/Fax Prefix"), true, {}, 8},
                      {QStringLiteral("USERTELEFON"), QStringLiteral("Telefon"), true, {}, 15},
                      {QStringLiteral("USERFAX"), QStringLiteral("Fax"), true, {}, 15},
                      {QStringLiteral("USEREMAIL"), QStringLiteral("E-Mail"), true, {}, 25},
                      {QStringLiteral("AUFGABENTIMER"), QStringLiteral("Erinnerung in Sekunden"), true, {}, 8},
                      {QStringLiteral("EKLIMIT"), QStringLiteral("EK-Limit"), true, {}, 10},
                      {QStringLiteral("AUFGABENERINNERUNGSTON"), QStringLiteral("Erinnerung Ton"), true, {}, 6},
                      {QStringLiteral("EMAILPGM"), QStringLiteral("E-Mail Programm"), true, {}, 12},
                      {QStringLiteral("FAXTYP"), QStringLiteral("Typ"), true, {}, 12},
                      {QStringLiteral("FAXDRUCKER"), QStringLiteral("Drucker"), true, {}, 15},
                      {QStringLiteral("FAXPARAM"), QStringLiteral("Param. #N = FaxNr"), true, {}, 12},
                      {QStringLiteral("IPADRESSE"), QStringLiteral("IP-Adresse"), true, {}, 12},
                      {QStringLiteral("SHOW_NEWSFLASH"), QStringLiteral("News-Flash"), true, {}, 6},
                      {QStringLiteral("SPRACHE_FREMD_1"), QStringLiteral("Fremdsprache 1"), true, {}, 12},
                      {QStringLiteral("SPRACHE_FREMD_2"), QStringLiteral("Fremdsprache 2"), true, {}, 12},
                      {QStringLiteral("EDI_VDA_STATUS_INFO_ANZEIGEN"), QStringLiteral("EDI-Status-Info"), true, {}, 6},
                      {QStringLiteral("AUSWERTUNG_OFFENE_AUFTRAEGE"), QStringLiteral("Schnellauswertung offene Aufträge"),
                       true, {}, 6}});
    mv::comp::TwowDBGrid* g = Liste(0).Grid;
    for (const char* s : {"FAXTYP", "FAXDRUCKER", "FAXPARAM"})
        if (auto* c = g->Columns().ColumnByName(QLatin1String(s)))
            c->SetGroupTitle(QStringLiteral("Fax (leer = MS Fax-Konsole)"));
    for (const char* s :
         {"AUFGABENERINNERUNGSTON", "SHOW_NEWSFLASH", "EDI_VDA_STATUS_INFO_ANZEIGEN", "AUSWERTUNG_OFFENE_AUFTRAEGE"})
        if (auto* c = g->Columns().ColumnByName(QLatin1String(s)))
            c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    _Raster_Auswahl(g, QStringLiteral("EMAILPGM"),
                    {QStringLiteral("Outlook"), QStringLiteral("Outlook Express"), QStringLiteral("Windows 7 Mail"),
                     QStringLiteral("MAPI-2"), QStringLiteral("Sonstige")},
                    true);
    _Raster_Auswahl(g, QStringLiteral("FAXTYP"), {QStringLiteral("MS Fax-Konsole"), QStringLiteral("Tobit")}, true);
    // The printers are read once, while the page is built; one installed later is offered when the
    // page is built again.
    _Raster_Auswahl(g, QStringLiteral("FAXDRUCKER"), QPrinterInfo::availablePrinterNames(), true);
    // Stays empty when the lookup module is absent; both language columns then get an empty
    // selection list.
    QString sprachen;
    if (_dataLookUp) {
        const int version = _dataLookUp->_Get_Sprache_Laender_Liste(sprachen, true, true, 0);
        _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
        Q_UNUSED(version)
    }
    // Skipping empty parts keeps a trailing line break from adding a blank choice: "A\r\nB\r\n"
    // gives two entries, not three.
    QStringList sprachZeilen = sprachen.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    _Raster_Auswahl(g, QStringLiteral("SPRACHE_FREMD_1"), sprachZeilen);
    _Raster_Auswahl(g, QStringLiteral("SPRACHE_FREMD_2"), sprachZeilen);
    QStringList namen = loginnamen();
    // Ignoring case puts "anna" before "Bert"; a plain comparison would list the capitalised names
    // first.
    namen.sort(Qt::CaseInsensitive);
    _Raster_Auswahl(g, QStringLiteral("USERNAME"), namen, true);

    pm_Anwender = new QMenu(this);
    pm_Anwender->setObjectName(QStringLiteral("pm_Anwender"));
    mi_Neu = pm_Anwender->addAction(QStringLiteral("Anwenderdaten neu erfassen"), this, [this] { Anwender_Neu(); });
    mi_Neu->setObjectName(QStringLiteral("mi_Neu"));
    mi_Loeschen = pm_Anwender->addAction(QStringLiteral("Anwenderdaten löschen"), this, [this] { Anwender_Loeschen(); });
    mi_Loeschen->setObjectName(QStringLiteral("mi_Loeschen"));
    pm_Anwender->addSeparator();
    mi_Exportieren = pm_Anwender->addAction(QStringLiteral("Daten exportieren"), this, [this] { Daten_Exportieren(); });
    mi_Exportieren->setObjectName(QStringLiteral("mi_Exportieren"));
    // Asks for the mode each time the menu opens, so the entries are right even if it changed
    // since the page was shown.
    connect(pm_Anwender, &QMenu::aboutToShow, this, [this] { Menue_Aktualisieren(); });
    g->PopupMenu = pm_Anwender;
    Menue_Aktualisieren();

    mv::db::Query* q = Liste();
    // Fills a new row before the user types. The key is drawn from the number source here, and the
    // reminder starts at 60 seconds with sound and news flash switched on. The login stays empty,
    // so the row cannot be posted until one is entered.
    q->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("USERDATEN_NEXTNUMMER")));
        d.fieldByName(QStringLiteral("AUFGABENTIMER")).setAsInteger(60);
        d.fieldByName(QStringLiteral("AUFGABENERINNERUNGSTON")).setAsString(QStringLiteral("J"));
        d.fieldByName(QStringLiteral("SHOW_NEWSFLASH")).setAsString(QStringLiteral("J"));
    };
    // Guards the query itself, so an insert that does not come through the menu is stopped as
    // well.
    q->beforeInsert = [](mv::db::DataSet&) {
        if (!adminModus())
            throw mv::db::Abort();
    };
    q->beforeDelete = [](mv::db::DataSet&) {
        if (!adminModus())
            throw mv::db::Abort();
    };
    // Checks the login before the row is written; each refusal tells the user the reason and then
    // aborts the post.
    q->beforePost = [this](mv::db::DataSet& d) {
        const mv::db::Field& name = d.fieldByName(QStringLiteral("USERNAME"));
        // Trimming serves the test alone: a login of blanks counts as missing, but an accepted
        // name is stored as typed.
        if (name.asString().trimmed().isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie einen Loginnamen an."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            throw mv::db::Abort();
        }
        // only the administrator gives a row its login
        if (!adminModus() && name.asString() != d.oldValueOf(name).toString()) {
            // The comparison is exact, so outside administrator mode even a change from "Meier" to
            // "meier" ends here. Rows whose login is untouched pass, which lets other users'
            // columns be edited.
            mv::vcl::messageDlg(QStringLiteral("Der Anwendername kann nur im Admin-Modus geändert werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
        // Reached only after both checks. The database may still refuse the row, which is why the
        // note is used only after a successful refresh.
        m_gepostet = name.asString();
    };
}

// Chooses the hint by the mode at the time of showing, not of construction, and brings menu and
// login column into line with it.
void TFSystemEinstellungUser::doShow()
{
    TFEinstellungsseite::doShow();
    if (adminModus())
        Hinweis(QStringLiteral("Hinweis"),
                QStringLiteral("Erfassen, ergänzen oder löschen Sie hier Anwenderinformationen. Beim Löschen von "
                               "Anwenderinformationen ist zu beachten, dass bestimmte Bereiche in Moltrevo für diesen "
                               "Anwender gegebenenfalls inkorrekte oder keine Daten ermitteln bzw. ausgeben können."));
    else
        Hinweis(QStringLiteral("Hinweis"),
                QStringLiteral("Sie können hier keine Anwender neu erfassen oder löschen. Zur Einrichtung weiterer "
                               "personalisierter Anmeldungen am System wenden Sie sich bitte an den Support. Weitere "
                               "Daten bestehender Anwender können hier ergänzt oder korrigiert werden."));
    Menue_Aktualisieren();
}

// Export stays available in both modes, and of the columns only the login is locked, so the
// remaining data can be edited without administrator mode.
void TFSystemEinstellungUser::Menue_Aktualisieren()
{
    const bool admin = adminModus();
    mi_Neu->setEnabled(admin);
    mi_Loeschen->setEnabled(admin);
    if (auto* c = Liste(0).Grid->Columns().ColumnByName(QStringLiteral("USERNAME")))
        c->ReadOnly = !admin;
}

void TFSystemEinstellungUser::Anwender_Neu()
{
    // Repeats the menu's condition because the method can be called without the menu; a closed
    // list cannot take a row.
    if (!adminModus() || !Liste()->active())
        return;
    // Runs the insert check and the defaults set in the constructor; the row is not posted yet.
    Liste()->append();
}

void TFSystemEinstellungUser::Anwender_Loeschen()
{
    if (!adminModus() || !Liste()->active() || Liste()->isEmpty())
        return;
    // Any answer other than Yes, including closing the dialog, keeps the row.
    if (mv::vcl::messageDlg(QStringLiteral("Achtung: Das Löschen des Anwenders aus den Anwenderdaten hat zur Folge,\r\n"
                                           "dass bestimmte Bereiche in Moltrevo gegebenenfalls inkorrekte\r\n"
                                           "oder keine Daten für diesen Anwender ermitteln bzw. ausgeben können.\r\n\r\n"
                                           "Möchten Sie den Vorgang fortsetzen?"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    Liste()->deleteRecord();
    _Daten_Aktualisieren();
}

// Exports the grid to the current user's directory and shows the outcome; without the global data
// module it does nothing.
void TFSystemEinstellungUser::Daten_Exportieren()
{
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_ExportGrid(Liste(0).Grid, Aktuelles_Benutzerverzeichnis),
                         QStringLiteral("_dataGlobal._ExportGrid"));
}

// Lets the base class do the work first, then restarts the timer if the noted login is the current
// user's. Case is ignored: signed in as "MEIER", a posted row "Meier" restarts it, "Schulz" does
// not.
bool TFSystemEinstellungUser::_Daten_Aktualisieren()
{
    const bool ok = TFEinstellungsseite::_Daten_Aktualisieren();
    // Fetched after the base call so that a post made during it counts too. The exchange empties
    // the note even on failure, so an old name cannot trigger a restart later.
    const QString gepostet = std::exchange(m_gepostet, QString());
    // the own row's new reminder settings take effect at once
    if (ok && !gepostet.isEmpty() && gepostet.compare(Aktueller_Anmeldename, Qt::CaseInsensitive) == 0)
        timerStarten();
    return ok;
}
