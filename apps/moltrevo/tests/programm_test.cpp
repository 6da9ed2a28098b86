// The main program from its command line to its end, offscreen, against a
// copy of the test database: silent login, single instance, three wrong
// passwords, the login and workstation records, the user's own database
// login, database events by polling, the close question, the problem report
// from the menu, the double-login check, service notices and the menu's
// entries of windows that no subsystem offers yet.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <unistd.h>

#include "admin/login/dataadmin.h"
#include "admin/system/datasystem.h"
#include "admin/wartung/wartung.h"
#include "admin/rights/appguard.h"
#include "admin/rights/kennwort.h"
#include "components/grid/dbgrid.h"
#include "core/data/gemeinsameslesen.h"
#include "core/diagnostics/testedb.h"
#include "core/services/steuerelemente.h"
#include "output/export/sqlanzeige.h"
#include "output/print/datareport.h"
#include "output/reports/reportverwaltung.h"
#include "platform/cad/zeichnungsviewer.h"
#include "components/infopanel/infopanel.h"
#include "admin/rights/pwdlg.h"
#include "admin/rights/rechtetext.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/forms/formtypen.h"
#include "core/forms/layoutspeicher.h"
#include "core/globals.h"
#include "core/main/fehler.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/hauptfensteraufgaben.h"
#include "core/main/haupt.h"
#include "core/main/hauptwerte.h"
#include "core/main/willkommen.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/auftragsuebersicht.h"
#include "core/schnittstellen/betriebszustand.h"
#include "core/schnittstellen/ereignisse.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/reportlayout.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/main/verwaltungsdienste.h"
#include "core/services/exportdialoge.h"
#include "apps/moltrevo/programm.h"
#include "core/util/passwort.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "platform/win/namedmutex.h"
#include "platform/win/registry.h"
#include "schema/testing/serverdatabase.h"
#include "schema/testing/testdatabase.h"

using mv::vcl::Form;

namespace {

// the events module's one routine the main window calls
// the events (IEreignisse): how often the login's queue was worked off
class TTestEreignisse : public IEreignisse {
public:
    bool Eigene_Ereignisse_Abarbeiten() override
    {
        ++aufrufe;
        return true;
    }
    void Ereignis_Ausloesen(const QString&, const QList<TEreignisWert>&) override {}
    static inline int aufrufe = 0;
};

// the EDI area as the main window tells it the status display
class TTestEdi : public IEdi {
public:
    TErgebnis<bool> Partner_Nachrichtentyp(int, const QString&) override { return false; }
    int Transfer_Out_Neu(int, int, int, const QString&) override { return -1; }
    bool Transfer_Out_Status(int, int) override { return false; }
    TErgebnis<QString> Land_ISO(const QString&) override { return QString(); }
    TErgebnis<QString> Mengeneinheit_ISO(int) override { return QString(); }
    TErgebnis<QStringList> Kundenartikel(const QString&, const QString&) override { return QStringList(); }
    TErgebnis<> ORDERSP_Schreiben(const QVariantMap&) override { return TErgebnis<>::Abgebrochen(); }
    TErgebnis<> DESADV_Schreiben(const QVariantMap&) override { return TErgebnis<>::Abgebrochen(); }
    TErgebnis<> Daten_Zeigen(int, int) override { return {}; }
    void Status_Info_Anzeigen(bool Anzeigen) override { angezeigt << Anzeigen; }
    TErgebnis<TDruckEdiPartner> Partner_Suchen(const QString&, int, int, const QString&) override
    {
        return TDruckEdiPartner();
    }
    TErgebnis<> Historie_Fuellen(TEdiBeleg, QTreeWidget*, int, bool) override { return TErgebnis<>::Abgebrochen(); }
    TErgebnis<> Daten_Loeschen(int, int) override { return TErgebnis<>::Abgebrochen(); }
    QList<bool> angezeigt;
};

// an event-protocol window that counts its reloads: it reloads on the
// change notice of its table
class TFTestEreigProtokoll : public Form {
    Q_OBJECT
public:
    explicit TFTestEreigProtokoll(QWidget* owner) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        TAenderungsdienst::Instanz().Abonnieren(this, Aenderung_Ereignisprotokoll,
                                                [](const TAenderung&) { ++neuGeladen; });
    }
    static inline int neuGeladen = 0;
};

// the outbox (IPostausgang) as the start work asks it: the users asked for,
// the count given
class TTestPostausgang : public IPostausgang {
public:
    int Offene_Versandauftraege(const QString& Login) override
    {
        gefragt << Login;
        return anzahl;
    }
    int Neue_MailVersand_ID() override { return -1; }
    QStringList gefragt;
    int anzahl = 0;
};

// the open orders' overview (IAuftragsuebersicht): how it was asked for
class TTestAuftragsuebersicht : public IAuftragsuebersicht {
public:
    mv::vcl::Form* Offene_Auftraege_Zeigen(bool Schnellauswertung) override
    {
        gezeigt << Schnellauswertung;
        return nullptr;
    }
    QList<bool> gezeigt;
};

// the task module's count
// the tasks (IAufgaben) as far as the status bar asks them: the counts
// given, the user and the due limit asked for
class TTestAufgaben : public IAufgaben {
public:
    int Aufgabe_Anlegen(const TAufgabenVorgabe&) override { return 0; }
    void Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe&, const QString&) override {}
    bool Aufgabe_Bearbeiten(int, const QString&) override { return false; }
    bool Aufgabe_Loeschen(int) override { return false; }
    void Aufgaben_Anzeigen(int, const QString&) override {}
    std::optional<TAufgabenZahlen> Aufgaben_Summen(const QString& user, const QDateTime& bisUnerledigt,
                                                   const QDateTime&) override
    {
        letzterUser = user;
        letzteGrenze = bisUnerledigt;
        if (summen.size() < 4)
            return std::nullopt;
        return TAufgabenZahlen{summen[0].toInt(), summen[1].toInt(), summen[2].toInt(), summen[3].toInt()};
    }
    static inline QVariantList summen;
    static inline QString letzterUser;
    static inline QDateTime letzteGrenze;
};

class ProgrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfad = mv::testing::copyOfTemplate();
        m_ordner = mv::testing::testWorkDir() + QStringLiteral("/programm-%1").arg(getpid());
        QDir(m_ordner).removeRecursively();
        QDir().mkpath(m_ordner + QStringLiteral("/mutex"));
        mv::win::NamedMutex::setFolder(m_ordner + QStringLiteral("/mutex"));
        // the window layouts of this process only: other test programs start
        // the program at the same time and store their main window's size
        mv::win::Registry::setDefaultStoreFile(m_ordner + QStringLiteral("/registry.json"));
        m_mutex = QStringLiteral("/MUTEXT%1").arg(getpid());
        iniSchreiben(m_pfad);
        // one user NAME with the password PW in group 1
        const QString text = _AppGuard_Text(
            {_AppGuard_Zeile(QStringLiteral("U"), {QStringLiteral("1"), QStringLiteral("Norbert Name"),
                                                   _Kennwort_Hash(QStringLiteral("pw")), QStringLiteral("1"),
                                                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NAME/"),
                                                   QStringLiteral("NAME")}),
             _AppGuard_Zeile(QStringLiteral("G"), {QStringLiteral("1"), QStringLiteral("Verwaltung"), QStringLiteral("1")})});
        ausfuehren(QStringLiteral("update APPLICATIONGUARD set APPGUARDDATA = :T where NUMMER = 1"), text);
        ausfuehren(QStringLiteral("update SYSTEM set INTERNKDNR = 10001, NAME = 'Testfirma'"));
        ausfuehren(QStringLiteral("insert into USERDATEN (NUMMER, APPGUARDNUMMER, NAME, USERNAME, AUFGABENTIMER) "
                                  "values (1, 1, 'Norbert Name', 'NAME', 0)"));
        TTestEreignisse::aufrufe = 0;
        TFTestEreigProtokoll::neuGeladen = 0;
        // a problem report nobody expected fails the test
        Form::setModalDriver([](Form& f) {
            if (auto* w = dynamic_cast<TFFehler*>(&f))
                ADD_FAILURE() << "Problemmeldung: " << qPrintable(w->Routine) << ": " << qPrintable(w->Fehler)
                              << " / " << qPrintable(w->Fehlertext) << " / " << qPrintable(w->Meldung);
            f.close();
        });
    }
    void TearDown() override
    {
        // the stand-ins of a test live no longer than it
        Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
        Schnittstellen().entfernen(QLatin1String(IEreignisse::Name));
        Schnittstellen().entfernen(QLatin1String(IEdi::Name));
        Schnittstellen().entfernen(QLatin1String(IPostausgang::Name));
        Schnittstellen().entfernen(QLatin1String(IAuftragsuebersicht::Name));
        Schnittstellen().entfernen(QLatin1String(IReportLayout::Name));
        Form::setModalDriver(nullptr);
        m_programm.reset();
        Formularregister().leeren();
        mv::win::NamedMutex::setFolder(QString());
        mv::win::Registry::setDefaultStoreFile(QString());
        mv::testing::removeDatabaseFile(m_pfad);
    }

    void iniSchreiben(const QString& datenbank, const QString& zusatz = QString())
    {
        m_ini = m_ordner + QStringLiteral("/Haupt.ini");
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        s << "[Haupt]\r\nDatabase=" << datenbank << "\r\nKdNr=10001\r\nPassword="
          << _Passwort_Verschluesseln(QStringLiteral("masterkey"), _Schluessel_Aus_KdNr(10001))
          << "\r\nUserpfad=" << m_ordner << "/User/\r\nServiceTimer-Minuten=5\r\n" << zusatz
          << "\r\n[NEWSFLASH]\r\nAKTIV=N\r\n";
    }

    // a statement against the test database outside the program
    void ausfuehren(const QString& sql, const QVariant& wert = QVariant())
    {
        mv::db::Database db;
        db.setDatabaseName(m_pfad);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(sql);
        if (wert.isValid())
            s.paramByName(QStringLiteral("T")).setValue(wert);
        s.execQuery();
        s.close();
        t.commit();
    }
    QVariant wert(const QString& sql)
    {
        mv::db::Database db;
        db.setDatabaseName(m_pfad);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(sql);
        s.execQuery();
        QVariant v = s.eof() ? QVariant() : s.field(0).value();
        s.close();
        t.commit();
        return v;
    }

    TProgramm::Ergebnis starten(QStringList parameter)
    {
        parameter << QStringLiteral("/INI") + m_ini << m_mutex;
        m_programm = std::make_unique<TProgramm>();
        return m_programm->Starten(parameter);
    }
    TFHaupt* haupt() { return m_programm->Hauptfenster(); }
    // the main window shown, its deferred start work done
    void zeigen()
    {
        haupt()->show();
        startarbeitAbwarten();
    }
    // the work the main window leaves to after its first paint
    void startarbeitAbwarten()
    {
        QElapsedTimer uhr;
        uhr.start();
        do
            mv::vcl::processMessages();
        while (haupt() && haupt()->Startarbeit_Offen() && uhr.elapsed() < 10000);
    }

    QString m_pfad, m_ordner, m_ini, m_mutex;
    std::unique_ptr<TProgramm> m_programm;
    mv::vcl::ScriptedMessages m_boxen;
};

} // namespace

