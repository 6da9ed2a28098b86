// The launcher window against a real database: the login list from the
// rights text, the password check, the started program's command line
// (checked by a fake program that records its arguments), maintenance
// notices and the failures the user sees.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "admin/rights/kennwort.h"
#include "components/infopanel/infopanel.h"
#include "core/main/kommandozeile.h"
#include "launcher/rechtedaten.h"
#include "launchertest.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"

using launchertest::LauncherTest;
using mv::launcher::TFHaupt;

namespace {

QStringList eintraege(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

QStringList memo(const TFHaupt& f)
{
    return f.Memo_Info->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

// --- the rights text from the database ----------------------------------------------------------

TEST_F(LauncherTest, RechtetextAusDerDatenbankOhneBleibendeVerbindung)
{
    mv::db::Database db;
    mv::db::Transaction tr;
    tr.setDefaultDatabase(&db);
    mv::db::Query q(&db, &tr);
    _Launcher_Verbinden(db, m_path, QStringLiteral("egal"));
    EXPECT_EQ(db.param(QStringLiteral("user_name")), QStringLiteral("SYSDBA"));
    EXPECT_EQ(db.param(QStringLiteral("lc_ctype")), QStringLiteral("WIN1252"));
    const QStringList zeilen = _Launcher_Rechtezeilen_Lesen(db, tr, q);
    ASSERT_EQ(zeilen.size(), launchertest::rechteZeilen(m_ordner).size());
    EXPECT_EQ(zeilen[0], QStringLiteral("G~1~Verwaltung~1~"));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("U~7~Hans Meier~$PBKDF2$")));
    EXPECT_EQ(zeilen[4], QStringLiteral("u~9~Anna Berg~Alt~1~0~0~") + m_ordner + QStringLiteral("/gibtsnicht~berg~"));
    EXPECT_FALSE(db.connected());
    EXPECT_FALSE(tr.active());

    // no row: no lines
    exec(QStringLiteral("delete from APPLICATIONGUARD"));
    _Launcher_Verbinden(db, m_path, QString());
    EXPECT_TRUE(_Launcher_Rechtezeilen_Lesen(db, tr, q).isEmpty());
    EXPECT_FALSE(db.connected());

    // a database that is not there
    EXPECT_THROW(_Launcher_Verbinden(db, m_ordner + QStringLiteral("/fehlt.fdb"), QString()), mv::db::Error);
    EXPECT_FALSE(db.connected());
}

// A server installation grants the firm's tables to a role its users'
// logins hold, not to every login: the launcher reads the rights text with
// the role of the settings, and a login without it reads nothing.
TEST_F(LauncherTest, RechtetextMitDerRolleDerFirma)
{
    exec(QStringLiteral("create role ROLLE_FIRMA"));
    exec(QStringLiteral("grant select on APPLICATIONGUARD to role ROLLE_FIRMA"));
    exec(QStringLiteral("grant ROLLE_FIRMA to user ANNA"));
    mv::db::Database db;
    mv::db::Transaction tr;
    tr.setDefaultDatabase(&db);
    mv::db::Query q(&db, &tr);
    _Launcher_Verbinden(db, m_path, QString(), QStringLiteral("ANNA"), QStringLiteral("ROLLE_FIRMA"));
    EXPECT_EQ(db.param(QStringLiteral("sql_role_name")), QStringLiteral("ROLLE_FIRMA"));
    EXPECT_EQ(_Launcher_Rechtezeilen_Lesen(db, tr, q).size(), launchertest::rechteZeilen(m_ordner).size());
    _Launcher_Verbinden(db, m_path, QString(), QStringLiteral("ANNA"));
    EXPECT_THROW(_Launcher_Rechtezeilen_Lesen(db, tr, q), mv::db::Error);
    EXPECT_FALSE(db.connected());
    // the role given by a login that does not hold it
    _Launcher_Verbinden(db, m_path, QString(), QStringLiteral("FREMD"), QStringLiteral("ROLLE_FIRMA"));
    EXPECT_THROW(_Launcher_Rechtezeilen_Lesen(db, tr, q), mv::db::Error);
}

// --- the login list -------------------------------------------------------------------------------

TEST_F(LauncherTest, ListetDieAnwenderDesRechtetexts)
{
    TFHaupt& f = fenster();
    EXPECT_EQ(f.className(), QStringLiteral("TFHaupt"));
    EXPECT_EQ(f.caption(), QStringLiteral("Anmeldung ...   [1.30.00]"));
    EXPECT_TRUE(f.IP_Info->isHidden());
    EXPECT_TRUE(f.IP_Anmeldung->isHidden());

    f._Anmeldung_Vorbereiten();
    EXPECT_FALSE(f.IP_Anmeldung->isHidden());
    EXPECT_TRUE(f.IP_Info->isHidden());
    // login names only, sorted; the built-in administrator always
    EXPECT_EQ(eintraege(f.wwDBCBox_User), QStringList({"berg", "huber", "Meier", "xxOwner", "Zander"}));
    EXPECT_EQ(f.wwDBCBox_User->currentIndex(), -1);
    EXPECT_EQ(f.wwDBCBox_User->maxVisibleItems(), 8);
    EXPECT_TRUE(f.Rechte_Zeilen.isEmpty());
    EXPECT_FALSE(f.IBDatabase->connected());
    EXPECT_FALSE(f.Timer_Start_Anmeldung->isActive());
    EXPECT_TRUE(f.AdvGlowBtn_Anmelden_MV->isEnabled());
    EXPECT_TRUE(f.AdvGlowBtn_Anmelden_ScanSnap->isEnabled());
    EXPECT_EQ(m_meldungen.count(), 0);

    // each run rebuilds the list from the database
    rechteSchreiben({});
    f._Anmeldung_Vorbereiten();
    EXPECT_EQ(eintraege(f.wwDBCBox_User), QStringList({"xxOwner"}));
}

TEST_F(LauncherTest, AnwenderWahlPrueftVerzeichnisUndSchlaegtKennwortVor)
{
    TFHaupt& f = fenster();
    f._Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("Meier"));
    EXPECT_EQ(f.Lbl_UserDir->text(), QString());
    EXPECT_EQ(f.AdvEdit_Kennwort->text(), QString());

