// The login of the main program with the rights modules on a real
// database: silent login, the dialog with its three tries and cancel, the
// values set after the login, the reconnect under the user's own database
// login, the administrator mode from /ADMINP and the password change.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/login/anmeldung.h"
#include "admin/login/dataadmin.h"
#include "admin/rights/appguard.h"
#include "admin/rights/dataappguard.h"
#include "admin/rights/kennwort.h"
#include "admin/rights/pwdlg.h"
#include "admin/rights/rechtetext.h"
#include "admin/userdata/datauser.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "rechtetest.h"

using mv::vcl::Form;

namespace {

// Two users, one form, two groups and two rights records, each ended by CR LF. Anna's record
// carries group 3 (Verkauf), Bert's group 4 (Lager), and both R records carry group 3. Tests rely
// on these numbers, and one compares the stored text with this string exactly, so a change here
// must be followed there.
QString fixtur()
{
    return QStringLiteral("U~1~Anna Alt~") + Hash_Anna + QStringLiteral("~3~1~0~/home/anna~ANNA~\r\n")
           + QStringLiteral("U~2~Bert Bau~") + Hash_Geheim
           + QStringLiteral("~4~0~1~~Bert~\r\n"
                            "F~1~~TFAuftrag~\r\n"
                            "G~3~Verkauf~0~\r\n"
                            "G~4~Lager~1~\r\n"
                            "R~1~3~1~btnLoeschen~1~\r\n"
                            "R~2~3~1~btnDrucken~2~\r\n");
}

// One scripted answer to the login dialog. With ok = false the dialog is cancelled and name and
// password are ignored.
struct Versuch {
    QString name;
    QString passwort;
    bool ok = true;
};

// Sets up the rights text, the tables and the four modules around one TAnmeldung, already loaded,
// so a test can start with _Anmelden. Login dialogs are answered from a list by dialog(); the
// database, the recorded message boxes and the reports come from the base class.
class AnmeldungTest : public RechteDbTest {
protected:
    void SetUp() override
    {
        RechteDbTest::SetUp();
        // The text has to be stored before the transfer and the load further down, which both work
        // on the stored rights data.
        textSpeichern(fixtur());
        rechte = std::make_unique<TdataAppGuard>();
        ASSERT_TRUE(rechte->_UebertrageAppGuardDaten().ok());
        // Number 21 differs on purpose from Anna's number 1 in the rights text, so a test can tell
        // which of the two a value came from.
        ausfuehren(QStringLiteral("insert into userdaten (nummer, username, sprache_fremd_1, sprache_fremd_2) "
                                  "values (21, 'ANNA', 'EN', 'DE')"));
        guard = std::make_unique<TApplicationGuard>();
        guard->UseWindowsUserName = false;
        user = std::make_unique<T_dataUser>();
        admin = std::make_unique<T_dataAdmin>();
        // The label has no parent and is deleted by hand in TearDown; the action below belongs to
        // admin and goes with it.
        admin->lStatusAdmin = new QLabel;
        admin->mnuAdminbereich = new QAction(QStringLiteral("Adminbereich (im Admin-Modus)"), admin.get());
        anmeldung = std::make_unique<TAnmeldung>(guard.get(), rechte.get(), user.get(), admin.get());
        ASSERT_TRUE(anmeldung->_AppGuard_Daten_Laden());
        Programm_Verzeichnis = QStringLiteral("/opt/moltrevo/");
    }
    void TearDown() override
    {
        // The driver captures this fixture, so it must be gone before the fixture is.
        Form::setModalDriver(nullptr);
        // Reached through admin, hence deleted before admin is reset.
        delete admin->lStatusAdmin;
        // The modules go in reverse order of their creation, with the login first because it
        // refers to the other four.
        anmeldung.reset();
        admin.reset();
        user.reset();
        guard.reset();
        rechte.reset();
        // These globals outlast the fixture; a value left in them would reach the next test.
        Programm_Verzeichnis.clear();
        Aktueller_Anwendername.clear();
        Aktueller_Gruppenname.clear();
        RechteDbTest::TearDown();
    }
    // the dialog answers with these tries, one per showing
    void dialog(QList<Versuch> versuche)
    {
        m_versuche = std::move(versuche);
        m_dialoge = 0;
        // The driver stands in for the user: it runs for each form shown modally, counts the
        // showing and plays the next answer.
        Form::setModalDriver([this](Form& f) {
            // The cast to a reference throws std::bad_cast if a form other than the login dialog
            // is shown.
            auto& d = dynamic_cast<TFrmApplicationGuardPWDlg&>(f);
            ++m_dialoge;
            // A fatal assertion leaves only this lambda, not the test body, but the test is still
            // marked as failed.
            ASSERT_FALSE(m_versuche.isEmpty()) << "unexpected login dialog";
            const Versuch v = m_versuche.takeFirst();
            if (!v.ok) {
                d.btAbbruch->click();
                return;
            }
            d.ComboBox->setCurrentIndex(d.ComboBox->findText(v.name));
            d.edPasswort->setText(v.passwort);
            d.btOk->click();
        });
    }

