// The main program from its command line to its end, offscreen, against a
// copy of the test database: silent login, single instance, three wrong
// passwords, the login and workstation records, the user's own database
// login, database events by polling, the close question, the problem report
// from the menu, the double-login check, service notices and the menu's
// entries of windows that no subsystem offers yet.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <unistd.h>

#include "admin/rights/kennwort.h"
#include "components/infopanel/infopanel.h"
#include "admin/rights/pwdlg.h"
#include "admin/rights/rechtetext.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/main/fehler.h"
#include "core/main/formularregister.h"
#include "core/main/haupt.h"
#include "core/main/programm.h"
#include "core/util/passwort.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "platform/win/namedmutex.h"
#include "schema/testing/testdatabase.h"

using mv::vcl::Form;

namespace {

// the events module's one routine the main window calls
class TTestEreignisse : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Q_INVOKABLE lets it be called by name through the meta-object, so the spelling has to stay
    // exactly as the caller uses it.
    Q_INVOKABLE int _Check_Ereignis_Interbase()
    {
        ++aufrufe;
        return 1;
    }
    // Static because the test registers just the type and holds no instance; SetUp sets it back to
    // 0.
    static inline int aufrufe = 0;
};

// an event-protocol window that counts its reloads
class TFTestEreigProtokoll : public Form {
    Q_OBJECT
public:
    // An MDI child, so that it opens inside the main window like a business window. One case also
    // registers this class under another name.
    explicit TFTestEreigProtokoll(QWidget* owner) : Form(owner) { setFormStyle(mv::vcl::FormStyle::MdiChild); }
    Q_INVOKABLE void _Neu_Laden() { ++neuGeladen; }
    static inline int neuGeladen = 0;
};

// the task module's count
class TTestAufgaben : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Keeps the first two arguments for the assertions and answers with the list the test has set;
    // the third argument is ignored.
    Q_INVOKABLE QVariantList _Aufgaben_Summen(const QString& user, const QString& bisUnerledigt, const QString&)
    {
        letzterUser = user;
        letzteGrenze = bisUnerledigt;
        return summen;
    }
    // Read by position: in the status bar case the second number ends up in "Neu:" and the third
    // in "Unerledigt:".
    static inline QVariantList summen;
    static inline QString letzterUser, letzteGrenze;
};