TEST_F(ProgrammTest, StilleAnmeldungUndStartwerte)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    EXPECT_EQ(Anmeldename, QStringLiteral("NAME"));
    EXPECT_TRUE(haupt()->Angemeldet);
    // the installation's file under its real name, though the command line
    // hands it over in capitals
    EXPECT_EQ(Param_Ini, m_ini.toUpper());
    EXPECT_EQ(Ini_Datei, m_ini);
    EXPECT_EQ(haupt()->lStatusUser->text(), QStringLiteral(" User: NAME"));
    // the work folder lies below the installation's user folder
    EXPECT_EQ(haupt()->lUserWorkDir->text(), QStringLiteral(" User-Dir.: ") + m_ordner + QStringLiteral("/User/NAME/"));
    // no secret in the status bar
    for (QLabel* l : haupt()->StatusBar1->findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains(QStringLiteral("masterkey"))) << qPrintable(l->objectName());
        EXPECT_FALSE(l->text().contains(QStringLiteral("PW"))) << qPrintable(l->objectName());
    }
    // the connection runs under the user's own login
    mv::db::Transaction t;
    t.setDefaultDatabase(haupt()->IBDatabase);
    mv::db::Statement s(haupt()->IBDatabase, &t);
    t.start();
    s.setSql(QStringLiteral("select trim(current_user) from rdb$database"));
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), QStringLiteral("NAME"));
    s.close();
    t.commit();

    zeigen();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where USERNAME = 'NAME' and ART = 'Anmeldung'"))
                  .toInt(),
              1);
    EXPECT_GE(wert(QStringLiteral("select count(*) from COMPUTERINFO where USERNAME_MV = 'NAME'")).toInt(), 1);
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));

    // closing without business windows asks nothing and writes the logout
    EXPECT_TRUE(haupt()->close());
    EXPECT_EQ(m_boxen.count(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where USERNAME = 'NAME' and ART = 'Abmeldung'"))
                  .toInt(),
              1);
}

TEST_F(ProgrammTest, NurEineInstanzJeMutex)
{
    mv::win::NamedMutex erster(TProgramm::_Instanz_Name(m_mutex.mid(6), m_ini));
    ASSERT_TRUE(erster.isOwned());
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::BereitsGestartet);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Moltrevo wurde bereits gestartet!"));
    EXPECT_EQ(m_boxen.last().type, mv::vcl::MsgType::Error);
    EXPECT_EQ(_dataGlobal, nullptr);
    // another name runs
    m_mutex += QStringLiteral("B");
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
}

// One program per installation and display: a second installation (another
// database) of the same user, or the same one on another display, runs
// beside the first; the same one on the same display does not.
TEST_F(ProgrammTest, EineInstanzJeInstallationUndAnzeige)
{
    const QByteArray anzeigeVorher = qgetenv("DISPLAY"), waylandVorher = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":7");
    const QString name = m_mutex.mid(6);
    const QString ersteIni = m_ordner + QStringLiteral("/Erste.ini");
    ASSERT_TRUE(QFile::copy(m_ini, ersteIni));
    const QString erster = TProgramm::_Instanz_Name(name, ersteIni);
    // another Haupt.ini naming the same database is the same installation
    const QString kopie = m_ordner + QStringLiteral("/Kopie.ini");
    ASSERT_TRUE(QFile::copy(ersteIni, kopie));
    EXPECT_EQ(TProgramm::_Instanz_Name(name, kopie), erster);
    // another database, another display: other names
    iniSchreiben(m_pfad + QStringLiteral(".andere.fdb"));
    EXPECT_NE(TProgramm::_Instanz_Name(name, m_ini), erster);
    qputenv("DISPLAY", ":8");
    EXPECT_NE(TProgramm::_Instanz_Name(name, ersteIni), erster);
    qputenv("DISPLAY", ":7");

    // the first installation runs on display :7: a start of it is refused
    mv::win::NamedMutex laeuft(erster);
    ASSERT_TRUE(laeuft.isOwned());
    m_ini = ersteIni;
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::BereitsGestartet);
    // the same installation on display :8 starts
    m_programm.reset();
    m_boxen.clear();
    qputenv("DISPLAY", ":8");
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    EXPECT_EQ(m_boxen.count(), 0);
    if (anzeigeVorher.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", anzeigeVorher);
    if (!waylandVorher.isNull())
        qputenv("WAYLAND_DISPLAY", waylandVorher);
}

TEST_F(ProgrammTest, DreiFalschePasswoerter)
{
    int dialoge = 0;
    Form::setModalDriver([&](Form& f) {
        auto* d = dynamic_cast<TFrmApplicationGuardPWDlg*>(&f);
        ASSERT_NE(d, nullptr) << qPrintable(f.className());
        ++dialoge;
        d->ComboBox->setCurrentIndex(d->ComboBox->findText(QStringLiteral("NAME")));
        d->edPasswort->setText(QStringLiteral("falsch"));
        d->btOk->click();
    });
    // a failing silent login falls back to the dialog without counting
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Pfalsch")}), TProgramm::Ergebnis::OhneAnmeldung);
    EXPECT_EQ(dialoge, 3);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text,
              QStringLiteral("Sie haben 3 mal ein falsches Passwort eingegeben.\r\nDas Programm wird beendet."));
    EXPECT_FALSE(haupt()->Angemeldet);
    // without a login the main window closes itself and writes nothing
    zeigen();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANMELDEPROTOKOLL")).toInt(), 0);
}

TEST_F(ProgrammTest, AbgebrochenerDialogOhneMeldung)
{
    Form::setModalDriver([](Form& f) { dynamic_cast<TFrmApplicationGuardPWDlg&>(f).btAbbruch->click(); });
    EXPECT_EQ(starten({}), TProgramm::Ergebnis::OhneAnmeldung);
    EXPECT_EQ(m_boxen.count(), 0);
}

TEST_F(ProgrammTest, EreignisNachrichtenWerdenVerteiltUndGeloescht)
{
    iniSchreiben(m_pfad);
    ausfuehren(QStringLiteral("update SYSTEM set TIMEREVENT = 5"));
    TTestEreignisse ereignisse;
    Schnittstellen().setzen<IEreignisse>(ereignisse);
    Formularregister().registrieren<TFTestEreigProtokoll>(QStringLiteral("TFEreigProtokoll"));
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_TRUE(haupt()->EventTimer->isActive());
    EXPECT_EQ(haupt()->EventTimer->interval(), 5000);
    // an open event-protocol window
    haupt()->Menuepunkt(QStringLiteral("mnu_Ereignis_Protokoll"))->trigger();
    _dataGlobal->Ereignisprotokoll_Fenster_Anzahl = 1;
    ausfuehren(QStringLiteral("insert into EVENT_NACHRICHTEN (USERNAME, EVENT) values ('NAME', 'NAME')"));
    ausfuehren(QStringLiteral("insert into EVENT_NACHRICHTEN (USERNAME, EVENT) values (' ', 'Ereignis-Protokoll')"));
    ausfuehren(QStringLiteral("insert into EVENT_NACHRICHTEN (USERNAME, EVENT) values ('ANDERER', 'ANDERER')"));
    haupt()->EventTimerTimer();
    EXPECT_EQ(TTestEreignisse::aufrufe, 1);
    EXPECT_EQ(TFTestEreigProtokoll::neuGeladen, 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from EVENT_NACHRICHTEN")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select USERNAME from EVENT_NACHRICHTEN")).toString(), QStringLiteral("ANDERER"));
    _dataGlobal->Ereignisprotokoll_Fenster_Anzahl = 0;
}