    f.AdvEdit_Kennwort->setText(QStringLiteral("getippt"));
    waehlen(QStringLiteral("huber"));  // display name = password
    EXPECT_EQ(f.AdvEdit_Kennwort->text(), QStringLiteral("Huber"));

    waehlen(QStringLiteral("berg"));
    EXPECT_EQ(f.Lbl_UserDir->text(), QStringLiteral("Anwender-Verzeichnis ungültig."));
    EXPECT_EQ(f.AdvEdit_Kennwort->text(), QString());
    waehlen(QStringLiteral("Zander"));
    EXPECT_EQ(f.Lbl_UserDir->text(), QStringLiteral("Kein Anwender-Verzeichnis angegeben."));

    // the administrator's folder below the INI folder is made on choosing it
    waehlen(QStringLiteral("xxOwner"));
    EXPECT_EQ(f.Lbl_UserDir->text(), QString());
    EXPECT_TRUE(QFileInfo(m_ordner + QStringLiteral("/User/xxOwner")).isDir());
}

// --- the password and the start -------------------------------------------------------------------

TEST_F(LauncherTest, FalschesKennwortWirdAbgewiesen)
{
    TFHaupt& f = fenster();
    f._Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("Meier"));
    for (int versuch = 0; versuch < 3; ++versuch) {
        f.AdvEdit_Kennwort->setText(QStringLiteral("falsch"));
        f.AdvGlowBtn_Anmelden_MVClick();
        EXPECT_EQ(f.AdvEdit_Kennwort->text(), QString());
        EXPECT_EQ(f.Lbl_Info_Text->text(), QStringLiteral("Kennwort ist ungültig."));
        EXPECT_FALSE(f.Lbl_Info_Text->isHidden());
    }
    // typing hides the notice again
    f.AdvEdit_Kennwort->setText(QStringLiteral("g"));
    EXPECT_TRUE(f.Lbl_Info_Text->isHidden());
    EXPECT_EQ(f.Lbl_Info_Text->text(), QString());

    // the stored value itself (the hash) is no password
    f.AdvEdit_Kennwort->setText(f.kbmMemTbl_User.AnmeldeName(QStringLiteral("Meier"))->USER_PASSWORT);
    f.AdvGlowBtn_Anmelden_MVClick();
    EXPECT_EQ(f.Lbl_Info_Text->text(), QStringLiteral("Kennwort ist ungültig."));

    EXPECT_EQ(m_meldungen.count(), 0);
    EXPECT_FALSE(f.Timer_Close->isActive());
    EXPECT_FALSE(gestartet(QStringLiteral("moltrevo")));
}