// Each test gets its own copy of the database, an ini file pointing to it and one user who can log
// in. starten() runs the program with these, while ausfuehren() and wert() look at the database
// from outside over connections of their own.
class ProgrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfad = mv::testing::copyOfTemplate();
        m_ordner = mv::testing::testWorkDir() + QStringLiteral("/programm-%1").arg(getpid());
        QDir(m_ordner).removeRecursively();
        QDir().mkpath(m_ordner + QStringLiteral("/mutex"));
        // Mutexes in a folder of this process do not meet those of an installed program or of test
        // processes running alongside.
        mv::win::NamedMutex::setFolder(m_ordner + QStringLiteral("/mutex"));
        // Kept as a complete parameter: the switch "/MUTEX" followed by the name, "T" and the pid.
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
        // INTERNKDNR agrees with the KdNr that iniSchreiben() puts into the ini file.
        ausfuehren(QStringLiteral("update SYSTEM set INTERNKDNR = 10001, NAME = 'Testfirma'"));
        ausfuehren(QStringLiteral("insert into USERDATEN (NUMMER, APPGUARDNUMMER, NAME, USERNAME, AUFGABENTIMER) "
                                  "values (1, 1, 'Norbert Name', 'NAME', 0)"));
        // The counters are static and would carry over from the test before.
        TTestEreignisse::aufrufe = 0;
        TFTestEreigProtokoll::neuGeladen = 0;
        // a problem report nobody expected fails the test
        Form::setModalDriver([](Form& f) {
            // Recording the failure does not leave the lambda, so the form is still closed below
            // and the modal call can return.
            if (auto* w = dynamic_cast<TFFehler*>(&f))
                ADD_FAILURE() << "Problemmeldung: " << qPrintable(w->Routine) << ": " << qPrintable(w->Fehler)
                              << " / " << qPrintable(w->Fehlertext) << " / " << qPrintable(w->Meldung);
            f.close();
        });
    }
    void TearDown() override
    {
        // A test may have installed a driver that refers to locals of its body, which no longer
        // exist here.
        Form::setModalDriver(nullptr);
        // The program ends first, while the registered forms and modules still exist and before
        // the database file it is connected to is removed.
        m_programm.reset();
        Formularregister().leeren();
        mv::win::NamedMutex::setFolder(QString());
        mv::testing::removeDatabaseFile(m_pfad);
    }

    // Also called from within a test to replace the file, for example with the path of a database
    // that does not exist.
    void iniSchreiben(const QString& datenbank, const QString& zusatz = QString())
    {
        m_ini = m_ordner + QStringLiteral("/Haupt.ini");
        QFile f(m_ini);
        // In a helper function a failed ASSERT returns from the helper alone; the caller carries
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Declared after the file, so the stream is destroyed first and writes out its buffer
        // while the file is still open.
        QTextStream s(&f);
        // The password is encrypted with a key derived from 10001, the same number as in KdNr; the
        // two have to be changed together.
        s << "[Haupt]\r\nDatabase=" << datenbank << "\r\nKdNr=10001\r\nPassword="
          << _Passwort_Verschluesseln(QStringLiteral("masterkey"), _Schluessel_Aus_KdNr(10001))
          << "\r\nUserpfad=" << m_ordner << "/User/\r\nServiceTimer-Minuten=5\r\n" << zusatz
          << "\r\n[NEWSFLASH]\r\nAKTIV=N\r\n";
    }

    // a statement against the test database outside the program
    void ausfuehren(const QString& sql, const QVariant& wert = QVariant())
    {
        // A connection for each call: it sees what the program has committed, not what it still
        // holds in an open transaction.
        mv::db::Database db;
        db.setDatabaseName(m_pfad);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(sql);
        // An invalid QVariant means that the statement has no parameter; a statement with :T needs
        // a value.
        if (wert.isValid())
            s.paramByName(QStringLiteral("T")).setValue(wert);
        s.execQuery();
        s.close();
        // Without the commit neither the program nor a later wert() would see the change.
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
        // The first field of the first row, or an invalid QVariant when there is none. It is
        // copied out before the statement is closed.
        QVariant v = s.eof() ? QVariant() : s.field(0).value();
        s.close();
        t.commit();
        return v;
    }

    TProgramm::Ergebnis starten(QStringList parameter)
    {
        // Ini file and mutex are appended behind the test's own parameters; both members may be
        // changed before the call.
        parameter << QStringLiteral("/INI") + m_ini << m_mutex;
        // On a second call in the same test the new object is constructed while the old one still
        // exists. The assignment then destroys the old one, before Starten() runs.
        m_programm = std::make_unique<TProgramm>();
        return m_programm->Starten(parameter);
    }
    // Usable after starten() alone, and null when the program found no database.
    TFHaupt* haupt() { return m_programm->Hauptfenster(); }
    // the main window shown, its deferred start work done
    void zeigen()
    {
        haupt()->show();
        mv::vcl::processMessages();
    }

    // m_ini is a bare path that starten() puts behind "/INI", whereas m_mutex already contains its
    // switch.
    QString m_pfad, m_ordner, m_ini, m_mutex;
    std::unique_ptr<TProgramm> m_programm;
    mv::vcl::ScriptedMessages m_boxen;
};

} // namespace

