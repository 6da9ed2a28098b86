// The problem report window against a test database: one log row per
// press, the error kind from FEHLERARTEN, the workstation lines, secrets
// kept out of the log and the picture's file name kept in its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <unistd.h>

#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/main/fehler.h"
#include "core/main/geheimnisse.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::Form;

namespace {

// Drives the problem report window against a test database and checks what one report leaves
// behind: rows in FEHLERPROTOKOLL, the details text and the picture file. Several cases go through
// melden(), whose modal driver copies the window's state into the fixture's members before it
// clicks, so that the assertions afterwards work on those copies and the database. The cases for
// the kind rules and the workstation lines call methods of a TFFehler that is not shown. SetUp
// fills process-wide globals and TearDown empties them again, in an order that matters. The last
// test exercises the masking functions alone, without a database.
class FehlerTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base goes first: m_db and m_tr, handed to the data global below, are inherited from
        // it.
        DatabaseTest::SetUp();
        m_dg = std::make_unique<T_dataGlobal>();
        // The global is a plain pointer and m_dg keeps the ownership, so TearDown has to null it
        // once the object is gone.
        _dataGlobal = m_dg.get();
        m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
        _Fehlerfenster_Installieren();
        // a folder of this process: the cases run side by side
        Programm_Verzeichnis = mv::testing::testWorkDir() + QStringLiteral("/fehler-%1/").arg(getpid());
        // Clears what an earlier process with the same pid may have left, so a picture found later
        // was written by this run.
        QDir(Programm_Verzeichnis).removeRecursively();
        Anmeldename = QStringLiteral("MEIER");
        m_haupt = mv::vcl::createForm<mv::vcl::MdiMainWindow>();
        // The report's picture shows the main form, so the window is registered and shown before
        // any case reports.
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
    }
    void TearDown() override
    {
        // An installed driver may hold this fixture, or locals of a test body that has already
        // ended, by reference; it goes before anything else is taken down.
        Form::setModalDriver(nullptr);
        // Noted secrets outlive a test and would mask the texts of the next one.
        _Geheimnisse_Vergessen();
        m_haupt->free();
        m_dg.reset();
        _dataGlobal = nullptr;
        Anmeldename.clear();
        // Must run before Programm_Verzeichnis is cleared: a QDir on an empty path means the
        // working directory, and that would then be deleted.
        QDir(Programm_Verzeichnis).removeRecursively();
        Programm_Verzeichnis.clear();
        DatabaseTest::TearDown();
    }
    // reports once; the driver presses the buttons in turn
    void melden(const QString& detail, const QStringList& knoepfe)
    {
        // Stands in for the user while the window is modal. The button list is captured by value
        // because the driver stays installed after melden() returns.
        Form::setModalDriver([this, knoepfe](Form& f) {
            // The cast to a reference throws if another form opens, so a wrong window cannot pass
            // unnoticed.
            auto& w = dynamic_cast<TFFehler&>(f);
            // The state is read before the first click, since a click may end the window.
            m_details = w.memKundendetails->toPlainText();
            m_bild = w.Bildpfad();
            // the window holds no transaction while the user reads it
            m_transaktionLaeuft = w.IBTransaction->active();
            m_liste.clear();
            for (int i = 0; i < w.lbComputerinfo->count(); ++i)
                m_liste << w.lbComputerinfo->item(i)->text();
            // Any name other than "mail" presses btnSchliessen. The list {"mail", "schliessen"}
            // gives two clicks on the same open window.
            for (const QString& k : knoepfe)
                (k == QLatin1String("mail") ? w.btnEMail : w.btnSchliessen)->click();
        });
        _Fehlermeldung(QStringLiteral("TFTest._Speichern()"), QStringLiteral("Fehler beim Speichern."), detail,
                             nullptr);
    }
    // Counts the whole table, so the expected numbers rely on a log that is empty when the test
    // starts.
    int zeilen() { return scalar(QStringLiteral("select count(*) from FEHLERPROTOKOLL")).toInt(); }

    std::unique_ptr<T_dataGlobal> m_dg;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    mv::vcl::ScriptedMessages m_boxen;
    QString m_details, m_bild;
    // Starts as true so that the check for false fails if the driver did not run.
    bool m_transaktionLaeuft = true;
    QStringList m_liste;
};

} // namespace