TEST_F(ProgrammTest, SchliessenMitOffenemFensterFragt)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    QAction* info = haupt()->Menuepunkt(QStringLiteral("Info1"));
    ASSERT_TRUE(info->isEnabled());
    info->trigger();
    ASSERT_EQ(haupt()->mdiChildren().size(), 1);
    EXPECT_EQ(haupt()->mdiChildren().first()->className(), QStringLiteral("TFInfo"));

    m_boxen.answer(mv::vcl::mrNo);
    EXPECT_FALSE(haupt()->close());
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Wollen Sie das Hauptprogramm wirklich beenden?"));
    EXPECT_EQ(m_boxen.last().buttons, mv::vcl::mbYesNo);
    EXPECT_EQ(haupt()->mdiChildren().size(), 1);

    m_boxen.answer(mv::vcl::mrYes);
    EXPECT_TRUE(haupt()->close());
    mv::vcl::processMessages();
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFInfo")), nullptr);
}

TEST_F(ProgrammTest, MenueUndFehlermeldung)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    // a window this program is linked without: the entry names the fault
    QAction* rechnung = haupt()->Menuepunkt(QStringLiteral("Rechnung1"));
    ASSERT_NE(rechnung, nullptr);
    EXPECT_TRUE(rechnung->isEnabled());
    rechnung->trigger();
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Das Fenster „TFRechnung“ ist in diesem Programm nicht enthalten."));
    m_boxen.clear();
    EXPECT_TRUE(haupt()->Menuepunkt(QStringLiteral("mnuWillkommen"))->isEnabled());
    // the administration area waits for the administrator mode
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("mnuAdminbereich"))->isEnabled());
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("MM_BatchlaufAbschlussbuchung"))->isVisible());
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("mnuKontakte"))->isVisible());

    // the problem report from the menu writes its log row
    Form::setModalDriver([](Form& f) { dynamic_cast<TFFehler&>(f).btnSchliessen->click(); });
    haupt()->Menuepunkt(QStringLiteral("mnuFehlerMelden"))->trigger();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from FEHLERPROTOKOLL where DROUTINE = 'mnuFehlerMeldenClick'")).toInt(),
              1);
    EXPECT_EQ(wert(QStringLiteral("select DCURRENTUSER from FEHLERPROTOKOLL")).toString(), QStringLiteral("NAME"));
}

TEST_F(ProgrammTest, DoppelteAnmeldungWirdProtokolliert)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    // this run's identity was written at the login
    EXPECT_EQ(wert(QStringLiteral("select EINGELOGGT_IP from USERDATEN where USERNAME = 'NAME'")).toString().trimmed(),
              Arbeitsplatz_Kennung);
    EXPECT_TRUE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("P")));
    ausfuehren(QStringLiteral("update USERDATEN set EINGELOGGT_IP = 'WS9 01.01.26 08:00:00' where USERNAME = 'NAME'"));
    EXPECT_FALSE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("P")));
    EXPECT_FALSE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("P")));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from FEHLERPROTOKOLL where DROUTINE = 'Doppelte Anmeldung'")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select DFEHLERTEXT from FEHLERPROTOKOLL")).toString(),
              QStringLiteral("neu: ") + Arbeitsplatz_Kennung + QStringLiteral(" / bisher: WS9 01.01.26 08:00:00"));
    // with "HM" the notice comes and the menu is locked, all but "beenden"
    Form::setModalDriver([](Form& f) { f.close(); });
    EXPECT_FALSE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("HM")));
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("Stammdaten1"))->isEnabled());
    EXPECT_TRUE(haupt()->Menuepunkt(QStringLiteral("mnuBeenden"))->isEnabled());
}

TEST_F(ProgrammTest, ServicehinweisBeimStart)
{
    ausfuehren(QStringLiteral("insert into USERSERVICEHINWEISE (TYP, ZEITRAUMVON, ZEITRAUMBIS, ZEIT_PROGSTART, "
                              "USER_GRUPPE, USER_ABBRUCHERLAUBEN, HINWEISTEXT) values ('Hinweis', current_date - 1, "
                              "current_date + 1, 'J', '<ALLE>', 'J', 'Heute um 16 Uhr wird gesichert.')"));
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_TRUE(haupt()->Service_Hinweis_Offen);
    Form* hinweis = nullptr;
    for (Form* f : mv::vcl::Screen::instance().forms())
        if (f->caption() == QStringLiteral("Service-Hinweis für Benutzer"))
            hinweis = f;
    ASSERT_NE(hinweis, nullptr);
    auto* cb = hinweis->findChild<QCheckBox*>(QStringLiteral("cbMeldungNichtMehr"));
    ASSERT_NE(cb, nullptr);
    EXPECT_TRUE(cb->isEnabled());
    cb->setChecked(true);
    hinweis->close();
    mv::vcl::processMessages();
    EXPECT_FALSE(haupt()->Service_Hinweis_Offen);
    const QString liste = haupt()->Service_Liste;
    EXPECT_TRUE(liste.startsWith(QLatin1Char('#')));
    EXPECT_EQ(liste.count(QLatin1Char('#')), 2);
    // suppressed until the next start; asking again keeps its mark once
    haupt()->_Servicehinweise_Zeigen(QStringLiteral("ProgStart"));
    EXPECT_FALSE(haupt()->Service_Hinweis_Offen);
    EXPECT_EQ(haupt()->Service_Liste, liste);
}

TEST_F(ProgrammTest, OhneDatenbankEndetDasProgramm)
{
    iniSchreiben(m_ordner + QStringLiteral("/gibt-es-nicht.fdb"));
    Form::setModalDriver([](Form& f) { f.close(); });
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::OhneEinstellungen);
    EXPECT_EQ(_dataGlobal, nullptr);
    EXPECT_EQ(haupt(), nullptr);
    // one box says which database and which settings file
    const QString texte = m_boxen.texts().join(QStringLiteral(" | "));
    EXPECT_EQ(m_boxen.texts().size(), 1) << qPrintable(texte);
    EXPECT_TRUE(texte.contains(QStringLiteral("Die Datenbank %1/gibt-es-nicht.fdb kann nicht geöffnet werden.").arg(m_ordner)))
        << qPrintable(texte);
    EXPECT_TRUE(texte.contains(QStringLiteral("Einstellungsdatei: ") + m_ini)) << qPrintable(texte);
}

TEST_F(ProgrammTest, DieIniDateiUnterDemGegebenenNamen)
{
    // the installation's folder once more in capitals beside it, with a
    // Haupt.ini of its own: the program reads the file it was given
    const QString andere = QFileInfo(m_ordner).path() + QLatin1Char('/') + QFileInfo(m_ordner).fileName().toUpper();
    ASSERT_TRUE(QDir().mkpath(andere));
    {
        QFile f(andere + QStringLiteral("/Haupt.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[Haupt]\r\nDatabase=" + andere + "/fehlt.fdb\r\n").toUtf8());
    }
    const auto e = starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")});
    QDir(andere).removeRecursively();
    ASSERT_EQ(e, TProgramm::Ergebnis::Laeuft) << qPrintable(m_boxen.texts().join(QStringLiteral(" | ")));
    EXPECT_EQ(Ini_Datei, m_ini);
}

TEST_F(ProgrammTest, FensterDerKommandozeileBeiJederAktivierung)
{
    Formularregister().registrieren(QStringLiteral("TFAuftrag"), [](QWidget* owner) -> Form* {
        auto* f = mv::vcl::createForm<TFTestEreigProtokoll>(owner);
        f->setClassName(QStringLiteral("TFAuftrag"));
        return f;
    });
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw"), QStringLiteral("/FENab")}),
              TProgramm::Ergebnis::Laeuft);
    zeigen();
    const int nachStart = int(Formularregister().instanzen(QStringLiteral("TFAuftrag")).size());
    EXPECT_GE(nachStart, 1);
    EXPECT_LE(nachStart, 2);
    haupt()->FQuorFormActivate();
    EXPECT_EQ(Formularregister().instanzen(QStringLiteral("TFAuftrag")).size(), nachStart + 1);
    EXPECT_EQ(m_boxen.count(), 0);
}

TEST_F(ProgrammTest, WartungUndLaufzeit)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    // announced maintenance: the yellow panel
    haupt()->_Wartungshinweis_Anzeigen(true, true, QStringLiteral("18:00"), QStringLiteral("16:00"), false);
    EXPECT_TRUE(haupt()->IP_Wartung->isVisible());
    EXPECT_EQ(haupt()->IP_Wartung->Title(), QStringLiteral("Achtung: Wichtiger Hinweis zur bevorstehenden Wartung am "
                                                            "System: Beginn: 16:00. Ende voraussichtlich: 18:00"));
    // the run time: after the limit the notice, after two hours the menu lock
    haupt()->Laufzeit_Max_Std = 1;
    haupt()->Startzeit = QDateTime::currentDateTime().addSecs(-3 * 3600);
    haupt()->ProgLaufzeitTimer->setInterval(600000);
    haupt()->_Laufzeit_Pruefen();
    EXPECT_TRUE(haupt()->Laufzeit_Hinweis_Offen);
    EXPECT_EQ(haupt()->ProgLaufzeitTimer->interval(), 300000);
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("Verkauf1"))->isEnabled());
    EXPECT_TRUE(haupt()->Menuepunkt(QStringLiteral("mnuBeenden"))->isEnabled());
    Form* hinweis = nullptr;
    for (Form* f : mv::vcl::Screen::instance().forms())
        if (f->caption() == QStringLiteral("wichtiger Hinweis"))
            hinweis = f;
    ASSERT_NE(hinweis, nullptr);
    hinweis->close();
    mv::vcl::processMessages();
    EXPECT_FALSE(haupt()->Laufzeit_Hinweis_Offen);
}