    std::unique_ptr<TdataAppGuard> rechte;
    std::unique_ptr<TApplicationGuard> guard;
    std::unique_ptr<T_dataUser> user;
    std::unique_ptr<T_dataAdmin> admin;
    std::unique_ptr<TAnmeldung> anmeldung;
    QList<Versuch> m_versuche;
    int m_dialoge = 0;
};

const QString kDreiMal = QStringLiteral("Sie haben 3 mal ein falsches Passwort eingegeben.\r\nDas Programm wird beendet.");

} // namespace

TEST_F(AnmeldungTest, RightsTextThatCannotBeLoaded)
{
    // The added record of kind Z is all that separates this text from the one SetUp loads
    // successfully, so it alone causes the refusal.
    textSpeichern(fixtur() + QStringLiteral("Z~1~\r\n"));
    // A fresh guard and login are used because those of the fixture have already loaded the good
    // text.
    TApplicationGuard g;
    TAnmeldung a(&g, rechte.get(), user.get(), admin.get());
    EXPECT_FALSE(a._AppGuard_Daten_Laden());
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Application-Guard-Daten konnten nicht eingelesen werden!"));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Error);
}

TEST_F(AnmeldungTest, SilentLoginNeedsNoDialog)
{
    // With an empty list, showing the dialog even once fails the test.
    dialog({});
    // the command line upper-cases both values; neither case counts
    EXPECT_EQ(anmeldung->_Anmelden(QStringLiteral("BERT"), QStringLiteral("GEHEIM")), TAnmeldeErgebnis::Angemeldet);
    EXPECT_EQ(m_dialoge, 0);
    EXPECT_EQ(guard->User()->LoginName, QStringLiteral("Bert"));
    EXPECT_EQ(m_boxen->count(), 0);
    // the built-in administrator too
    EXPECT_EQ(anmeldung->_Anmelden(QStringLiteral("XXOWNER"), QStringLiteral("QUIBEZ")), TAnmeldeErgebnis::Angemeldet);
    // The second login runs on the same guard without a logout in between, so the user must have
    // changed from Bert to the administrator.
    EXPECT_TRUE(guard->User()->IsAdministrator);
}

TEST_F(AnmeldungTest, ThreeWrongPasswordsEndTheProgram)
{
    // The third try gives Anna's password for Bert, so a password that is valid for another user
    // still counts as wrong.
    dialog({{"ANNA", "x"}, {"ANNA", "y"}, {"Bert", "anna"}});
    // The silent attempt with its wrong password comes first and is not counted: four failures in
    // all, but three dialogs and a counter of 3.
    EXPECT_EQ(anmeldung->_Anmelden(QStringLiteral("ANNA"), QStringLiteral("FALSCH")),
              TAnmeldeErgebnis::DreiFehlversuche);
    EXPECT_EQ(m_dialoge, 3);
    EXPECT_EQ(anmeldung->Anmeldeversuche, 3);
    EXPECT_FALSE(guard->User()->LoggedIn);
    // A single box means that the first two failures pass without a message of their own.
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, kDreiMal);
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    EXPECT_EQ(m_boxen->last().buttons, int(mv::vcl::mbOK));
}