TEST_F(ProgrammTest, StilleAnmeldungUndStartwerte)
{
    // Both values are upper-cased on reading: "name" arrives as NAME and "pw" as PW. A fatal
    // check, because haupt() is dereferenced from here on.
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    EXPECT_EQ(Anmeldename, QStringLiteral("NAME"));
    EXPECT_TRUE(haupt()->Angemeldet);
    EXPECT_EQ(haupt()->lStatusUser->text(), QStringLiteral(" User: NAME"));
    // the work folder lies below the installation's user folder
    EXPECT_EQ(haupt()->lUserWorkDir->text(), QStringLiteral(" User-Dir.: ") + m_ordner + QStringLiteral("/User/NAME/"));
    // no secret in the status bar
    for (QLabel* l : haupt()->StatusBar1->findChildren<QLabel*>()) {
        // The database password from the ini file must not show up in any label; the next line
        // looks for the user's password in its upper-cased form.
        EXPECT_FALSE(l->text().contains(QStringLiteral("masterkey"))) << qPrintable(l->objectName());
        EXPECT_FALSE(l->text().contains(QStringLiteral("PW"))) << qPrintable(l->objectName());
    }
    // the connection runs under the user's own login
    mv::db::Transaction t;
    // Asks over the program's own connection. wert() would not do here, since it logs in as SYSDBA
    // and would report that name.
    t.setDefaultDatabase(haupt()->IBDatabase);
    mv::db::Statement s(haupt()->IBDatabase, &t);
    t.start();
    s.setSql(QStringLiteral("select trim(current_user) from rdb$database"));
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), QStringLiteral("NAME"));
    // Ends the test's transaction on the program's connection before the main window goes on
    // working with it.
    s.close();
    t.commit();

    zeigen();
    // Read after zeigen(), because the login record belongs to the work done once the main window
    // is shown.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where USERNAME = 'NAME' and ART = 'Anmeldung'"))
                  .toInt(),
              1);
    EXPECT_GE(wert(QStringLiteral("select count(*) from COMPUTERINFO where USERNAME_MV = 'NAME'")).toInt(), 1);
    // If a message box did come, its text appears in the failure output.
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
    // Skips the six characters of "/MUTEX", which leaves the name the program will ask for.
    mv::win::NamedMutex erster(m_mutex.mid(6));
    ASSERT_TRUE(erster.isOwned());
    // The mutex is held by this test, so the start is refused although name and password are
    // right.
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::BereitsGestartet);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Moltrevo wurde bereits gestartet!"));
    EXPECT_EQ(m_boxen.last().type, mv::vcl::MsgType::Error);
    // The refusal comes before the data global is set up.
    EXPECT_EQ(_dataGlobal, nullptr);
    // another name runs
    m_mutex += QStringLiteral("B");
    // "erster" is still held, so a name with just one more letter counts as a different one.
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
}

TEST_F(ProgrammTest, DreiFalschePasswoerter)
{
    int dialoge = 0;
    // Plays a user who enters a wrong password each time the login dialog opens, and counts the
    // dialogs.
    Form::setModalDriver([&](Form& f) {
        auto* d = dynamic_cast<TFrmApplicationGuardPWDlg*>(&f);
        ASSERT_NE(d, nullptr) << qPrintable(f.className());
        ++dialoge;
        // Selected by its text, so the case does not depend on the order of the user list.
        d->ComboBox->setCurrentIndex(d->ComboBox->findText(QStringLiteral("NAME")));
        d->edPasswort->setText(QStringLiteral("falsch"));
        d->btOk->click();
    });
    // a failing silent login falls back to the dialog without counting
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Pfalsch")}), TProgramm::Ergebnis::OhneAnmeldung);
    // The silent attempt with "falsch" opens no dialog. If it counted as the first try, this would
    // be 2.
    EXPECT_EQ(dialoge, 3);
    // A single box for all three tries: the first two wrong entries bring no message of their own
    // here.
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text,
              QStringLiteral("Sie haben 3 mal ein falsches Passwort eingegeben.\r\nDas Programm wird beendet."));
    // The main window exists even without a login, which is why it can be shown and asked below.
    EXPECT_FALSE(haupt()->Angemeldet);
    // without a login the main window closes itself and writes nothing
    zeigen();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANMELDEPROTOKOLL")).toInt(), 0);
}

TEST_F(ProgrammTest, AbgebrochenerDialogOhneMeldung)
{
    // The start without /U and /P goes to the dialog, and its cancel button is pressed at once.
    Form::setModalDriver([](Form& f) { dynamic_cast<TFrmApplicationGuardPWDlg&>(f).btAbbruch->click(); });
    // The same result as after three wrong passwords; the two endings differ in the message box
    // alone.
    EXPECT_EQ(starten({}), TProgramm::Ergebnis::OhneAnmeldung);
    EXPECT_EQ(m_boxen.count(), 0);
}