// The main window reaches the administration and the core's services reach
// the output only through what the composition hands in; the end takes it
// all back.
TEST_F(ProgrammTest, VerwaltungUndAusgabeSindAngebunden)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    // the rights component is the main window's "AppGuard"
    ASSERT_NE(m_programm->Rechtekomponente(), nullptr);
    EXPECT_EQ(haupt()->AppGuard, static_cast<QObject*>(m_programm->Rechtekomponente()));
    EXPECT_EQ(haupt()->findChild<QObject*>(QStringLiteral("AppGuard"), Qt::FindDirectChildrenOnly),
              haupt()->AppGuard);
    // the administrator mode shows itself in the main window
    ASSERT_NE(_dataAdmin, nullptr);
    EXPECT_EQ(_dataAdmin->lStatusAdmin, haupt()->lStatusAdmin);
    EXPECT_EQ(_dataAdmin->mnuAdminbereich, haupt()->Menuepunkt(QStringLiteral("mnuAdminbereich")));
    // the password change of the menu is the login's
    QStringList dialoge;
    Form::setModalDriver([&dialoge](Form& f) {
        dialoge << f.className();
        f.close();
    });
    haupt()->Menuepunkt(QStringLiteral("Passwortndern1"))->trigger();
    EXPECT_EQ(dialoge, QStringList{QStringLiteral("TFChangePasswort")});

    // the maintenance check reports to the main window
    ASSERT_TRUE(_dataSystem && _dataSystem->WartungPruefung);
    TWartungPruefung* w = _dataSystem->WartungPruefung;
    ASSERT_TRUE(w->NeueVersion_Anzeigen && w->DMS_Status_Setzen && w->Wartungshinweis_Anzeigen);
    w->NeueVersion_Anzeigen(true);
    EXPECT_TRUE(haupt()->AdvOfficeStatusBar_NeueVersion->isVisible());
    TWartungStatus status;
    status.DMS_Text = QStringLiteral("DMS aktiv");
    status.DMS_Hint = QStringLiteral("seit 8:00");
    status.DMS_Hint_Setzen = true;
    w->DMS_Status_Setzen(status);
    EXPECT_EQ(haupt()->lDMSStatus->text(), QStringLiteral("DMS aktiv"));
    EXPECT_EQ(haupt()->lDMSStatus->toolTip(), QStringLiteral("seit 8:00"));
    // running maintenance closes the main connection
    w->Wartungshinweis_Anzeigen(true, false, true, QStringLiteral("16:00"), QStringLiteral("18:00"));
    EXPECT_TRUE(haupt()->IP_Wartung->isVisible());
    EXPECT_FALSE(haupt()->IBDatabase->connected());
    EXPECT_EQ(haupt()->Wartung_Zaehler, 1);

    // the export dialogs of the output area
    EXPECT_TRUE(Exportdialoge().Daten && Exportdialoge().MemTable && Exportdialoge().Grid);

    // the drawing viewer of the drawing panels is the program's own
    QWidget panel;
    QWidget* viewer = nullptr;
    ASSERT_TRUE(_dataGlobal->_CADViewer_Erzeugen(nullptr, &panel, viewer, false));
    EXPECT_NE(qobject_cast<mv::cad::ZeichnungsViewer*>(viewer), nullptr);
    EXPECT_EQ(viewer->parentWidget(), &panel);

    m_programm->Beenden();
    EXPECT_FALSE(bool(Verwaltungsdienste().Rechtekomponente_Erzeugen));
    EXPECT_FALSE(bool(Verwaltungsdienste().Wartungshinweis));
    EXPECT_FALSE(bool(Verwaltungsdienste().Abmelden));
    EXPECT_FALSE(bool(Exportdialoge().Grid));
}

TEST_F(ProgrammTest, AufgabenImStatusbalken)
{
    TTestAufgaben::summen = {5, 1, 0, 2};
    TTestAufgaben aufgaben;
    Schnittstellen().setzen<IAufgaben>(aufgaben);
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_EQ(TTestAufgaben::letzterUser, QStringLiteral("NAME"));
    // unfinished up to the end of today
    EXPECT_EQ(TTestAufgaben::letzteGrenze, QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    EXPECT_EQ(haupt()->lAufgNeu->text(), QStringLiteral("Neu:1"));
    EXPECT_TRUE(haupt()->lAufgNeu->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(haupt()->lAufgUnerledigt->text(), QStringLiteral("Unerledigt:0"));
    EXPECT_TRUE(haupt()->lAufgUnerledigt->styleSheet().contains(QStringLiteral("black")));
    // reminders due: the reminder blinks (the user's row makes it blink)
    EXPECT_TRUE(haupt()->AufgErinnernTimer->isActive());
    TTestAufgaben::summen = {5, 0, 0, 0};
    haupt()->_Aufgaben_Pruefen();
    EXPECT_FALSE(haupt()->AufgErinnernTimer->isActive());
    EXPECT_FALSE(haupt()->ImgErinnerung->isVisible());

    // an open task window hears of a changed count, not of an unchanged one
    QObject aufgabenfenster;
    int gehoert = 0;
    TAenderungsdienst::Instanz().Abonnieren(&aufgabenfenster, Aenderung_Aufgaben,
                                            [&gehoert](const TAenderung&) { ++gehoert; });
    _dataGlobal->Aufgaben_Fenster_Anzahl = 1;
    TTestAufgaben::summen = {6, 1, 0, 0};
    haupt()->_Aufgaben_Pruefen();
    EXPECT_EQ(gehoert, 1);
    haupt()->_Aufgaben_Pruefen();
    EXPECT_EQ(gehoert, 1);
    // without an open task window nothing is sent
    _dataGlobal->Aufgaben_Fenster_Anzahl = 0;
    TTestAufgaben::summen = {7, 2, 0, 0};
    haupt()->_Aufgaben_Pruefen();
    EXPECT_EQ(gehoert, 1);
}

// Saving one's own user settings restarts the task timer through the main
// window's side for the task windows (the settings window knows only that):
// the program's main window must be reachable that way and take the new
// interval.
TEST_F(ProgrammTest, DerAufgabentimerStartetAufZurufNeu)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    auto& dienste = Verwaltungsdienste();
    const auto vorher = dienste.Aufgabentimer_Einstellung;
    int sekunden = 30;
    dienste.Aufgabentimer_Einstellung = [&](const QString&, int& s, bool& ton) {
        s = sekunden;
        ton = false;
        return true;
    };
    // the task windows reach the main window as theirs
    IHauptfensterAufgaben* aufgaben = _Hauptfenster_Aufgaben();
    ASSERT_EQ(aufgaben, static_cast<IHauptfensterAufgaben*>(haupt()));
    aufgaben->_AufgabenTimer_Starten();
    EXPECT_TRUE(haupt()->AufgabenTimer->isActive());
    EXPECT_EQ(haupt()->AufgabenTimer->interval(), 30000);
    sekunden = 90;
    aufgaben->_AufgabenTimer_Starten();
    EXPECT_EQ(haupt()->AufgabenTimer->interval(), 90000);
    dienste.Aufgabentimer_Einstellung = vorher;
}

namespace {

// an automatic machine-state module whose status routine takes a number
// where the main window hands over a text
// the watching of the operating states (IBetriebszustand): how often the
// main window started it
class TTestBetriebszustand : public IBetriebszustand {
public:
    void Ueberwachung_Starten(std::function<void(const TErgebnisBasis&)>) override { ++gestartet; }
    int Modus() override { return 0; }
    int gestartet = 0;
};

// a module as a by-name call meets it: the routine with other parameters
class TTestFalscherParameter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void _Status_Setzen(int) {}
};

} // namespace

void Formulare_Reporte_Registrieren(TFormularRegister& r);
void Schnittstellen_Reportlayout_Registrieren(TFormularRegister& r);