TEST_F(LauncherTest, StartetDasHauptprogrammMitDerGenauenKommandozeile)
{
    TFHaupt& f = fenster({QStringLiteral("/ADMINPchef"), QStringLiteral("/FENab")});
    f._Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("Meier"));
    f.AdvEdit_Kennwort->setText(QStringLiteral(" GeHeim "));
    f.AdvEdit_Mutex->setText(QStringLiteral("  Zweit  "));
    f.AdvGlowBtn_Anmelden_MVClick();
    EXPECT_EQ(m_meldungen.count(), 0) << qPrintable(m_meldungen.texts().join('|'));
    EXPECT_EQ(f.AdvEdit_Mutex->text(), QStringLiteral("Zweit"));
    EXPECT_EQ(f.Lbl_Info_Text->text(), QStringLiteral("Moltrevo wird gestartet ..."));

    // the upper-cased switches, the INI switch as given (upper-cased), each
    // switch one argument; the typed password in the environment, not on the
    // command line; run in the INI file's folder
    const QStringList erwartet = {"/UMeier",
                                  "/INI" + m_ini.toUpper(),
                                  "/FENAB",
                                  "/MUTEXZweit",
                                  "/START_AUT",
                                  "KENNWORT=GeHeim",
                                  "ADMINKENNWORT=CHEF",
                                  "PWD=" + QDir(m_ordner).canonicalPath()};
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")), erwartet);
    // the launcher itself does not keep them
    EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_Kennwort_Umgebung));
    EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_AdminKennwort_Umgebung));
    EXPECT_FALSE(gestartet(QStringLiteral("scan/scansnap")));

    // one second later the launcher closes itself
    ASSERT_TRUE(f.Timer_Close->isActive());
    EXPECT_EQ(f.Timer_Close->interval(), 1000);
    EXPECT_FALSE(f.Geschlossen());
    f.Timer_CloseTimer();
    EXPECT_FALSE(f.Timer_Close->isActive());
    EXPECT_TRUE(f.Geschlossen());
}

// The demo installation as scripts/run.sh lays it out: Haupt.ini in a data
// folder (here with "ß" in its name) naming the program by its path from the
// root, the users' folders below [Haupt] Userpfad, the demo user's folder
// written without a root.
TEST_F(LauncherTest, StartetDasProgrammDerDemoInstallation)
{
    const QString daten = m_ordner + QStringLiteral("/Daten Straße");
    ASSERT_TRUE(QDir().mkpath(daten + QStringLiteral("/User/DEMO")));
    QStringList zeilen = launchertest::rechteZeilen(m_ordner);
    zeilen << _AppGuard_Zeile("U", {"1", "Demo Anwender", _Kennwort_Hash("demo"), "1", "1", "1", "DEMO/", "DEMO"});
    rechteSchreiben(zeilen);
    m_ini = daten + QStringLiteral("/Haupt.ini");
    QFile ini(m_ini);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write((QStringLiteral("[Haupt]\nDatabase=") + m_path + QStringLiteral("\nMV_EXE_AKTUELL=") + m_ordner
               + QStringLiteral("/moltrevo\nUserpfad=") + daten + QStringLiteral("/User/\n"))
                  .toLatin1());  // Haupt.ini is Windows-1252
    ini.close();

    TFHaupt& f = fenster({QStringLiteral("/UDEMO")});
    f._Anmeldung_Vorbereiten();
    ASSERT_FALSE(f.IP_Anmeldung->isHidden()) << qPrintable(memo(f).join('|'));
    EXPECT_EQ(f.wwDBCBox_User->currentText(), QStringLiteral("DEMO"));
    f.wwDBCBox_UserChange();
    EXPECT_EQ(f.Lbl_UserDir->text(), QString());
    f.AdvEdit_Kennwort->setText(QStringLiteral("demo"));
    f.AdvGlowBtn_Anmelden_MVClick();
    EXPECT_EQ(m_meldungen.count(), 0) << qPrintable(m_meldungen.texts().join('|'));
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")),
              QStringList({"/UDEMO", "/INI" + _Parameter_Grossschreiben(m_ini), "/START_AUT", "KENNWORT=demo",
                           "PWD=" + QDir(daten).canonicalPath()}));

    // a folder that is not there below Userpfad is still reported
    ASSERT_TRUE(QDir(daten + QStringLiteral("/User/DEMO")).removeRecursively());
    f.wwDBCBox_UserChange();
    EXPECT_EQ(f.Lbl_UserDir->text(), QStringLiteral("Anwender-Verzeichnis ungültig."));
}