TEST_F(AnmeldungTest, TwoWrongPasswordsThenTheRightOne)
{
    // The failures are counted across users, one for ANNA and one for Bert, making 2. The last
    // entry also shows that the case of the password does not matter.
    dialog({{"ANNA", "x"}, {"Bert", "y"}, {"ANNA", "Anna"}});
    EXPECT_EQ(anmeldung->_Anmelden(QString(), QString()), TAnmeldeErgebnis::Angemeldet);
    EXPECT_EQ(anmeldung->Anmeldeversuche, 2);
    EXPECT_EQ(guard->User()->UserNr, 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(AnmeldungTest, CancelEndsWithoutAMessage)
{
    // Cancelling after two failures must give Abgebrochen, not DreiFehlversuche, since the cancel
    // itself is not a failure.
    dialog({{"ANNA", "x"}, {"ANNA", "y"}, {QString(), QString(), false}});
    EXPECT_EQ(anmeldung->_Anmelden(QString(), QString()), TAnmeldeErgebnis::Abgebrochen);
    EXPECT_FALSE(guard->User()->LoggedIn);
    EXPECT_EQ(m_boxen->count(), 0);
    // a new run counts from 0 again
    dialog({{"ANNA", "x"}, {"ANNA", "anna"}});
    // The earlier run left two failures behind. Without the reset, the wrong password here would
    // be the third and end the login; with it the counter stands at 1.
    EXPECT_EQ(anmeldung->_Anmelden(QString(), QString()), TAnmeldeErgebnis::Angemeldet);
    EXPECT_EQ(anmeldung->Anmeldeversuche, 1);
}

TEST_F(AnmeldungTest, AdministratorModeFromAdminP)
{
    ASSERT_EQ(anmeldung->_Anmelden(QStringLiteral("ANNA"), QStringLiteral("ANNA")), TAnmeldeErgebnis::Angemeldet);
    struct Fall {
        const char* adminp;
        bool an;
    };
    // Outer blanks and case are ignored, while an empty value, an extra character or the database
    // password is refused. The two accepted values come first, so the empty one has to switch a
    // running mode off rather than merely leave it off.
    for (const Fall& f : {Fall{"QUIBEZ", true}, Fall{" quibez ", true}, Fall{"", false}, Fall{"QUIBEZX", false},
                          Fall{"GULB", false}}) {
        anmeldung->_Admin_Modus_Nach_Anmeldung(QString::fromLatin1(f.adminp));
        EXPECT_EQ(admin->Admin_Modus, f.an) << f.adminp;
        EXPECT_EQ(admin->lStatusAdmin->text(), f.an ? QStringLiteral("Admin !") : QString());
        EXPECT_EQ(admin->mnuAdminbereich->isEnabled(), f.an);
    }
    // the password of the settings, kept as a hash
    TAppGuardSicherheit s = TAppGuardSicherheit::Standard();
    // Reuses the hash of Bert's password, so the expected password changes and the built-in one
    // must stop working.
    s.AdminModusKennwort = Hash_Geheim;
    anmeldung->_Sicherheit_Anwenden(s);
    anmeldung->_Admin_Modus_Nach_Anmeldung(QStringLiteral("QUIBEZ"));
    EXPECT_FALSE(admin->Admin_Modus);
    anmeldung->_Admin_Modus_Nach_Anmeldung(QStringLiteral("GEHEIM"));
    EXPECT_TRUE(admin->Admin_Modus);
    // the built-in administrator is always in administrator mode
    ASSERT_EQ(anmeldung->_Anmelden(QStringLiteral("XXOWNER"), QStringLiteral("QUIBEZ")), TAnmeldeErgebnis::Angemeldet);
    // For an ordinary user an empty value turns the mode off, as the table above shows, so the
    // mode can stay on here only because of the account.
    anmeldung->_Admin_Modus_Nach_Anmeldung(QString());
    EXPECT_TRUE(admin->Admin_Modus);
}

TEST_F(AnmeldungTest, ValuesAfterTheLoginAndTheOwnDatabaseLogin)
{
    ASSERT_EQ(anmeldung->_Anmelden(QStringLiteral("ANNA"), QStringLiteral("ANNA")), TAnmeldeErgebnis::Angemeldet);
    EXPECT_TRUE(anmeldung->_Sicherheitseinstellung_Erlaubt());
    anmeldung->_Anmeldewerte_Setzen();
    // Programm_Verzeichnis with "User" appended; the slash comes from the directory set in SetUp.
    EXPECT_EQ(guard->InitialUserWorkDir, QStringLiteral("/opt/moltrevo/User"));
    EXPECT_EQ(Aktueller_Anmeldename, QStringLiteral("ANNA"));
    EXPECT_EQ(Anmeldename, QStringLiteral("ANNA"));
    EXPECT_EQ(Aktuelles_Benutzerverzeichnis, QStringLiteral("/home/anna"));
    // Two different numbers: 1 is Anna's in the rights text, 21 on the next line is her row in
    // USERDATEN.
    EXPECT_EQ(Anwender_Nummer, 1);
    EXPECT_EQ(Aktuelle_Benutzernummer, 21);
    EXPECT_EQ(Aktueller_Anwendername, QStringLiteral("Anna Alt"));
    EXPECT_EQ(Aktueller_Gruppenname, QStringLiteral("Verkauf"));
    // Both R records of the fixture carry group 3, which is Anna's, so she gets both.
    EXPECT_EQ(rechte->Laufzeit_Rechte().size(), 2u);
    // The row was inserted without naming this column, so a value in it comes from the login
    // stamp.
    EXPECT_FALSE(scalar(QStringLiteral("select eingeloggt from userdaten where nummer = 21")).isNull());
    QString s1, s2;
    anmeldung->_Sprachen_Ermitteln(s1, s2);  // USERDATEN wins over APPGUARD_USER
    EXPECT_EQ(s1 + s2, QStringLiteral("ENDE"));

    // grants, then the connection runs under ANNA's own login
    ASSERT_TRUE(user->_Rechte_Gewaehren(QStringLiteral("Public")));
    // The grants above must be made while the old login is still attached; after this call the
    // connection works with ANNA's own access.
    anmeldung->_Datenbank_Neu_Verbinden(m_db.get());
    EXPECT_TRUE(m_db->connected());
    EXPECT_EQ(m_db->param(QStringLiteral("user_name")), QStringLiteral("ANNA"));
    EXPECT_EQ(m_db->param(QStringLiteral("password")), QStringLiteral("gulb"));
    EXPECT_EQ(m_db->param(QStringLiteral("lc_ctype")), QStringLiteral("WIN1252"));
    // Asks the server who is attached, since the parameters checked above only show what was
    // requested.
    EXPECT_EQ(scalar(QStringLiteral("select current_user from rdb$database")).toString().trimmed(),
              QStringLiteral("ANNA"));
    // the modules go on working under it
    user->_User_Anmeldeprotokoll_Schreiben(0);
    // One write and, on the next line, one read under the new login show that the grants reach the
    // modules' tables.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from anmeldeprotokoll where username = 'ANNA'")).toInt(), 1);
    EXPECT_EQ(rechte->_ApplicationGuard_Daten_Lesen().wert(), fixtur());
    EXPECT_TRUE(berichte().isEmpty());
}

// a user whose number cannot be read is not logged in as user 0: the
// problem is shown and no program-wide value is set
TEST_F(AnmeldungTest, AUserNumberThatCannotBeReadStopsTheLogin)
{
    ASSERT_EQ(anmeldung->_Anmelden(QStringLiteral("ANNA"), QStringLiteral("ANNA")), TAnmeldeErgebnis::Angemeldet);
    // Marker values that no login here would produce, so any write to these globals shows up.
    Aktueller_Anmeldename = QStringLiteral("vorher");
    Aktuelle_Benutzernummer = -7;
    // The login above succeeded from the rights text already in memory; only the lookup of the
    // user number needs this table.
    dropTableWithDependents(QStringLiteral("USERDATEN"));
    EXPECT_FALSE(anmeldung->_Anmeldewerte_Setzen());
    EXPECT_EQ(Aktuelle_Benutzernummer, -7);
    EXPECT_EQ(Aktueller_Anmeldename, QStringLiteral("vorher"));
    EXPECT_TRUE(rechte->Laufzeit_Rechte().empty());
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().front().routine, QStringLiteral("_User_GetUserNummer"));
    EXPECT_TRUE(berichte().front().fehler.contains(QStringLiteral("konnten die User-Nummer nicht ermittelt werden.")))
        << berichte().front().fehler.toStdString();
    // TearDown does not reset these two globals, so the test has to clear its markers itself.
    Aktueller_Anmeldename.clear();
    Aktuelle_Benutzernummer = 0;
}

TEST_F(AnmeldungTest, PasswordChangeKeepsTextAndTableEqual)
{
    ASSERT_EQ(anmeldung->_Anmelden(QStringLiteral("ANNA"), QStringLiteral("ANNA")), TAnmeldeErgebnis::Angemeldet);
    // The mixed case and both kinds of quote check that such a password gets through hashing, the
    // text and the SQL update unharmed.
    anmeldung->_Passwort_Aendern(QStringLiteral("Neu'2\""));
    const QString hash = guard->User()->Password;
    EXPECT_TRUE(_Kennwort_Pruefen(hash, QStringLiteral("NEU'2\"")));
    // The hash itself is compared, not just whether the password fits, because table and text must
    // hold the same string.
    EXPECT_EQ(scalar(QStringLiteral("select kennwort from appguard_user where nummer = 1")).toString(), hash);
    const QList<TAppGuardTextUser> text = _AppGuard_Text_User(rechte->_ApplicationGuard_Daten_Lesen().wert());
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text[0].Passwort, hash);
    // the rebuild from the tables gives the same text
    const QString gespeichert = rechte->_ApplicationGuard_Daten_Lesen().wert();
    // Rebuilding from the tables would bring back the old hash if only the text had been updated.
    rechte->_AppGuardDaten_Alt_Schreiben();
    EXPECT_EQ(rechte->_ApplicationGuard_Daten_Lesen().wert(), gespeichert);

    // the next start logs in with the new password only
    TApplicationGuard neu;
    TAnmeldung a(&neu, rechte.get(), user.get(), admin.get());
    ASSERT_TRUE(a._AppGuard_Daten_Laden());
    EXPECT_FALSE(neu.Users()->LogIn(QStringLiteral("ANNA"), QStringLiteral("ANNA")));
    // LogIn takes the password first and the name second, the reverse of _Anmelden; the line above
    // hides this because both values are equal.
    EXPECT_TRUE(neu.Users()->LogIn(QStringLiteral("NEU'2\""), QStringLiteral("ANNA")));
    EXPECT_TRUE(berichte().isEmpty());

    // the same password again changes nothing
    anmeldung->_Passwort_Aendern(QStringLiteral("neu'2\""));
    // The new spelling differs only in case and so counts as the same password; the stored hash
    // must stay as it was.
    EXPECT_EQ(guard->User()->Password, hash);
}