TEST_F(ProgrammTest, EreignisNachrichtenWerdenVerteiltUndGeloescht)
{
    iniSchreiben(m_pfad);
    // TIMEREVENT is in seconds: 5 gives the interval of 5000 milliseconds checked below.
    ausfuehren(QStringLiteral("update SYSTEM set TIMEREVENT = 5"));
    // Registered before the start so that the program finds both when it looks them up by name.
    Formularregister().modulRegistrieren<TTestEreignisse>(QStringLiteral("T_dataEreig"));
    Formularregister().registrieren<TFTestEreigProtokoll>(QStringLiteral("TFEreigProtokoll"));
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_TRUE(haupt()->EventTimer->isActive());
    EXPECT_EQ(haupt()->EventTimer->interval(), 5000);
    // an open event-protocol window
    haupt()->Menuepunkt(QStringLiteral("mnu_Ereignis_Protokoll"))->trigger();
    // Set by hand, because the test's window does not report itself as open the way the program
    // expects.
    _dataGlobal->Ereignisprotokoll_Fenster_Anzahl = 1;
    // Three rows for three outcomes: one for this user, which calls the events module, one with a
    // blank user, which reloads the protocol window, and one for somebody else.
    ausfuehren(QStringLiteral("insert into EVENT_NACHRICHTEN (USERNAME, EVENT) values ('NAME', 'NAME')"));
    ausfuehren(QStringLiteral("insert into EVENT_NACHRICHTEN (USERNAME, EVENT) values (' ', 'Ereignis-Protokoll')"));
    ausfuehren(QStringLiteral("insert into EVENT_NACHRICHTEN (USERNAME, EVENT) values ('ANDERER', 'ANDERER')"));
    // Calls the timer's handler directly instead of waiting five seconds.
    haupt()->EventTimerTimer();
    EXPECT_EQ(TTestEreignisse::aufrufe, 1);
    EXPECT_EQ(TFTestEreigProtokoll::neuGeladen, 1);
    // Both rows handled here are deleted; the one for ANDERER stays for that user's own program.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from EVENT_NACHRICHTEN")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select USERNAME from EVENT_NACHRICHTEN")).toString(), QStringLiteral("ANDERER"));
    // Put back by hand, since no window was really counted.
    _dataGlobal->Ereignisprotokoll_Fenster_Anzahl = 0;
}

TEST_F(ProgrammTest, SchliessenMitOffenemFensterFragt)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    QAction* info = haupt()->Menuepunkt(QStringLiteral("Info1"));
    ASSERT_TRUE(info->isEnabled());
    info->trigger();
    // This one open window is what makes close() ask; without one it closes silently.
    ASSERT_EQ(haupt()->mdiChildren().size(), 1);
    EXPECT_EQ(haupt()->mdiChildren().first()->className(), QStringLiteral("TFInfo"));

    // The answer has to be queued before close(), which shows the question while it runs.
    m_boxen.answer(mv::vcl::mrNo);
    // "No" refuses the close, and the open window stays as well.
    EXPECT_FALSE(haupt()->close());
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Wollen Sie das Hauptprogramm wirklich beenden?"));
    EXPECT_EQ(m_boxen.last().buttons, mv::vcl::mbYesNo);
    EXPECT_EQ(haupt()->mdiChildren().size(), 1);

    m_boxen.answer(mv::vcl::mrYes);
    EXPECT_TRUE(haupt()->close());
    // Lets pending events run first, so that the closed window is gone when the register is asked
    // for it.
    mv::vcl::processMessages();
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFInfo")), nullptr);
}