TEST_F(LauncherTest, ScanSnapUndAdministrator)
{
    TFHaupt& f = fenster();
    f._Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("xxOwner"));
    f.AdvEdit_Kennwort->setText(QStringLiteral("quibez"));
    f.AdvGlowBtn_Anmelden_ScanSnapClick();
    EXPECT_EQ(m_meldungen.count(), 0) << qPrintable(m_meldungen.texts().join('|'));
    // the scanning companion's protocol keeps /P; nothing in its environment
    EXPECT_EQ(aufruf(QStringLiteral("scan/scansnap")),
              QStringList({"/UxxOwner", "/Pquibez", "/INI" + m_ini.toUpper(), "/START_AUT",
                           "PWD=" + QDir(m_ordner).canonicalPath()}));
    EXPECT_EQ(f.Lbl_Info_Text->text(), QStringLiteral("ScanSnap wird gestartet ..."));
    EXPECT_FALSE(gestartet(QStringLiteral("moltrevo")));
}

TEST_F(LauncherTest, AutomatischerStartMitBenutzerUndKennwortSchalter)
{
    // lower case on the command line; the user as stored is passed on
    TFHaupt& f = fenster({QStringLiteral("/umeier"), QStringLiteral("/pgeheim"), QStringLiteral("/mutexmv3")});
    f._Anmeldung_Vorbereiten();
    EXPECT_EQ(f.wwDBCBox_User->currentText(), QStringLiteral("Meier"));
    EXPECT_EQ(f.AdvEdit_Kennwort->text(), QStringLiteral("GEHEIM"));
    EXPECT_EQ(f.AdvEdit_Mutex->text(), QStringLiteral("MV3"));
    EXPECT_EQ(m_meldungen.count(), 0) << qPrintable(m_meldungen.texts().join('|'));
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")),
              QStringList({"/UMeier", "/INI" + m_ini.toUpper(), "/MUTEXMV3", "/START_AUT", "KENNWORT=GEHEIM",
                           "PWD=" + QDir(m_ordner).canonicalPath()}));
    EXPECT_TRUE(f.Timer_Close->isActive());
}

TEST_F(LauncherTest, VorauswahlOhneStart)
{
    // a user switch without a password switch: preselected, waiting
    {
        TFHaupt& f = fenster({QStringLiteral("/UMEIER")});
        f._Anmeldung_Vorbereiten();
        EXPECT_EQ(f.wwDBCBox_User->currentText(), QStringLiteral("Meier"));
        EXPECT_EQ(f.AdvEdit_Kennwort->text(), QString());
        EXPECT_TRUE(f.AdvEdit_Kennwort->hasFocus() || !f.isVisible());
    }
    // a wrong password switch: preselected, refused, nothing started
    {
        TFHaupt& f = fenster({QStringLiteral("/UMEIER"), QStringLiteral("/Pfalsch")});
        f._Anmeldung_Vorbereiten();
        EXPECT_EQ(f.wwDBCBox_User->currentText(), QStringLiteral("Meier"));
        EXPECT_EQ(f.Lbl_Info_Text->text(), QStringLiteral("Kennwort ist ungültig."));
    }
    // a user switch that names nobody: no selection
    {
        TFHaupt& f = fenster({QStringLiteral("/Uniemand"), QStringLiteral("/Pgeheim")});
        f._Anmeldung_Vorbereiten();
        EXPECT_EQ(f.wwDBCBox_User->currentIndex(), -1);
    }
    // a mutex switch alone is kept for the start by hand
    {
        TFHaupt& f = fenster({QStringLiteral("/MUTEXzweit")});
        f._Anmeldung_Vorbereiten();
        EXPECT_EQ(f.AdvEdit_Mutex->text(), QStringLiteral("ZWEIT"));
    }
    EXPECT_EQ(m_meldungen.count(), 0);
    EXPECT_FALSE(gestartet(QStringLiteral("moltrevo")));
}