TEST_F(FehlerTest, SchliessenSchreibtEineZeileMitFehlerart)
{
    // No rule is inserted here: the kind expected below comes from the FEHLERARTEN rows the test
    // database already has.
    const QString detail = QStringLiteral("lock conflict on no wait transaction\ndeadlock\n"
                                          "update conflicts with concurrent update\n"
                                          "concurrent transaction number is 4711");
    melden(detail, {QStringLiteral("schliessen")});
    // Has to be fatal: the selects below have no where clause and mean something just for a single
    // row.
    ASSERT_EQ(zeilen(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DROUTINE from FEHLERPROTOKOLL")).toString(),
              QStringLiteral("TFTest._Speichern()"));
    EXPECT_EQ(scalar(QStringLiteral("select FEHLERART from FEHLERPROTOKOLL")).toString(),
              QStringLiteral("Datensatz gesperrt"));
    EXPECT_EQ(scalar(QStringLiteral("select DPERMAIL from FEHLERPROTOKOLL")).toString(), QStringLiteral("N"));
    EXPECT_EQ(scalar(QStringLiteral("select DCURRENTUSER from FEHLERPROTOKOLL")).toString(), QStringLiteral("MEIER"));
    EXPECT_EQ(scalar(QStringLiteral("select DALLGEMEIN from FEHLERPROTOKOLL")).toString(),
              QStringLiteral("Angezeigter Fehler"));
    EXPECT_TRUE(m_details.contains(QStringLiteral("Fehlerart: Datensatz gesperrt")));
    EXPECT_FALSE(m_transaktionLaeuft);
    EXPECT_TRUE(m_details.contains(QStringLiteral("\nTrue\nComputerinfos: ")));
    // no workstation row: only the address line
    EXPECT_EQ(m_liste, QStringList({QStringLiteral("Mögliche IP-Adresse: ")}));
    // the picture of the main window
    ASSERT_FALSE(m_bild.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_bild));
    EXPECT_EQ(QFileInfo(m_bild).absolutePath(), QDir(Programm_Verzeichnis + QStringLiteral("Fehlerbilder")).absolutePath());
}

// the picture of a large main window is shown scaled: the window still fits
// a small screen with its buttons
TEST_F(FehlerTest, GrossesBildSprengtDasFensterNicht)
{
    // 1600 by 1000 gives the ratio 1.6 that the last check of this case relies on.
    m_haupt->resize(1600, 1000);
    QSize mindestens, bild;
    Form::setModalDriver([&mindestens, &bild](Form& f) {
        auto& w = dynamic_cast<TFFehler&>(f);
        mindestens = w.minimumSizeHint();
        w.resize(720, 560);
        w.show();
        // Lets the layout settle at 720 by 560; the label's size is not final right after resize()
        // and show().
        mv::vcl::processMessages();
        bild = w.ImageAnhang->size();
        w.btnSchliessen->click();
    });
    _Fehlermeldung(QStringLiteral("TFTest._Speichern()"), QStringLiteral("Fehler beim Speichern."), QString(),
                         nullptr);
    // A default QSize is invalid, so this also catches a driver that was not called.
    ASSERT_TRUE(mindestens.isValid());
    // The grab is 1000 pixels high; shown unscaled it would push the minimum height past this
    // limit.
    EXPECT_LT(mindestens.height(), 600);
    // the picture keeps its column, 1.6 times as wide as high
    EXPECT_GT(bild.height(), 100);
    // The tolerance absorbs rounding to whole pixels: a height of 200 allows widths from 318 to
    // 322.
    EXPECT_NEAR(bild.width(), bild.height() * 1.6, 2);
}

// The mail press fails with a message box but still writes its row with 'J'; the close press then
// adds the one with 'N'. As max() skips nulls, its empty result at the end covers both rows.
TEST_F(FehlerTest, OhnePostfachZweiZeilen)
{
    melden(QStringLiteral("irgendwas"), {QStringLiteral("mail"), QStringLiteral("schliessen")});
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_TRUE(m_boxen.last().text.startsWith(QStringLiteral("Die Problemmeldung kann nicht versandt werden:")));
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FEHLERPROTOKOLL where DPERMAIL = 'J'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FEHLERPROTOKOLL where DPERMAIL = 'N'")).toInt(), 1);
    // no rule matched: no kind
    EXPECT_EQ(scalar(QStringLiteral("select max(FEHLERART) from FEHLERPROTOKOLL")).toString(), QString());
}