TEST_F(ProgrammTest, MenueUndFehlermeldung)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    // a window no subsystem offers yet
    QAction* rechnung = haupt()->Menuepunkt(QStringLiteral("Rechnung1"));
    ASSERT_NE(rechnung, nullptr);
    // No form is registered for this entry, so it stays visible but disabled, with the reason in
    // its tooltip.
    EXPECT_FALSE(rechnung->isEnabled());
    EXPECT_EQ(rechnung->toolTip(), QStringLiteral("noch nicht verfügbar"));
    EXPECT_TRUE(haupt()->Menuepunkt(QStringLiteral("mnuWillkommen"))->isEnabled());
    // the administration area waits for the administrator mode
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("mnuAdminbereich"))->isEnabled());
    // Unlike "Rechnung1", this entry and the next are hidden, not just disabled.
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("MM_BatchlaufAbschlussbuchung"))->isVisible());
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("mnuKontakte"))->isVisible());

    // the problem report from the menu writes its log row
    Form::setModalDriver([](Form& f) { dynamic_cast<TFFehler&>(f).btnSchliessen->click(); });
    haupt()->Menuepunkt(QStringLiteral("mnuFehlerMelden"))->trigger();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from FEHLERPROTOKOLL where DROUTINE = 'mnuFehlerMeldenClick'")).toInt(),
              1);
    // Needs no where clause as long as the report above is the single row in the log.
    EXPECT_EQ(wert(QStringLiteral("select DCURRENTUSER from FEHLERPROTOKOLL")).toString(), QStringLiteral("NAME"));
}

TEST_F(ProgrammTest, DoppelteAnmeldungWirdProtokolliert)
{
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    // this run's identity was written at the login
    EXPECT_EQ(wert(QStringLiteral("select EINGELOGGT_IP from USERDATEN where USERNAME = 'NAME'")).toString().trimmed(),
              Arbeitsplatz_Kennung);
    // The stored identity equals this run's, so there is no double login and the answer is true.
    EXPECT_TRUE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("P")));
    // Acts as a later login of the same user at another workstation, which overwrites the stored
    // identity.
    ausfuehren(QStringLiteral("update USERDATEN set EINGELOGGT_IP = 'WS9 01.01.26 08:00:00' where USERNAME = 'NAME'"));
    EXPECT_FALSE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("P")));
    // The second check finds the same foreign identity and again answers false, but the count
    // below shows that it is logged once.
    EXPECT_FALSE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("P")));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from FEHLERPROTOKOLL where DROUTINE = 'Doppelte Anmeldung'")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select DFEHLERTEXT from FEHLERPROTOKOLL")).toString(),
              QStringLiteral("neu: ") + Arbeitsplatz_Kennung + QStringLiteral(" / bisher: WS9 01.01.26 08:00:00"));
    // with "HM" the notice comes and the menu is locked, all but "beenden"
    Form::setModalDriver([](Form& f) { f.close(); });
    EXPECT_FALSE(haupt()->_Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, QStringLiteral("HM")));
    EXPECT_FALSE(haupt()->Menuepunkt(QStringLiteral("Stammdaten1"))->isEnabled());
    // The way out stays open, so a locked user can still end the program.
    EXPECT_TRUE(haupt()->Menuepunkt(QStringLiteral("mnuBeenden"))->isEnabled());
}

TEST_F(ProgrammTest, ServicehinweisBeimStart)
{
    // The period is relative to current_date, from yesterday to tomorrow, so the notice is due
    // whenever the test runs, even across midnight.
    ausfuehren(QStringLiteral("insert into USERSERVICEHINWEISE (TYP, ZEITRAUMVON, ZEITRAUMBIS, ZEIT_PROGSTART, "
                              "USER_GRUPPE, USER_ABBRUCHERLAUBEN, HINWEISTEXT) values ('Hinweis', current_date - 1, "
                              "current_date + 1, 'J', '<ALLE>', 'J', 'Heute um 16 Uhr wird gesichert.')"));
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_TRUE(haupt()->Service_Hinweis_Offen);
    Form* hinweis = nullptr;
    // The notice is not modal and start returns no pointer to it, so it is looked up by its
    // caption among the open forms.
    for (Form* f : mv::vcl::Screen::instance().forms())
        if (f->caption() == QStringLiteral("Service-Hinweis für Benutzer"))
            hinweis = f;
    ASSERT_NE(hinweis, nullptr);
    // Found by its object name; a renamed check box would fail at the next check and not crash.
    auto* cb = hinweis->findChild<QCheckBox*>(QStringLiteral("cbMeldungNichtMehr"));
    ASSERT_NE(cb, nullptr);
    EXPECT_TRUE(cb->isEnabled());
    // Ticked before closing, because closing is when the choice is taken over into Service_Liste.
    cb->setChecked(true);
    hinweis->close();
    mv::vcl::processMessages();
    EXPECT_FALSE(haupt()->Service_Hinweis_Offen);
    EXPECT_TRUE(haupt()->Service_Liste.startsWith(QLatin1Char('#')));
    // suppressed until the next start
    haupt()->_Servicehinweise_Zeigen(QStringLiteral("ProgStart"));
    // The row is still valid in the database; what holds the notice back is the entry in
    // Service_Liste.
    EXPECT_FALSE(haupt()->Service_Hinweis_Offen);
}