TEST_F(LauncherTest, DemonstrationsmodusErsetztBenutzerUndKennwort)
{
    iniSchreiben(QString(), QStringLiteral("MV_USER_DEMO=j\r\nMV_USER_DEMO_NAME=huber\r\nMV_USER_DEMO_KENNWORT=huber"));
    TFHaupt& f = fenster({QStringLiteral("/UMEIER"), QStringLiteral("/PGEHEIM")});
    f._Anmeldung_Vorbereiten();
    EXPECT_TRUE(f.Demo_Modus);
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")),
              QStringList({"/Uhuber", "/INI" + m_ini.toUpper(), "/START_AUT", "KENNWORT=huber",
                           "PWD=" + QDir(m_ordner).canonicalPath()}));

    // the standard demonstration login "Pilo" is not among the users: no selection
    iniSchreiben(QString(), QStringLiteral("MV_USER_DEMO=J"));
    TFHaupt& g = fenster({QStringLiteral("/UMEIER"), QStringLiteral("/PGEHEIM")});
    g._Anmeldung_Vorbereiten();
    EXPECT_EQ(g.Param_User, QStringLiteral("Pilo"));
    EXPECT_EQ(g.wwDBCBox_User->currentIndex(), -1);
    EXPECT_FALSE(g.Timer_Close->isActive());
}

TEST_F(LauncherTest, FehlendeEingabenUndProgramme)
{
    TFHaupt& f = fenster();
    f._Anmeldung_Vorbereiten();

    f.AdvGlowBtn_Anmelden_MVClick();
    ASSERT_EQ(m_meldungen.count(), 1);
    EXPECT_EQ(m_meldungen.last().text, QStringLiteral("Wählen Sie den gewünschten Anwender aus."));
    EXPECT_EQ(m_meldungen.last().type, mv::vcl::MsgType::Information);
    EXPECT_EQ(m_meldungen.last().buttons, mv::vcl::mbOK);

    waehlen(QStringLiteral("Meier"));
    f.AdvEdit_Kennwort->setText(QStringLiteral("   "));
    f.AdvGlowBtn_Anmelden_MVClick();
    ASSERT_EQ(m_meldungen.count(), 2);
    EXPECT_EQ(m_meldungen.last().text, QStringLiteral("Geben Sie ein gültiges Kennwort ein."));
    EXPECT_EQ(m_meldungen.last().type, mv::vcl::MsgType::Information);

    // the main program not configured: the button is off, but the click
    // (Enter, F5) still reaches the check
    iniSchreiben(QString(), QStringLiteral("MV_EXE_AKTUELL=  "));
    f._INI_Lesen();
    EXPECT_FALSE(f.AdvGlowBtn_Anmelden_MV->isEnabled());
    f.AdvEdit_Kennwort->setText(QStringLiteral("geheim"));
    f.AdvGlowBtn_Anmelden_MVClick();
    ASSERT_EQ(m_meldungen.count(), 3);
    EXPECT_EQ(m_meldungen.last().text, QStringLiteral("Ausführbare Anwendung \"Moltrevo\" ist nicht korrekt eingerichtet.\n"
                                                      "INI-Datei: Anwendung nicht registriert = \"\"\n"
                                                      "Moltrevo kann nicht gestartet werden."));
    EXPECT_EQ(m_meldungen.last().type, mv::vcl::MsgType::Warning);

    // configured, but the file is missing
    iniSchreiben(QString(), QStringLiteral("SCANSNAP_EXE_AKTUELL=scan/fehlt"));
    f.AdvGlowBtn_Anmelden_ScanSnapClick();
    ASSERT_EQ(m_meldungen.count(), 4);
    EXPECT_EQ(m_meldungen.last().text, QStringLiteral("Die Anwendung \"ScanSnap\" existiert nicht:\nfehlt"));
    EXPECT_EQ(m_meldungen.last().type, mv::vcl::MsgType::Error);

    // there, but no program: the launcher says so and stays open
    QFile keinProgramm(m_ordner + QStringLiteral("/scan/fehlt"));
    ASSERT_TRUE(keinProgramm.open(QIODevice::WriteOnly));
    keinProgramm.close();
    f.AdvGlowBtn_Anmelden_ScanSnapClick();
    ASSERT_EQ(m_meldungen.count(), 5);
    EXPECT_EQ(m_meldungen.last().text,
              QStringLiteral("Die Anwendung \"ScanSnap\" konnte nicht gestartet werden:\nfehlt"));
    EXPECT_FALSE(f.Timer_Close->isActive());
    EXPECT_FALSE(gestartet(QStringLiteral("moltrevo")));
}