TEST_F(FehlerTest, RegelnDerFehlerarten)
{
    // Removes the supplied rules so that the three below alone decide the result.
    exec(QStringLiteral("delete from FEHLERARTEN"));
    // A rule whose first condition is empty while the second is filled.
    exec(QStringLiteral("insert into FEHLERARTEN (FEHLERART, BEDINGUNG_1, BEDINGUNG_2) values ('Leer', '', 'abc')"));
    exec(QStringLiteral("insert into FEHLERARTEN (FEHLERART, BEDINGUNG_1, BEDINGUNG_2) values ('Beide', 'deadlock', "
                        "'update conflicts')"));
    exec(QStringLiteral("insert into FEHLERARTEN (FEHLERART, BEDINGUNG_1, BEDINGUNG_3) values ('Luecke', 'x', 'y')"));
    auto* f = mv::vcl::createForm<TFFehler>();
    QString anwender;
    // "abc" fulfils the second condition of 'Leer', yet its empty first one keeps the rule from
    // applying; 'Beide' misses "update conflicts".
    EXPECT_EQ(f->_Fehlerart_ermitteln(QStringLiteral("deadlock abc"), anwender), QString());
    // Both conditions of 'Beide' occur in the text, which is what the rule needs.
    EXPECT_EQ(f->_Fehlerart_ermitteln(QStringLiteral("deadlock; update conflicts"), anwender), QStringLiteral("Beide"));
    // The comparison is case-sensitive: "DEADLOCK" does not fulfil "deadlock".
    EXPECT_EQ(f->_Fehlerart_ermitteln(QStringLiteral("DEADLOCK; update conflicts"), anwender), QString());
    // The text holds both "x" and "y", but the gap at BEDINGUNG_2 keeps 'Luecke' from matching.
    EXPECT_EQ(f->_Fehlerart_ermitteln(QStringLiteral("x y"), anwender), QString());
    // a transaction that does not exist names no user
    EXPECT_EQ(f->_Transaktion_Anwender(QStringLiteral("concurrent transaction number is 999999999")), QString());
    f->free();
}

TEST_F(FehlerTest, ComputerinfoZeilen)
{
    // An older row of the same user, which must not show up. The row below has both the higher
    // number and the later date, so the case does not tell which of the two decides.
    exec(QStringLiteral("insert into COMPUTERINFO (NUMMER, USERNAME_MV, ERMITTLUNG_DATUM, COMPUTERDATEN) values (1, "
                        "'MEIER', '01.01.2020', 'COMPUTERNAME=ALT')"));
    // SQL literals know no escape sequences, so the line ends are put together from ascii_char(13)
    // and ascii_char(10).
    exec(QStringLiteral("insert into COMPUTERINFO (NUMMER, USERNAME_MV, ERMITTLUNG_DATUM, COMPUTERDATEN) values (2, "
                        "'MEIER', '01.01.2024', 'PATH=/usr/bin' || ascii_char(13) "
                        "|| ascii_char(10) || 'COMPUTERNAME=WS1' || ascii_char(13) || ascii_char(10) || 'Sprache: "
                        "Deutsch' || ascii_char(13) || ascii_char(10) || '192.168.1.7' || ascii_char(13) || "
                        "ascii_char(10))"));
    auto* f = mv::vcl::createForm<TFFehler>();
    f->_Computerinfo_laden();
    QStringList l;
    for (int i = 0; i < f->lbComputerinfo->count(); ++i)
        l << f->lbComputerinfo->item(i)->text();
    // Of the four stored lines PATH is dropped, the name and the language are taken as they are,
    // and the bare address moves behind its label.
    EXPECT_EQ(l, QStringList({QStringLiteral("COMPUTERNAME=WS1"), QStringLiteral("Sprache: Deutsch"),
                              QStringLiteral("Mögliche IP-Adresse: 192.168.1.7")}));
    f->free();
}