TEST_F(ProgrammTest, OhneDatenbankEndetDasProgramm)
{
    // Replaces the file written by SetUp with one that names a missing database.
    iniSchreiben(m_ordner + QStringLiteral("/gibt-es-nicht.fdb"));
    // Closes every modal form, a problem report included, without recording a failure as the
    // fixture's driver would.
    Form::setModalDriver([](Form& f) { f.close(); });
    EXPECT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::OhneEinstellungen);
    EXPECT_EQ(_dataGlobal, nullptr);
    // Neither the data global nor a main window is left after this ending, so haupt() must not be
    // dereferenced here.
    EXPECT_EQ(haupt(), nullptr);
}

TEST_F(ProgrammTest, FensterDerKommandozeileBeiJederAktivierung)
{
    // The test form is given the class name it is registered under, which is also the name
    // instanzen() is asked for below.
    Formularregister().registrieren(QStringLiteral("TFAuftrag"), [](QWidget* owner) -> Form* {
        auto* f = mv::vcl::createForm<TFTestEreigProtokoll>(owner);
        f->setClassName(QStringLiteral("TFAuftrag"));
        return f;
    });
    // "/FENab" is read as the window code AB, which leads to TFAuftrag.
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw"), QStringLiteral("/FENab")}),
              TProgramm::Ergebnis::Laeuft);
    zeigen();
    // One or two windows may have opened by now, depending on how often the main window was
    // activated while being shown. The exact check below therefore counts from here.
    const int nachStart = int(Formularregister().instanzen(QStringLiteral("TFAuftrag")).size());
    EXPECT_GE(nachStart, 1);
    EXPECT_LE(nachStart, 2);
    // Activates by a direct call, which does not depend on the focus handling of the platform. One
    // call opens exactly one more window.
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
    // Three hours of run time against a limit of one: two hours over, enough for both the notice
    // and the menu lock.
    haupt()->Startzeit = QDateTime::currentDateTime().addSecs(-3 * 3600);
    // Set to ten minutes so that the change to five minutes, 300000 milliseconds, is visible after
    // the check.
    haupt()->ProgLaufzeitTimer->setInterval(600000);
    // Called directly instead of waiting for ProgLaufzeitTimer.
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