TEST_F(LauncherTest, TastenEnterUndEscape)
{
    TFHaupt& f = fenster();
    f.show();
    f.Timer_Start_Anmeldung->stop();
    f._Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("huber"));  // password filled in
    f.activateWindow();
    mv::vcl::sendKeyClick(f.AdvEdit_Kennwort, Qt::Key_Return);
    EXPECT_TRUE(aufruf(QStringLiteral("moltrevo")).contains(QStringLiteral("KENNWORT=Huber")));

    TFHaupt& g = fenster();
    g.show();
    g.Timer_Start_Anmeldung->stop();
    g._Anmeldung_Vorbereiten();
    mv::vcl::sendKeyClick(g.wwDBCBox_User, Qt::Key_Escape);
    EXPECT_TRUE(g.Geschlossen());

    // F5 and F9 are the actions' keys; the ScanSnap action starts the companion
    TFHaupt& h = fenster();
    h._Anmeldung_Vorbereiten();
    EXPECT_EQ(h.AL_Starte_MV->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(h.AL_Starte_ScanSnap->shortcut(), QKeySequence(Qt::Key_F9));
    waehlen(QStringLiteral("huber"));
    h.AL_Starte_ScanSnap->trigger();
    EXPECT_EQ(aufruf(QStringLiteral("scan/scansnap")).value(0), QStringLiteral("/Uhuber"));
}

// --- start-up states --------------------------------------------------------------------------------

TEST_F(LauncherTest, ZeigtDasFensterUndStartetDieAnmeldungPerTimer)
{
    TFHaupt& f = fenster();
    f.show();
    EXPECT_TRUE(f.Timer_Start_Anmeldung->isActive());
    EXPECT_EQ(f.Timer_Start_Anmeldung->interval(), 500);
    QElapsedTimer uhr;
    uhr.start();
    while (f.IP_Anmeldung->isHidden() && uhr.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(f.IP_Anmeldung->isHidden());
    EXPECT_EQ(f.wwDBCBox_User->count(), 5);
    EXPECT_FALSE(f.Timer_Start_Anmeldung->isActive());
}

TEST_F(LauncherTest, FehlendeIniDatei)
{
    QFile::remove(m_ini);
    TFHaupt& f = fenster();
    f._Anmeldung_Vorbereiten();
    EXPECT_FALSE(f.IP_Info->isHidden());
    EXPECT_TRUE(f.IP_Anmeldung->isHidden());
    EXPECT_EQ(memo(f), QStringList({"Problem bei der Anmeldung:", "", "Das System (INI-Datei) ist nicht korrekt eingerichtet.",
                                    "Eine Anmeldung ist derzeit nicht möglich.", "",
                                    "INI-Datei: " + m_ini.toUpper()}));
    EXPECT_EQ(f.Memo_Info->palette().color(QPalette::Text), QColor(255, 51, 87));
    // retried every 5 seconds
    EXPECT_TRUE(f.Timer_Start_Anmeldung->isActive());
    EXPECT_EQ(f.Timer_Start_Anmeldung->interval(), 5000);

    iniSchreiben(QString());
    f.Timer_Start_AnmeldungTimer();
    EXPECT_FALSE(f.IP_Anmeldung->isHidden());
    EXPECT_FALSE(f.Timer_Start_Anmeldung->isActive());
}

TEST_F(LauncherTest, OhneIniSchalterLiegtHauptIniBeimLauncher)
{
    TFHaupt::Programm_Verzeichnis_Setzen(m_ordner);
    auto* f = mv::vcl::createForm<TFHaupt>(QStringList());
    m_fenster.reset(f);
    TFHaupt::Programm_Verzeichnis_Setzen(QString());
    f->Wartezeit_Verbindung = 0;
    EXPECT_EQ(f->INI_Verzeichnis, m_ordner);
    EXPECT_EQ(f->INI_Pfad, m_ordner + QStringLiteral("/Haupt.ini"));
    f->_Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("Meier"));
    f->AdvEdit_Kennwort->setText(QStringLiteral("geheim"));
    f->AdvGlowBtn_Anmelden_MVClick();
    // no INI switch given: none passed on
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")),
              QStringList({"/UMeier", "/START_AUT", "KENNWORT=geheim", "PWD=" + QDir(m_ordner).canonicalPath()}));
}