TEST_F(FehlerTest, GeheimnisseUndBildname)
{
    // Long enough to be masked wherever it occurs in a text.
    _Geheimnis_Merken(QStringLiteral("plumtrove"));
    // a short password is masked as the value of its field
    _Geheimnis_Merken(QStringLiteral("x9"));
    melden(QStringLiteral("Anmeldung mit plumtrove fehlgeschlagen (user_name=SYSDBA, password=x9)"),
           {QStringLiteral("schliessen")});
    const QString text = scalar(QStringLiteral("select DFEHLERTEXT from FEHLERPROTOKOLL")).toString();
    EXPECT_EQ(text, QStringLiteral("Anmeldung mit ***** fehlgeschlagen (user_name=SYSDBA, password=*****)"));
    EXPECT_FALSE(m_details.contains(QStringLiteral("plumtrove")));
    EXPECT_FALSE(m_details.contains(QStringLiteral("x9")));

    // A fixed time with one-digit parts shows the zero padding: 4:05:46 becomes 04_05_46.
    const QDateTime t(QDate(2026, 12, 12), QTime(4, 5, 46));
    EXPECT_EQ(QFileInfo(TFFehler::_Bildpfad_Bilden(QStringLiteral("/x/Fehlerbilder"), QStringLiteral("a.b"), t)).fileName(),
              QStringLiteral("a_b_12_12_2026_04_05_46.jpg"));
    // A name with parent folders in it must not lead the file out of the picture folder.
    const QString boese = TFFehler::_Bildpfad_Bilden(QStringLiteral("/x/Fehlerbilder"), QStringLiteral("../../etc/x"), t);
    EXPECT_EQ(QFileInfo(boese).absolutePath(), QStringLiteral("/x/Fehlerbilder"));
}

TEST(Geheimnisse, NotierteUndFeldwerteWerdenErsetzt)
{
    // Noted in lower case, while the first case below writes it in mixed case: the replacement
    // ignores case.
    _Geheimnis_Merken(QStringLiteral("plumtrove"));
    _Geheimnis_Merken(QStringLiteral("ab"));  // too short to be replaced everywhere
    // An unquoted value ends at a separator such as ";" or a blank. A quoted one may contain
    // blanks, as 'a b' does, and keeps its quotes around the five stars.
    const QList<std::pair<QString, QString>> faelle = {
        {"Verbindung mit PlumTrove verweigert", "Verbindung mit ***** verweigert"},
        {"Tabelle ab Zeile 12", "Tabelle ab Zeile 12"},
        // the values of fields that carry secrets, whatever their length
        {"user_name=SYSDBA, password=ab", "user_name=SYSDBA, password=*****"},
        {"Password=a;lc_ctype=WIN1252", "Password=*****;lc_ctype=WIN1252"},
        {"DB_Passwort: xy", "DB_Passwort: *****"},
        {"update appguard_user set KENNWORT = 'a b' where nummer = 3",
         "update appguard_user set KENNWORT = '*****' where nummer = 3"},
        {"create user X password \"q\";", "create user X password \"*****\";"},
        {"isc_dpb_password=1 pwd=2 MAIL_PWD:3", "isc_dpb_password=***** pwd=***** MAIL_PWD:*****"},
        {"Parameter:\r\nKENNWORT=***; NUMMER=7; ", "Parameter:\r\nKENNWORT=*****; NUMMER=7; "},
        // a query parameter, a caption and words are no values
        {"where kennwort = :KENNWORT", "where kennwort = :KENNWORT"},
        {"Passwort ändern; Kennwort ist ungültig.", "Passwort ändern; Kennwort ist ungültig."},
        {"Das Feld \"Passwort\" der U-Zeile 4", "Das Feld \"Passwort\" der U-Zeile 4"},
        {"PWDX=1 Kennwortlaenge=8", "PWDX=1 Kennwortlaenge=*****"},
    };
    for (const auto& [roh, erwartet] : faelle)
        EXPECT_EQ(_Geheimnisse_Entfernen(roh), erwartet) << qPrintable(roh);
    // Empties the list for later tests; the line below shows that the same word then passes
    // unchanged.
    _Geheimnisse_Vergessen();
    EXPECT_EQ(_Geheimnisse_Entfernen(QStringLiteral("plumtrove")), QStringLiteral("plumtrove"));
}