// What the program block hands to the services at start-up and after the
// login, seen by a second user (MEIER, group Einkauf, no right to change the
// security settings), and taken back at the end.
TEST_F(ProgrammTest, DiensteNachDerAnmeldung)
{
    const QString text = _AppGuard_Text(
        {_AppGuard_Zeile(QStringLiteral("U"), {QStringLiteral("1"), QStringLiteral("Norbert Name"),
                                               _Kennwort_Hash(QStringLiteral("pw")), QStringLiteral("1"),
                                               QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NAME/"),
                                               QStringLiteral("NAME")}),
         _AppGuard_Zeile(QStringLiteral("U"), {QStringLiteral("2"), QStringLiteral("Maria Meier"),
                                               _Kennwort_Hash(QStringLiteral("mm")), QStringLiteral("2"),
                                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("MEIER/"),
                                               QStringLiteral("MEIER")}),
         _AppGuard_Zeile(QStringLiteral("G"), {QStringLiteral("1"), QStringLiteral("Verwaltung"), QStringLiteral("1")}),
         _AppGuard_Zeile(QStringLiteral("G"), {QStringLiteral("2"), QStringLiteral("Einkauf"), QStringLiteral("0")}),
         _AppGuard_Zeile(QStringLiteral("F"), {QStringLiteral("1"), QStringLiteral("FTestRecht"),
                                               QStringLiteral("TFTestRecht")}),
         _AppGuard_Zeile(QStringLiteral("R"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                               QStringLiteral("btnGesperrt"), QStringLiteral("1")})});
    ausfuehren(QStringLiteral("update APPLICATIONGUARD set APPGUARDDATA = :T where NUMMER = 1"), text);
    ausfuehren(QStringLiteral("insert into USERDATEN (NUMMER, APPGUARDNUMMER, NAME, USERNAME, AUFGABENTIMER, "
                              "TELFAXPREFIX) values (2, 2, 'Maria Meier', 'MEIER', 0, '0711 2')"));
    ausfuehren(QStringLiteral("update REPORTLAYOUT set KOPF_BEREICH_JPG_PFADNAME = 'alt', "
                              "FUSS_BEREICH_JPG_PFADNAME = 'alt'"));
    Formulare_Reporte_Registrieren(Formularregister());
    Schnittstellen_Reportlayout_Registrieren(Formularregister());
    TTestBetriebszustand betriebszustand;
    Schnittstellen().setzen<IBetriebszustand>(betriebszustand);
    const auto betriebszustandWeg = qScopeGuard([] { Schnittstellen().entfernen(QLatin1String(IBetriebszustand::Name)); });
    // problem reports are collected instead of failing the test
    QStringList berichte;
    Form::setModalDriver([&berichte](Form& f) {
        if (auto* w = dynamic_cast<TFFehler*>(&f))
            berichte << w->Routine + QLatin1Char('|') + w->Fehler;
        f.close();
    });

    ASSERT_EQ(starten({QStringLiteral("/Umeier"), QStringLiteral("/Pmm")}), TProgramm::Ergebnis::Laeuft);
    // at start-up: the grid's dialogs
    EXPECT_TRUE(bool(mv::comp::TwowCustomDBGrid::EditDialogHandler()));
    EXPECT_TRUE(bool(mv::comp::TwowCustomDBGrid::LayoutDialogHandler()));

    // the print dialog's user data: the group and the user's fax settings
    ASSERT_NE(_dataReport, nullptr);
    ASSERT_TRUE(bool(_dataReport->Benutzerdaten));
    const TDruckBenutzerDaten d = _dataReport->Benutzerdaten();
    EXPECT_EQ(d.Gruppe, QStringLiteral("Einkauf"));
    EXPECT_EQ(d.TelFaxPrefix, QStringLiteral("0711 2"));
    // the report administration's users
    EXPECT_EQ(_Report_LoginNamen(), (QStringList{QStringLiteral("NAME"), QStringLiteral("MEIER")}));
    EXPECT_EQ(_Report_Gruppe(QStringLiteral("NAME")), QStringLiteral("Verwaltung"));
    EXPECT_EQ(_Report_Gruppe(QStringLiteral("MEIER")), QStringLiteral("Einkauf"));
    EXPECT_EQ(_Report_Gruppe(QStringLiteral("NIEMAND")), QString());
    // the administrator mode of T_dataAdmin, wherever it is asked
    EXPECT_FALSE(_Report_Darf_Alle_Anwender());
    EXPECT_FALSE(_Report_Admin_Modus());
    ASSERT_TRUE(bool(Administratormodus_Abfrage()));
    ASSERT_TRUE(bool(SQL_Anzeige_Administratormodus));
    EXPECT_FALSE(Administratormodus_Abfrage()());
    _dataAdmin->_Admin_Modus_Setzen(true);
    EXPECT_TRUE(Administratormodus_Abfrage()());
    EXPECT_TRUE(SQL_Anzeige_Administratormodus());
    EXPECT_TRUE(_Report_Admin_Modus());
    EXPECT_TRUE(_Report_Darf_Alle_Anwender());
    _dataAdmin->_Admin_Modus_Setzen(false);

    // a control right of the user's group
    {
        Form f;
        f.setClassName(QStringLiteral("TFTestRecht"));
        f.setObjectName(QStringLiteral("FTestRecht"));
        auto* gesperrt = new QPushButton(&f);
        gesperrt->setObjectName(QStringLiteral("btnGesperrt"));
        auto* frei = new QPushButton(&f);
        frei->setObjectName(QStringLiteral("btnFrei"));
        _Controls_Nach_Rechten_Aktivieren(gesperrt, true, false);
        _Controls_Nach_Rechten_Aktivieren(frei, true, false);
        EXPECT_FALSE(gesperrt->isEnabled());
        EXPECT_TRUE(frei->isEnabled());
    }

    // first show and activation: the letterhead pictures lie in the report folder
    zeigen();
    haupt()->FQuorFormActivate();
    EXPECT_EQ(wert(QStringLiteral("select KOPF_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 1")).toString(),
              Report_Verzeichnis + QStringLiteral("Briefkopf.jpg"));
    EXPECT_EQ(wert(QStringLiteral("select FUSS_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 1")).toString(),
              Report_Verzeichnis + QStringLiteral("Brieffuss.jpg"));
    // the watching of the operating states started once with the first show
    EXPECT_EQ(betriebszustand.gestartet, 1);
    EXPECT_TRUE(berichte.isEmpty()) << qPrintable(berichte.join(QLatin1Char('\n')));
    // a by-name call the module cannot take is reported, once per run
    TTestFalscherParameter falsch;
    falsch.setObjectName(QStringLiteral("T_dataFalsch"));
    EXPECT_FALSE(_Modul_Aufrufen(&falsch, "_Status_Setzen", Q_ARG(QString, QStringLiteral("Inaktiv"))));
    ASSERT_EQ(berichte.size(), 1) << qPrintable(berichte.join(QLatin1Char('\n')));
    EXPECT_TRUE(berichte.first().startsWith(QStringLiteral("_Modul_Aufrufen|")));
    EXPECT_TRUE(berichte.first().contains(QStringLiteral("_Status_Setzen")));
    EXPECT_FALSE(_Modul_Aufrufen(&falsch, "_Status_Setzen", Q_ARG(QString, QStringLiteral("Aktiv"))));
    EXPECT_EQ(berichte.size(), 1);
    // a module no subsystem offers: nothing to call, nothing to report
    EXPECT_FALSE(_Modul_Aufrufen(Formularregister().modul(QStringLiteral("TDM_TAPI")), "_Eingehende_Anrufe_Anzeigen"));
    EXPECT_EQ(berichte.size(), 1);

    // the report windows and the free SQL window are offered by the menu
    for (const QString& eintrag : {QStringLiteral("mnuBenutzerReports"), QStringLiteral("mnuReportobjekte"),
                                   QStringLiteral("mnuReportLayout"), QStringLiteral("Export1")})
        EXPECT_TRUE(haupt()->Menuepunkt(eintrag)->isEnabled()) << qPrintable(eintrag);
    haupt()->Menuepunkt(QStringLiteral("Export1"))->trigger();
    ASSERT_EQ(haupt()->mdiChildren().size(), 1);
    EXPECT_EQ(haupt()->mdiChildren().first()->className(), QStringLiteral("TFExport"));

    // the end takes every hook back
    m_programm->Beenden();
    EXPECT_FALSE(bool(ReportVerwaltung_Anwender().LoginNamen));
    EXPECT_FALSE(bool(Administratormodus_Abfrage()));
    EXPECT_FALSE(bool(SQL_Anzeige_Administratormodus));
}

// F10 with a business window open that asks before it closes: the main
// window's question first, then the window's own, each once; "No" to the
// first keeps everything open without the window's question.
TEST_F(ProgrammTest, BeendenFragtJedeFrageEinmal)
{
    Formulare_Reporte_Registrieren(Formularregister());
    Schnittstellen_Reportlayout_Registrieren(Formularregister());
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    haupt()->Menuepunkt(QStringLiteral("mnuReportLayout"))->trigger();
    ASSERT_EQ(haupt()->mdiChildren().size(), 1);
    ASSERT_EQ(haupt()->mdiChildren().first()->className(), QStringLiteral("TFReportLayout"));
    const QString beenden = QStringLiteral("Wollen Sie das Hauptprogramm wirklich beenden?");
    const QString speichern = QStringLiteral("Möchten Sie geänderte Daten speichern?");

    m_boxen.answer(mv::vcl::mrNo);
    haupt()->Menuepunkt(QStringLiteral("mnuBeenden"))->trigger();
    EXPECT_EQ(m_boxen.texts().join(QLatin1Char('|')), beenden);
    EXPECT_EQ(haupt()->mdiChildren().size(), 1);
    EXPECT_TRUE(haupt()->isVisible());

    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrYes);
    m_boxen.answer(mv::vcl::mrNo);
    haupt()->Menuepunkt(QStringLiteral("mnuBeenden"))->trigger();
    mv::vcl::processMessages();
    EXPECT_EQ(m_boxen.texts().join(QLatin1Char('|')), beenden + QLatin1Char('|') + speichern);
    EXPECT_FALSE(haupt()->isVisible());
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFReportLayout")), nullptr);
}