TEST_F(LauncherTest, DatenbankNichtErreichbar)
{
    iniSchreiben(QString(), QStringLiteral("Database=") + m_ordner + QStringLiteral("/fehlt.fdb"));
    TFHaupt& f = fenster();
    f._Anmeldung_Vorbereiten();
    EXPECT_FALSE(f.IP_Info->isHidden());
    const QStringList m = memo(f);
    // the database's message follows (it may have several lines)
    ASSERT_GE(m.size(), 3) << qPrintable(m.join('|'));
    EXPECT_EQ(m[1], QStringLiteral("Die Verbindung zur Datenbank konnte nicht hergestellt werden:"));
    EXPECT_TRUE(m.mid(2).join(' ').contains(QStringLiteral("fehlt.fdb"))) << qPrintable(m.join('|'));
    EXPECT_EQ(f.Memo_Info->palette().color(QPalette::Text), QColor(255, 51, 87));
    // no retry: only "Schließen"
    EXPECT_FALSE(f.Timer_Start_Anmeldung->isActive());
    f.AdvGlowBtn_Close->click();
    EXPECT_TRUE(f.Geschlossen());
}

TEST_F(LauncherTest, LaufendeWartungSperrtAnmeldungUndStart)
{
    iniSchreiben(QStringLiteral("[WARTUNG]\r\nWARTUNG=j\r\nWARTUNG_BEGINN_STATUS=J\r\nENDE=18:30 uhr\r\n"));
    TFHaupt& f = fenster({QStringLiteral("/UMEIER"), QStringLiteral("/PGEHEIM")});
    f._Anmeldung_Vorbereiten();
    EXPECT_FALSE(f.IP_Info->isHidden());
    EXPECT_TRUE(f.IP_Anmeldung->isHidden());
    EXPECT_EQ(memo(f), QStringList({"Wartung:", "", "Bitte beachten Sie:",
                                    "Zur Zeit wird Moltrevo gewartet. Eine Anmeldung ist jetzt nicht möglich.", "",
                                    "Bitte haben Sie etwas Geduld.", "Die Wartung endet voraussichtlich um 18:30 UHR."}));
    EXPECT_EQ(f.Memo_Info->palette().color(QPalette::Text), QColor(255, 51, 87));
    EXPECT_TRUE(f.Timer_Start_Anmeldung->isActive());
    EXPECT_EQ(f.Timer_Start_Anmeldung->interval(), 10000);
    EXPECT_EQ(f.wwDBCBox_User->count(), 0);

    // maintenance ends: the next tick shows the list (and starts the preselected user)
    iniSchreiben(QStringLiteral("[WARTUNG]\r\nWARTUNG=N\r\n"));
    f.Timer_Start_AnmeldungTimer();
    EXPECT_FALSE(f.IP_Anmeldung->isHidden());
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")).value(0), QStringLiteral("/UMeier"));
    QFile::remove(m_ordner + QStringLiteral("/moltrevo.aufruf"));

    // maintenance begins while the list is shown: a start is refused
    TFHaupt& g = fenster();
    g._Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("Meier"));
    g.AdvEdit_Kennwort->setText(QStringLiteral("geheim"));
    iniSchreiben(QStringLiteral("[WARTUNG]\r\nWARTUNG=J\r\n"));
    g.AdvGlowBtn_Anmelden_MVClick();
    EXPECT_FALSE(g.IP_Info->isHidden());
    EXPECT_EQ(memo(g).value(0), QStringLiteral("Wartung:"));
    EXPECT_EQ(g.Timer_Start_Anmeldung->interval(), 10000);
    EXPECT_FALSE(gestartet(QStringLiteral("moltrevo")));
    EXPECT_FALSE(g.Timer_Close->isActive());
}