TEST_F(ProgrammTest, AufgabenImStatusbalken)
{
    // Set before the start, because the program already asks for the counts while it starts.
    TTestAufgaben::summen = {5, 1, 0, 2};
    Formularregister().modulRegistrieren<TTestAufgaben>(QStringLiteral("T_dataAufg"));
    ASSERT_EQ(starten({QStringLiteral("/Uname"), QStringLiteral("/Ppw")}), TProgramm::Ergebnis::Laeuft);
    zeigen();
    EXPECT_EQ(TTestAufgaben::letzterUser, QStringLiteral("NAME"));
    // The limit for open tasks is the end of a day, so tasks due during that day are included.
    EXPECT_TRUE(TTestAufgaben::letzteGrenze.endsWith(QStringLiteral(" 23:59:59")));
    // The second number of the list; being above zero it is shown in red, while the zero for
    // "Unerledigt" stays black.
    EXPECT_EQ(haupt()->lAufgNeu->text(), QStringLiteral("Neu:1"));
    EXPECT_TRUE(haupt()->lAufgNeu->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(haupt()->lAufgUnerledigt->text(), QStringLiteral("Unerledigt:0"));
    EXPECT_TRUE(haupt()->lAufgUnerledigt->styleSheet().contains(QStringLiteral("black")));
    // reminders due: the reminder blinks (the user's row makes it blink)
    EXPECT_TRUE(haupt()->AufgErinnernTimer->isActive());
    // The 5 in front stays: the first number alone must not keep the reminder blinking.
    TTestAufgaben::summen = {5, 0, 0, 0};
    haupt()->_Aufgaben_Pruefen();
    EXPECT_FALSE(haupt()->AufgErinnernTimer->isActive());
    EXPECT_FALSE(haupt()->ImgErinnerung->isVisible());
}

#include "programm_test.moc"

// On a Firebird server (MV_TEST_SERVER, set by the test script): the login
// creates the user's database login and the connection then runs under it.
class ProgrammServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty host marks the whole fixture as unused; TearDown checks it as well, since it
        // also runs after a skip.
        m_host = qEnvironmentVariable("MV_TEST_SERVER");
        if (m_host.isEmpty())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        m_admin = qEnvironmentVariable("MV_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
        m_adminPw = qEnvironmentVariable("MV_TEST_SERVER_PASSWORD");
        const QString dir = QStringLiteral("/tmp/moltrevo-server-tests");
        QDir().mkpath(dir);
        // The server opens the file under an account of its own, so folder and file need rights
        // for others too. Each hex digit is one of Qt's groups: owner, user, group and other.
        QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
        m_datei = dir + QStringLiteral("/haupt-%1.fdb").arg(getpid());
        // QFile::copy() does not overwrite: a file left under this name would make the copy below
        // fail.
        QFile::remove(m_datei);
        ASSERT_TRUE(QFile::copy(mv::testing::templateDatabase(), m_datei));
        QFile::setPermissions(m_datei, QFileDevice::Permissions(0x6666));
        // "host:path" makes the connection go through the server; the path is the one on the
        // server's side, so server and test have to share this folder.
        m_name = m_host + QLatin1Char(':') + m_datei;
        // Logins belong to the server, not to the database file, so the pid keeps parallel runs
        // apart. The name is in capitals because the program upper-cases /U.
        m_user = QStringLiteral("MVH%1").arg(getpid());
        const QString text = _AppGuard_Text(
            {_AppGuard_Zeile(QStringLiteral("U"), {QStringLiteral("1"), QStringLiteral("Server Anwender"),
                                                   _Kennwort_Hash(QStringLiteral("pw")), QStringLiteral("1"),
                                                   QStringLiteral("0"), QStringLiteral("0"), QString(), m_user}),
             _AppGuard_Zeile(QStringLiteral("G"), {QStringLiteral("1"), QStringLiteral("Verwaltung"), QStringLiteral("1")})});
        admin(QStringLiteral("update APPLICATIONGUARD set APPGUARDDATA = :T where NUMMER = 1"), text);
        admin(QStringLiteral("update SYSTEM set INTERNKDNR = 10001"));
        // Here :T carries the user name, so the row belongs to the login made up above.
        admin(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME, AUFGABENTIMER) values (1, :T, 0)"), m_user);
        m_ordner = mv::testing::testWorkDir() + QStringLiteral("/server-%1").arg(getpid());
        QDir().mkpath(m_ordner + QStringLiteral("/mutex"));
        mv::win::NamedMutex::setFolder(m_ordner + QStringLiteral("/mutex"));
        m_ini = m_ordner + QStringLiteral("/Haupt.ini");
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        // The password is the administrator's from the environment, encrypted with the key that
        // belongs to KdNr, as in the other fixture.
        s << "[Haupt]\r\nDatabase=" << m_name << "\r\nKdNr=10001\r\nPassword="
          << _Passwort_Verschluesseln(m_adminPw, _Schluessel_Aus_KdNr(10001))
          << "\r\nIBUser-Automatic=Ja\r\n[NEWSFLASH]\r\nAKTIV=N\r\n";
        // The stream still lives here; closing the device makes it write out its buffer, so the
        // ini file is complete before the program reads it.
        f.close();
        Form::setModalDriver([](Form& f) {
            if (auto* w = dynamic_cast<TFFehler*>(&f))
                ADD_FAILURE() << "Problemmeldung: " << qPrintable(w->Fehler) << " / " << qPrintable(w->Meldung);
            f.close();
        });
    }
    void TearDown() override
    {
        // After a skip nothing was set up, and the calls below would work on empty names.
        if (m_host.isEmpty())
            return;
        Form::setModalDriver(nullptr);
        // Ends the program's connection first, as the user and the database it works with are
        // dropped below.
        m_programm.reset();
        Formularregister().leeren();
        mv::win::NamedMutex::setFolder(QString());
        // The user does not exist if the test failed before the login. A block of its own lets the
        // database be dropped even then.
        try {
            admin(QStringLiteral("drop user ") + m_user);
        } catch (const std::exception&) {
        }
        try {
            mv::db::Database db;
            db.setDatabaseName(m_name);
            db.setParams({QStringLiteral("user_name=") + m_admin, QStringLiteral("password=") + m_adminPw});
            db.open();
            // Dropped over a connection, so the server removes the file it has been working on.
            db.dropDatabase();
        } catch (const std::exception&) {
        }
    }
    // Does the work of both ausfuehren() and wert() of the other fixture: it runs one statement as
    // administrator, commits, and returns the first field if there is one.
    QVariant admin(const QString& sql, const QVariant& wert = QVariant())
    {
        mv::db::Database db;
        db.setDatabaseName(m_name);
        db.setParams({QStringLiteral("user_name=") + m_admin, QStringLiteral("password=") + m_adminPw,
                      QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(sql);
        if (wert.isValid())
            s.paramByName(QStringLiteral("T")).setValue(wert);
        s.execQuery();
        QVariant v;
        // An update or insert returns no columns; the field count is tested first so that no field
        // is read there.
        if (s.fieldCount() > 0 && !s.eof())
            v = s.field(0).value();
        s.close();
        t.commit();
        return v;
    }

    QString m_host, m_admin, m_adminPw, m_datei, m_name, m_user, m_ordner, m_ini;
    std::unique_ptr<TProgramm> m_programm;
    mv::vcl::ScriptedMessages m_boxen;
};

TEST_F(ProgrammServerTest, VerbindungUnterDemLoginDesAnwenders)
{
    m_programm = std::make_unique<TProgramm>();
    // This fixture has no starten(), so the ini file and a mutex name of its own are passed here.
    // The box texts in the output tell why a start failed.
    ASSERT_EQ(m_programm->Starten({QStringLiteral("/INI") + m_ini, QStringLiteral("/U") + m_user,
                                   QStringLiteral("/Ppw"), QStringLiteral("/MUTEXSERVER%1").arg(getpid())}),
              TProgramm::Ergebnis::Laeuft)
        << qPrintable(m_boxen.texts().join(QLatin1Char('|')));
    TFHaupt* h = m_programm->Hauptfenster();
    mv::db::Transaction t;
    t.setDefaultDatabase(h->IBDatabase);
    // Runs on the program's connection; admin() would answer with the administrator's name.
    mv::db::Statement s(h->IBDatabase, &t);
    t.start();
    s.setSql(QStringLiteral("select trim(current_user) from rdb$database"));
    s.execQuery();
    // The database itself names the login: the connection no longer runs under the administrator
    // from the ini file.
    EXPECT_EQ(s.field(0).asString(), m_user);
    s.close();
    t.commit();
    h->show();
    mv::vcl::processMessages();
    // The records are read as administrator over a separate connection, so they must have been
    // committed.
    EXPECT_EQ(admin(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where USERNAME = :T and ART = 'Anmeldung'"),
                    m_user).toInt(),
              1);
    EXPECT_GE(admin(QStringLiteral("select count(*) from COMPUTERINFO where USERNAME_MV = :T"), m_user).toInt(), 1);
    // No business window is open, so the main window closes without a question.
    EXPECT_TRUE(h->close());
}