// Six starts (create, show, close, free) keep the main window's size: the
// stored size is the outer one, and the window has no frame before its first
// show (the test screen is 800 pixels high: the window starts lower than that).
TEST_F(ProgrammTest, FenstergroesseBleibtUeberSechsStarts)
{
    const QString schluessel = FormularSchluessel(QStringLiteral("TFHaupt"));
    {
        mv::win::Registry reg;
        reg.deleteKey(schluessel);
        ASSERT_TRUE(reg.openKey(schluessel, true));
        reg.writeInteger(QStringLiteral("Maximized"), 0);
        reg.writeBinary(QStringLiteral("PosSize"), layoutspeicher::PosSize(QRect(10, 10, 1000, 600)));
    }
    // client and outer size of each start
    QStringList groessen;
    for (int start = 0; start < 6; ++start) {
        ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
        zeigen();
        groessen << QStringLiteral("%1x%2 in %3x%4")
                        .arg(haupt()->width())
                        .arg(haupt()->height())
                        .arg(haupt()->bounds().width())
                        .arg(haupt()->bounds().height());
        EXPECT_TRUE(haupt()->close());
        m_programm.reset();
    }
    EXPECT_TRUE(groessen[0].endsWith(QStringLiteral("x600"))) << qPrintable(groessen[0]);
    EXPECT_EQ(groessen.count(groessen[0]), 6) << qPrintable(groessen.join(QStringLiteral(", ")));
    mv::win::Registry().deleteKey(schluessel);
}

// Entries the menu shows without a command do nothing when chosen (those of
// "Planung" name the menu their windows open from); the recording library
// that is not there is named.
TEST_F(ProgrammTest, NichtVerfuegbaresSagtEsSo)
{
    iniSchreiben(m_pfad, QStringLiteral("[Online_Hilfe]\r\nVerzeichnis_Online=") + m_ordner + QStringLiteral("/Hilfe/"));
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    // (the entries of "Planung" whose windows open from "Fertigung" say where)
    for (const auto& [name, hinweis] :
         {std::pair{QStringLiteral("MM_Kostenstellenbelegung_Terminierung2"), QStringLiteral("Zu öffnen im Menü \"Fertigung\"")},
          std::pair{QStringLiteral("mnuPlantafel2"), QStringLiteral("Zu öffnen im Menü \"Fertigung\"")},
          std::pair{QStringLiteral("mnuLeitstand2"), QStringLiteral("Zu öffnen im Menü \"Fertigung\"")},
          // (without a hint of its own an entry's tooltip is its caption)
          std::pair{QStringLiteral("mnuDokuVW"), QStringLiteral("Dokumentenverwaltung")}}) {
        QAction* a = haupt()->Menuepunkt(name);
        ASSERT_NE(a, nullptr) << qPrintable(name);
        EXPECT_TRUE(a->isEnabled()) << qPrintable(name);
        EXPECT_EQ(a->toolTip(), hinweis) << qPrintable(name);
        const int fenster = haupt()->mdiChildren().size();
        a->trigger();
        EXPECT_EQ(m_boxen.count(), 0) << qPrintable(name);
        EXPECT_EQ(haupt()->mdiChildren().size(), fenster) << qPrintable(name);
    }
    // "Planung Kostenstellen" stays disabled, also after the menu's settings
    haupt()->_Menue_Einstellen();
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("mnuPlanungKostenstellen"))->isEnabled());

    const struct {
        const char* eintrag;
        QString meldung;
    } faelle[] = {
        {"Videoaufzeichnen1", QStringLiteral("Die Videoaufzeichnung ist nicht verfügbar:\r\nDie Bibliothek "
                                             "\"VideoGrabber\" wurde nicht gefunden.")},
    };
    for (const auto& f : faelle) {
        m_boxen.clear();
        haupt()->Menuepunkt(QString::fromLatin1(f.eintrag))->trigger();
        ASSERT_EQ(m_boxen.count(), 1) << f.eintrag;
        EXPECT_EQ(m_boxen.last().text, f.meldung) << f.eintrag;
    }

}

// A program whose areas leave an interface between them without its
// implementation refuses to start: one box names every missing interface.
TEST_F(ProgrammTest, OhneImplementierungEinerSchnittstelleStartetEsNicht)
{
    Schnittstellen().leeren();
    ASSERT_FALSE(_Schnittstellen_Alle().isEmpty());
    EXPECT_FALSE(TProgramm::Zusammensetzung_Pruefen());
    ASSERT_EQ(m_boxen.count(), 1);
    const QString text = m_boxen.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Moltrevo kann nicht starten: "))) << qPrintable(text);
    for (const QString& name : _Schnittstellen_Alle())
        EXPECT_TRUE(text.contains(name)) << qPrintable(name);
}

// The welcome window shows every link whole; links to windows no subsystem
// offers yet look disabled and say so.
TEST_F(ProgrammTest, WillkommenZeigtSeineVerweise)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    haupt()->Menuepunkt(QStringLiteral("mnuWillkommen"))->trigger();
    auto* w = qobject_cast<TFWillkommen*>(Formularregister().letzteInstanz(QStringLiteral("TFWillkommen")));
    ASSERT_NE(w, nullptr);
    mv::vcl::processMessages();
    const QList<QLabel*> verweise = w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblLink")));
    ASSERT_EQ(verweise.size(), w->Links().size());
    for (QLabel* l : verweise) {
        EXPECT_TRUE(l->isVisibleTo(w)) << qPrintable(l->text());
        // not squashed, not clipped
        EXPECT_GE(l->width(), l->sizeHint().width()) << qPrintable(l->text());
        EXPECT_GE(l->height(), l->sizeHint().height()) << qPrintable(l->text());
        EXPECT_TRUE(w->rect().contains(QRect(l->mapTo(w, QPoint(0, 0)), l->size()))) << qPrintable(l->text());
    }
    // the order window is not there yet: the link is not one
    const auto auftrag = std::find_if(verweise.begin(), verweise.end(), [](QLabel* l) {
        return l->text().contains(QStringLiteral("Auftrag anlegen / bearbeiten"));
    });
    ASSERT_NE(auftrag, verweise.end());
    EXPECT_FALSE((*auftrag)->isEnabled());
    EXPECT_EQ((*auftrag)->toolTip(), _Nicht_Enthalten_Text(QStringLiteral("TFAuftrag")));
    EXPECT_FALSE((*auftrag)->text().contains(QStringLiteral("<a ")));
}

// The window system is not asked to put the program's name behind every
// window title (it does so with a display name of the application): the
// titles carry it where the program gives it, and message boxes take the
// program's name as their title.
TEST_F(ProgrammTest, FenstertitelOhneAngehaengtenProgrammnamen)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Moltrevo"));
    // no display name of its own: it follows the program's name
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Moltrevo"));
    EXPECT_TRUE(haupt()->caption().startsWith(QStringLiteral("Moltrevo ")));
}

// A start reads the stored parameters in one go and its short lookups up to
// the first paint in one read transaction per connection: far fewer
// transactions than one or two per parameter or lookup (each start and
// commit writes a page; the lookups on their own: 26 here).
TEST_F(ProgrammTest, StartMitWenigenTransaktionen)
{
    // a first start completes the stored parameters
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_TRUE(haupt()->close());
    m_programm.reset();
    const QString naechste = QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE");
    const qint64 vorher = wert(naechste).toLongLong();
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_TRUE(haupt()->close());
    m_programm.reset();
    const qint64 transaktionen = wert(naechste).toLongLong() - vorher - 1;
    EXPECT_LT(transaktionen, 20);
    EXPECT_GT(transaktionen, 0);
}

// The window is usable before the start work it does not need: that work
// waits for the first paint.
TEST_F(ProgrammTest, StartarbeitNachDemErstenBild)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    int bilder = 0, erledigt = 0;
    QObject::connect(haupt(), &TFHaupt::ErstesBild, haupt(), [&] { ++bilder; });
    QObject::connect(haupt(), &TFHaupt::StartarbeitErledigt, haupt(), [&] {
        // the first picture came before
        EXPECT_EQ(bilder, 1);
        ++erledigt;
    });
    const QString anmeldungen =
        QStringLiteral("select count(*) from ANMELDEPROTOKOLL where USERNAME = 'NAME' and ART = 'Anmeldung'");
    // the administrator's attachment of the start is detached after the
    // paint, though nothing of the program runs on it any more
    EXPECT_TRUE(haupt()->IBDatabase->hasReplaced());
    // the start's short reads share a transaction up to the paint
    EXPECT_TRUE(TGemeinsamesLesen::geteilt());
    haupt()->show();
    EXPECT_TRUE(haupt()->Startarbeit_Offen());
    EXPECT_EQ(wert(anmeldungen).toInt(), 0);
    startarbeitAbwarten();
    EXPECT_FALSE(haupt()->Startarbeit_Offen());
    EXPECT_FALSE(haupt()->IBDatabase->hasReplaced());
    EXPECT_FALSE(TGemeinsamesLesen::geteilt());
    EXPECT_EQ(erledigt, 1);
    EXPECT_EQ(wert(anmeldungen).toInt(), 1);
    EXPECT_GE(wert(QStringLiteral("select count(*) from COMPUTERINFO where USERNAME_MV = 'NAME'")).toInt(), 1);
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
    // once only
    haupt()->update();
    mv::vcl::processMessages();
    EXPECT_EQ(erledigt, 1);
    EXPECT_EQ(wert(anmeldungen).toInt(), 1);
}