TEST_F(LauncherTest, AngekuendigteWartungZeigtHinweisUndGehtWeiter)
{
    iniSchreiben(QStringLiteral("[WARTUNG]\r\nWARTUNG_BEGINN_STATUS=j\r\nWARTUNG_BEGINN_ZEITPUNKT=heute 17 uhr\r\n"));
    TFHaupt& f = fenster();
    QStringList gesehen;
    // the notice as it stands during the pause
    f.Wartezeit_Wartung = 1;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        if (!f.IP_Info->isHidden() && gesehen.isEmpty() && memo(f).value(0) == QStringLiteral("Wartung:"))
            gesehen = memo(f);
    });
    beobachter.start(0);
    f._Anmeldung_Vorbereiten();
    beobachter.stop();
    EXPECT_EQ(gesehen, QStringList({"Wartung:", "", "Bitte beachten Sie:",
                                    "In Kürze (HEUTE 17 UHR) beginnt die Wartung an Moltrevo.", "",
                                    "Sie werden nun zur Anmeldung weitergeleitet."}));
    // then the login list, without a re-arm of the start timer
    EXPECT_FALSE(f.IP_Anmeldung->isHidden());
    EXPECT_EQ(f.wwDBCBox_User->count(), 5);
    EXPECT_FALSE(f.Timer_Start_Anmeldung->isActive());

    // at a start the notice says that the program starts now, and the start goes on
    waehlen(QStringLiteral("Meier"));
    f.AdvEdit_Kennwort->setText(QStringLiteral("geheim"));
    gesehen.clear();
    beobachter.start(0);
    f.AdvGlowBtn_Anmelden_MVClick();
    beobachter.stop();
    EXPECT_EQ(gesehen.value(5), QStringLiteral("Moltrevo wird nun gestartet ..."));
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")).value(0), QStringLiteral("/UMeier"));
    EXPECT_TRUE(f.Timer_Close->isActive());

    // a WARTUNG value other than "J" and "N": no announcement
    iniSchreiben(QStringLiteral("[WARTUNG]\r\nWARTUNG=\r\nWARTUNG_BEGINN_STATUS=J\r\n"));
    TFHaupt& g = fenster();
    g._Anmeldung_Vorbereiten();
    EXPECT_FALSE(g.IP_Anmeldung->isHidden());
}

// --- the look ----------------------------------------------------------------------------------------

TEST_F(LauncherTest, FensterSiehtAusWieEineAnmeldung)
{
    TFHaupt& f = fenster();
    f.show();
    f.Timer_Start_Anmeldung->stop();
    f._Anmeldung_Vorbereiten();
    waehlen(QStringLiteral("Meier"));
    f.AdvEdit_Kennwort->setText(QStringLiteral("geheim"));
    f.AdvEdit_Mutex->setText(QStringLiteral("MV"));
    EXPECT_EQ(f.size(), QSize(830, 270));
    const QImage bild = f.grab().toImage();
    const QString datei = mv::testing::testWorkDir() + QStringLiteral("/launcher_anmeldung.png");
    EXPECT_TRUE(bild.save(datei));
    // the picture on the left is 454 pixels wide and painted
    EXPECT_EQ(f.Img_Bild->width(), 454);
    EXPECT_NE(bild.pixelColor(10, 10), bild.pixelColor(600, 10));

    iniSchreiben(QStringLiteral("[WARTUNG]\r\nWARTUNG=J\r\nENDE=18:30\r\n"));
    f._Anmeldung_Vorbereiten();
    EXPECT_TRUE(f.grab().toImage().save(mv::testing::testWorkDir() + QStringLiteral("/launcher_wartung.png")));
}