// The start work asks the outbox for the user's e-mail orders still to
// send and offers the outbox for them; none, no question.
TEST_F(ProgrammTest, OffeneVersandauftraegeMitDerStartarbeit)
{
    for (const int anzahl : {0, 2}) {
        SCOPED_TRACE(anzahl);
        TTestPostausgang post;
        post.anzahl = anzahl;
        Schnittstellen().setzen<IPostausgang>(post);
        m_boxen.clear();
        m_boxen.answer(mv::vcl::mrNo);
        ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
        zeigen();
        EXPECT_EQ(post.gefragt, QStringList{QStringLiteral("NAME")});
        if (anzahl == 0) {
            EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
        } else {
            ASSERT_EQ(m_boxen.count(), 1);
            EXPECT_EQ(m_boxen.texts().first(),
                      QStringLiteral("Sie haben noch offene E-Mail-Versandaufträge.\r\nAnzahl: 2\r\n\r\nMöchten Sie "
                                     "jetzt den Postausgang öffnen und\r\ndiese Versandaufträge anzeigen?"));
        }
        m_programm.reset();
        Schnittstellen().entfernen(QLatin1String(IPostausgang::Name));
    }
}

// The user who set the quick evaluation of open orders finds their overview
// running it when the main window shows; the others do not.
TEST_F(ProgrammTest, SchnellauswertungOffenerAuftraegeBeimZeigen)
{
    for (const char* einstellung : {"N", "J"}) {
        SCOPED_TRACE(einstellung);
        ausfuehren(QStringLiteral("update USERDATEN set AUSWERTUNG_OFFENE_AUFTRAEGE = '%1' where USERNAME = 'NAME'")
                       .arg(QLatin1String(einstellung)));
        TTestAuftragsuebersicht uebersicht;
        Schnittstellen().setzen<IAuftragsuebersicht>(uebersicht);
        ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
        zeigen();
        EXPECT_EQ(uebersicht.gezeigt, *einstellung == 'J' ? QList<bool>{true} : QList<bool>{});
        m_programm.reset();
        Schnittstellen().entfernen(QLatin1String(IAuftragsuebersicht::Name));
    }
}

// The activation that comes before the first paint leaves the letterhead
// pictures' folder to the start work; after it they lie in the report folder.
TEST_F(ProgrammTest, BriefkopfOrdnerMitDerStartarbeit)
{
    ausfuehren(QStringLiteral("update REPORTLAYOUT set KOPF_BEREICH_JPG_PFADNAME = 'alt', "
                              "FUSS_BEREICH_JPG_PFADNAME = 'alt'"));
    const QString kopf = QStringLiteral("select KOPF_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 1");
    const QString fuss = QStringLiteral("select FUSS_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 1");
    Formulare_Reporte_Registrieren(Formularregister());
    Schnittstellen_Reportlayout_Registrieren(Formularregister());
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    haupt()->show();
    ASSERT_TRUE(haupt()->Startarbeit_Offen());
    haupt()->FQuorFormActivate();
    EXPECT_EQ(wert(kopf).toString(), QStringLiteral("alt"));
    startarbeitAbwarten();
    ASSERT_FALSE(haupt()->Startarbeit_Offen());
    EXPECT_EQ(wert(kopf).toString(), Report_Verzeichnis + QStringLiteral("Briefkopf.jpg"));
    EXPECT_EQ(wert(fuss).toString(), Report_Verzeichnis + QStringLiteral("Brieffuss.jpg"));
    // a later activation checks at once
    ausfuehren(QStringLiteral("update REPORTLAYOUT set KOPF_BEREICH_JPG_PFADNAME = 'alt'"));
    haupt()->FQuorFormActivate();
    EXPECT_EQ(wert(kopf).toString(), Report_Verzeichnis + QStringLiteral("Briefkopf.jpg"));
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
}

// The EDI status display follows the user's setting, set with the start
// work after the first paint (its status timer runs on its own anyway).
TEST_F(ProgrammTest, EdiStatusMitDerStartarbeit)
{
    ausfuehren(QStringLiteral("update USERDATEN set EDI_VDA_STATUS_INFO_ANZEIGEN = 'J' where USERNAME = 'NAME'"));
    TTestEdi edi;
    Schnittstellen().setzen<IEdi>(edi);
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    haupt()->show();
    ASSERT_TRUE(haupt()->Startarbeit_Offen());
    EXPECT_TRUE(edi.angezeigt.isEmpty());
    startarbeitAbwarten();
    EXPECT_EQ(edi.angezeigt, QList<bool>{true});
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
}

// The measured start (MOLTREVO_QUIT_AFTER_START) ends by itself also when
// the start opened a window of its own (the task list of a user with open
// tasks): the main window would otherwise ask whether to end, and a start
// without anyone to answer never ends.
TEST_F(ProgrammTest, GemessenerStartEndetAuchMitOffenemFenster)
{
    qputenv("MOLTREVO_QUIT_AFTER_START", "1");
    // once the main window is up, a window opens beside it (as the task list would)
    QTimer fensterAuf;
    fensterAuf.setInterval(5);
    QObject::connect(&fensterAuf, &QTimer::timeout, [&] {
        TFHaupt* h = m_programm ? m_programm->Hauptfenster() : nullptr;
        if (!h || !h->isVisible())
            return;
        fensterAuf.stop();
        if (QAction* info = h->Menuepunkt(QStringLiteral("Info1")))
            info->trigger();
        EXPECT_EQ(h->mdiChildren().size(), 1);
    });
    fensterAuf.start();
    // a start that does not end is stopped, and fails below
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::quit(); });
    notbremse.start(20000);
    m_programm = std::make_unique<TProgramm>();
    const int code = m_programm->Ausfuehren({QStringLiteral("/Uname"), QStringLiteral("/Ppw"),
                                             QStringLiteral("/INI") + m_ini, m_mutex});
    qunsetenv("MOLTREVO_QUIT_AFTER_START");
    EXPECT_TRUE(notbremse.isActive()) << "the start did not end by itself";
    EXPECT_FALSE(fensterAuf.isActive());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFInfo")), nullptr);
}

// A close before the first paint does the start work first: the login is
// recorded before the logout.
TEST_F(ProgrammTest, SchliessenVorDemErstenBildHoltDieStartarbeitNach)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    haupt()->show();
    ASSERT_TRUE(haupt()->Startarbeit_Offen());
    EXPECT_TRUE(haupt()->close());
    EXPECT_EQ(wert(QStringLiteral("select list(trim(ART)) from (select ART from ANMELDEPROTOKOLL "
                                  "where USERNAME = 'NAME' order by NUMMER)")).toString(),
              QStringLiteral("Anmeldung,Abmeldung"));
    EXPECT_GE(wert(QStringLiteral("select count(*) from COMPUTERINFO where USERNAME_MV = 'NAME'")).toInt(), 1);
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
}

// The attachments of the database other than the one asking, per login
// (MON$ shows every attachment of the embedded engine in this process).
static QMap<QString, int> fremdeVerbindungen(const std::function<QVariant(const QString&)>& wert)
{
    QMap<QString, int> n;
    for (const char* user : {"NAME", "SYSDBA"})
        n[QString::fromLatin1(user)] =
            wert(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                "and MON$ATTACHMENT_ID <> current_connection and trim(MON$USER) = '%1'")
                     .arg(QString::fromLatin1(user)))
                .toInt();
    return n;
}

// Once the grants were checked for the schema as it stands, a start with /U
// and /P attaches once, under the user's own login, and reads everything it
// needs through that attachment; the first start after a change of the
// schema grants as the administrator.
TEST_F(ProgrammTest, EinStartEineVerbindung)
{
    auto verbindungen = [this] { return fremdeVerbindungen([this](const QString& sql) { return wert(sql); }); };
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    EXPECT_EQ(haupt()->Verbunden_Als, QString());
    zeigen();
    EXPECT_TRUE(haupt()->close());
    m_programm.reset();

    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    EXPECT_EQ(haupt()->Verbunden_Als, QStringLiteral("NAME"));
    EXPECT_TRUE(haupt()->Angemeldet);
    EXPECT_EQ(Anmeldename, QStringLiteral("NAME"));
    // no administrator's attachment waiting for the first paint
    const QMap<QString, int> erwartet{{QStringLiteral("NAME"), 1}, {QStringLiteral("SYSDBA"), 0}};
    EXPECT_EQ(verbindungen(), erwartet);
    zeigen();
    EXPECT_EQ(verbindungen(), erwartet);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where USERNAME = 'NAME' and ART = 'Anmeldung'"))
                  .toInt(),
              2);
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(haupt()->close());
}

// A wrong password on the command line: the dialog and what follows run on
// the administrator's attachment; none remains under the login named.
TEST_F(ProgrammTest, FalschesPasswortOhneVerbindungDesAnwenders)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_TRUE(haupt()->close());
    m_programm.reset();

    auto anwender = [this] {
        return fremdeVerbindungen([this](const QString& sql) { return wert(sql); }).value(QStringLiteral("NAME"));
    };
    struct Fall {
        const char* name;
        const char* dialogPasswort;  // nullptr: cancelled
        TProgramm::Ergebnis ergebnis;
        int verbindungenDanach;
    };
    const Fall faelle[] = {
        {"abgebrochen", nullptr, TProgramm::Ergebnis::OhneAnmeldung, 0},
        {"im Dialog richtig", "pw", TProgramm::Ergebnis::Laeuft, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int imDialog = -1;
        Form::setModalDriver([&](Form& form) {
            auto& d = dynamic_cast<TFrmApplicationGuardPWDlg&>(form);
            imDialog = anwender();
            if (!f.dialogPasswort) {
                d.btAbbruch->click();
                return;
            }
            d.ComboBox->setCurrentIndex(d.ComboBox->findText(QStringLiteral("NAME")));
            d.edPasswort->setText(QString::fromLatin1(f.dialogPasswort));
            d.btOk->click();
        });
        EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Pfalsch")}), f.ergebnis);
        EXPECT_EQ(imDialog, 0);
        EXPECT_EQ(anwender(), f.verbindungenDanach);
        EXPECT_EQ(haupt()->Verbunden_Als, QString());
        m_programm.reset();
        EXPECT_EQ(anwender(), 0);
    }
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
}

// The first start on a schema makes sure each login may work on every
// table, also one made by hand; a privilege taken away later comes back
// with the next change of the schema (a row of UPDATEPROTOKOLL, as every
// build, upgrade and demo data write), not on every start.
TEST_F(ProgrammTest, RechteGeltenFuerJedeAnmeldung)
{
    ausfuehren(QStringLiteral("create table EIGENE_T (A integer)"));
    auto alsName = [this](const QString& sql) {
        mv::db::Database db;
        db.setDatabaseName(m_pfad);
        db.setParams({QStringLiteral("user_name=NAME"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        try {
            t.start();
            s.setSql(sql);
            s.execQuery();
            s.close();
            t.commit();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    m_programm.reset();
    for (const char* sql : {"insert into EIGENE_T values (1)", "select count(*) from USERDATEN",
                            "delete from EIGENE_T"})
        EXPECT_EQ(alsName(QString::fromLatin1(sql)), QString()) << sql;
    ausfuehren(QStringLiteral("revoke delete on EIGENE_T from PUBLIC"));
    EXPECT_NE(alsName(QStringLiteral("delete from EIGENE_T")), QString());
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    m_programm.reset();
    EXPECT_NE(alsName(QStringLiteral("delete from EIGENE_T")), QString());
    ausfuehren(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) "
                              "select max(TAETIGKEITNR), max(TAETIGKEITNR), 'Datenbank aktualisiert' from UPDATEPROTOKOLL"));
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    EXPECT_EQ(alsName(QStringLiteral("delete from EIGENE_T")), QString());
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
}

#include "programm_test.moc"

// On a Firebird server (MV_TEST_SERVER, set by the test script): the login
// creates the user's database login and the connection then runs under it.
class ProgrammServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_server.configured())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        ASSERT_TRUE(m_server.copyTemplate());
        m_user = QStringLiteral("MVH%1").arg(getpid());
        const QString text = _AppGuard_Text(
            {_AppGuard_Zeile(QStringLiteral("U"), {QStringLiteral("1"), QStringLiteral("Server Anwender"),
                                                   _Kennwort_Hash(QStringLiteral("pw")), QStringLiteral("1"),
                                                   QStringLiteral("0"), QStringLiteral("0"), QString(), m_user}),
             _AppGuard_Zeile(QStringLiteral("G"), {QStringLiteral("1"), QStringLiteral("Verwaltung"), QStringLiteral("1")})});
        admin(QStringLiteral("update APPLICATIONGUARD set APPGUARDDATA = :T where NUMMER = 1"), text);
        admin(QStringLiteral("update SYSTEM set INTERNKDNR = 10001"));
        admin(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME, AUFGABENTIMER) values (1, :T, 0)"), m_user);
        m_ordner = mv::testing::testWorkDir() + QStringLiteral("/server-%1").arg(getpid());
        QDir().mkpath(m_ordner + QStringLiteral("/mutex"));
        mv::win::NamedMutex::setFolder(m_ordner + QStringLiteral("/mutex"));
        m_ini = m_ordner + QStringLiteral("/Haupt.ini");
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        s << "[Haupt]\r\nDatabase=" << m_server.name() << "\r\nKdNr=10001\r\nPassword="
          << _Passwort_Verschluesseln(m_server.password(), _Schluessel_Aus_KdNr(10001))
          << "\r\nIBUser-Automatic=Ja\r\n[NEWSFLASH]\r\nAKTIV=N\r\n";
        f.close();
        Form::setModalDriver([](Form& f) {
            if (auto* w = dynamic_cast<TFFehler*>(&f))
                ADD_FAILURE() << "Problemmeldung: " << qPrintable(w->Fehler) << " / " << qPrintable(w->Meldung);
            f.close();
        });
    }
    void TearDown() override
    {
        if (!m_server.configured())
            return;
        Form::setModalDriver(nullptr);
        m_programm.reset();
        Formularregister().leeren();
        mv::win::NamedMutex::setFolder(QString());
        try {
            admin(QStringLiteral("drop user ") + m_user);
        } catch (const std::exception&) {
        }
        try {
            m_server.connect()->dropDatabase();
        } catch (const std::exception&) {
        }
    }
    QVariant admin(const QString& sql, const QVariant& wert = QVariant())
    {
        const auto db = m_server.connect();
        mv::db::Transaction t;
        t.setDefaultDatabase(db.get());
        mv::db::Statement s(db.get(), &t);
        t.start();
        s.setSql(sql);
        if (wert.isValid())
            s.paramByName(QStringLiteral("T")).setValue(wert);
        s.execQuery();
        QVariant v;
        if (s.fieldCount() > 0 && !s.eof())
            v = s.field(0).value();
        s.close();
        t.commit();
        return v;
    }

    mv::testing::ServerDatabase m_server{QStringLiteral("haupt")};
    QString m_user, m_ordner, m_ini;
    std::unique_ptr<TProgramm> m_programm;
    mv::vcl::ScriptedMessages m_boxen;
};

TEST_F(ProgrammServerTest, VerbindungUnterDemLoginDesAnwenders)
{
    m_programm = std::make_unique<TProgramm>();
    ASSERT_EQ(m_programm->Starten({QStringLiteral("/INI") + m_ini, QStringLiteral("/U") + m_user,
                                   QStringLiteral("/Ppw"), QStringLiteral("/MUTEXSERVER%1").arg(getpid())}),
              TProgramm::Ergebnis::Laeuft)
        << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
    TFHaupt* h = m_programm->Hauptfenster();
    mv::db::Transaction t;
    t.setDefaultDatabase(h->IBDatabase);
    mv::db::Statement s(h->IBDatabase, &t);
    t.start();
    s.setSql(QStringLiteral("select trim(current_user) from rdb$database"));
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), m_user);
    s.close();
    t.commit();
    h->show();
    QElapsedTimer uhr;
    uhr.start();
    do
        mv::vcl::processMessages();
    while (h->Startarbeit_Offen() && uhr.elapsed() < 10000);
    EXPECT_EQ(admin(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where USERNAME = :T and ART = 'Anmeldung'"),
                    m_user).toInt(),
              1);
    EXPECT_GE(admin(QStringLiteral("select count(*) from COMPUTERINFO where USERNAME_MV = :T"), m_user).toInt(), 1);
    EXPECT_TRUE(h->close());
}

// On the server: a start with /U and /P attaches under the user's login
// only; with a wrong password the server holds no attachment of that login
// while the dialog asks, nor after it was cancelled.
TEST_F(ProgrammServerTest, FalschesPasswortOhneVerbindungDesAnwenders)
{
    const auto starten = [this](const QString& passwort) {
        m_programm = std::make_unique<TProgramm>();
        return m_programm->Starten({QStringLiteral("/INI") + m_ini, QStringLiteral("/U") + m_user,
                                    QStringLiteral("/P") + passwort, QStringLiteral("/MUTEXSERVER%1").arg(getpid())});
    };
    const auto verbindungen = [this](const QString& user) {
        return admin(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                    "and MON$ATTACHMENT_ID <> current_connection and trim(MON$USER) = :T"),
                     user)
            .toInt();
    };
    // the first start makes the user's database login and checks the grants
    ASSERT_EQ(starten(QStringLiteral("pw")), TProgramm::Ergebnis::Laeuft)
        << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
    m_programm.reset();
    ASSERT_EQ(verbindungen(m_user), 0);

    ASSERT_EQ(starten(QStringLiteral("pw")), TProgramm::Ergebnis::Laeuft)
        << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
    EXPECT_EQ(m_programm->Hauptfenster()->Verbunden_Als, m_user);
    EXPECT_EQ(verbindungen(m_user), 1);
    EXPECT_EQ(verbindungen(m_server.user().toUpper()), 0);
    m_programm.reset();

    int imDialog = -1;
    Form::setModalDriver([&](Form& f) {
        imDialog = verbindungen(m_user);
        dynamic_cast<TFrmApplicationGuardPWDlg&>(f).btAbbruch->click();
    });
    EXPECT_EQ(starten(QStringLiteral("falsch")), TProgramm::Ergebnis::OhneAnmeldung);
    EXPECT_EQ(imDialog, 0);
    EXPECT_EQ(verbindungen(m_user), 0);
    m_programm.reset();
    EXPECT_EQ(verbindungen(m_user), 0);
    EXPECT_EQ(m_boxen.count(), 0) << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
}
