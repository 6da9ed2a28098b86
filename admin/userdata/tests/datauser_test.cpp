// The user data module against a real database: the readers of USERDATEN
// and their defaults, adding and renaming rows, login and logout stamps,
// the login log with its double-login mark, and the privileges granted to
// PUBLIC (checked with an embedded login under another user name).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "admin/userdata/datauser.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "rechtetest.h"

namespace {

// Drives the user data module through `user` on a real database and checks each answer twice: the
// returned TErgebnis, and what the table holds afterwards, read back by a separate statement.
// Faults have to travel in the answer, so the tests also expect berichte() and the scripted boxes
// to stay empty. For privileges, a second connection under another user name is opened with
// alsBenutzer and tried with versuchen. The module reads program-wide globals such as Rechnername
// and Ini_Datei, which a test sets before the call and TearDown clears; the module itself must be
// gone before the base fixture is torn down.
class DataUserTest : public RechteDbTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the module and the two inserts below need its
        // database.
        RechteDbTest::SetUp();
        user = std::make_unique<T_dataUser>();
        // ' Anna ' is stored with blanks and mixed case, so a reader finds it only if it trims and
        // upper-cases the column as well as the argument. Phone and fax differ in the last digit,
        // which shows up swapped columns.
        ausfuehren(QStringLiteral(
            "insert into userdaten (nummer, username, name, usertelefon, userfax, useremail, aufgabentimer, "
            "aufgabenerinnerungston, eklimit, telfaxprefix, emailpgm, faxdrucker, faxparam, faxtyp, show_newsflash, "
            "sprache_fremd_1, sprache_fremd_2, edi_vda_status_info_anzeigen, auswertung_offene_auftraege) values "
            "(11, ' Anna ', 'Anna Alt', '0711-1', '0711-2', 'anna@firma.de', 300, 'J', 2500.5, '0', 'Outlook', "
            "'Fax1', '-x', 'Tobit', '', 'EN', 'FR', 'J', 'N')"));
        // BERT's row fills four columns only; name, EDI flag and the rest are left out to show how
        // the module reads unset values. 'n ' in lower case with a trailing blank has to come back
        // as "N".
        ausfuehren(QStringLiteral("insert into userdaten (nummer, username, show_newsflash, aufgabenerinnerungston) "
                                  "values (12, 'BERT', 'n ', 'N')"));
    }
    void TearDown() override
    {
        // The module goes before the database, since its queries and its transaction work on the
        // connection the base fixture owns.
        user.reset();
        // These globals outlive the fixture; left set, they would leak a computer name or a path
        // into a temporary directory already deleted into the next test.
        Rechnername.clear();
        Arbeitsplatz_Kennung.clear();
        Ini_Datei.clear();
        RechteDbTest::TearDown();
    }
    std::unique_ptr<T_dataUser> user;
};

// a connection under another user name (embedded: no password check)
std::unique_ptr<mv::db::Database> alsBenutzer(const QString& pfad, const QString& name)
{
    // If open() throws, the unique_ptr frees the half-built connection. The caller owns the result
    // and has to keep it alive longer than any transaction set to it.
    auto db = std::make_unique<mv::db::Database>();
    db->setDatabaseName(pfad);
    db->setParams({QStringLiteral("user_name=") + name, QStringLiteral("password=egal"),
                   QStringLiteral("lc_ctype=WIN1252")});
    db->open();
    return db;
}

// runs one statement under that connection; the error text, or empty
QString versuchen(mv::db::Database* db, const QString& sql)
{
    // Declared outside the try and before the statement, so the statement is destroyed first and
    // then its transaction.
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    mv::db::Statement s(db, &t);
    try {
        // The guard sits inside the try: when the statement throws, it is unwound before the
        // handler runs. On success festschreiben() commits, so a row inserted by one call is there
        // for the next.
        TransaktionsWaechter ta(&t);
        s.setSql(sql);
        s.execQuery();
        s.close();
        ta.festschreiben();
        return QString();
    } catch (const mv::db::Error& e) {
        // An error without text becomes "?", because the empty string is the mark of success.
        return e.message().isEmpty() ? QStringLiteral("?") : e.message();
    }
}

} // namespace

// The fallback given to wertOder differs from the expected value in each check: -1 where 11 or 0
// is expected, true where false is. A failed read therefore cannot pass for the right answer.
TEST_F(DataUserTest, ReadersFindTheUserWhateverCaseAndBlanks)
{
    EXPECT_EQ(user->_User_GetUserNummer(QStringLiteral("anna")).wertOder(-1), 11);
    // The number is returned and also kept in the module's field for other modules.
    EXPECT_EQ(user->UserNummer, 11);
    EXPECT_EQ(user->_User_Nummer_Lesen(QStringLiteral(" BERT")).wertOder(-1), 12);
    // An unknown user is an answer of 0, not a fault; a fault would show here as -1.
    EXPECT_EQ(user->_User_GetUserNummer(QStringLiteral("niemand")).wertOder(-1), 0);

    // Start values that differ from the expected 300 and true, so the reader must really write
    // both.
    int intervall = -1;
    bool ton = false;
    EXPECT_TRUE(user->_User_GetAufgabenTimerEinstellung(QStringLiteral("ANNA"), intervall, ton).wertOder(false));
    EXPECT_EQ(intervall, 300);
    EXPECT_TRUE(ton);
    // The variables still hold 300 and true from the call before. Without a row the reader has to
    // reset them to 0 and false instead of leaving another user's settings in place.
    EXPECT_FALSE(user->_User_GetAufgabenTimerEinstellung(QStringLiteral("niemand"), intervall, ton).wertOder(true));
    EXPECT_EQ(intervall, 0);
    EXPECT_FALSE(ton);

    EXPECT_DOUBLE_EQ(user->_User_GetEKLimitEinstellung(QStringLiteral("anna")).wertOder(-1), 2500.5);
    EXPECT_TRUE(user->_User_GetFaxEMailEinstellung(QStringLiteral("anna")).wertOder(false));
    EXPECT_EQ(user->TelFaxPrefix, QStringLiteral("0"));
    EXPECT_EQ(user->FaxTyp, QStringLiteral("Tobit"));
    EXPECT_EQ(user->FaxDrucker, QStringLiteral("Fax1"));
    EXPECT_EQ(user->FaxParam, QStringLiteral("-x"));
    EXPECT_EQ(user->EMailPgm, QStringLiteral("Outlook"));
    // The fields are shared by successive calls: "Outlook" was read for Anna and must be gone
    // after a lookup that finds no row.
    EXPECT_FALSE(user->_User_FaxEMail_Lesen(QStringLiteral("niemand")).wertOder(true));
    EXPECT_EQ(user->EMailPgm, QString());
    EXPECT_TRUE(user->_User_GetUserKomEinstellung(QStringLiteral("Anna")).wertOder(false));
    EXPECT_EQ(user->Name, QStringLiteral("Anna Alt"));
    EXPECT_EQ(user->Telefon, QStringLiteral("0711-1"));
    EXPECT_EQ(user->Fax, QStringLiteral("0711-2"));
    EXPECT_EQ(user->EMail, QStringLiteral("anna@firma.de"));

    QString a, b;
    EXPECT_TRUE(user->_User_GetSpracheFremd(QStringLiteral("anna"), a, b).wertOder(false));
    EXPECT_EQ(a + b, QStringLiteral("ENFR"));
    // No row gives "DE" for both languages, overwriting the "EN" and "FR" left from the call
    // before.
    EXPECT_FALSE(user->_User_Fremdsprachen_Lesen(QStringLiteral("x"), a, b).wertOder(true));
    EXPECT_EQ(a + b, QStringLiteral("DEDE"));
    EXPECT_TRUE(user->_User_GetEDIStatusInfoAnzeige(QStringLiteral("anna")).wertOder(false));
    // Here the row exists and holds 'N': false can mean a switched-off flag as well as a missing
    // user.
    EXPECT_FALSE(user->_User_GetAuswertungOffeneAuftraege(QStringLiteral("anna")).wertOder(true));
    // BERT's insert leaves this column out, and that too reads as false.
    EXPECT_FALSE(user->_User_GetEDIStatusInfoAnzeige(QStringLiteral("bert")).wertOder(true));

    // an empty news-flash setting stays empty; no row gives "J"
    QString flag;
    EXPECT_TRUE(user->_User_GetNewsFlashEinstellung(QStringLiteral("anna"), flag));
    EXPECT_EQ(flag, QString());
    EXPECT_TRUE(user->_User_GetNewsFlashEinstellung(QStringLiteral("bert"), flag));
    EXPECT_EQ(flag, QStringLiteral("N"));
    EXPECT_TRUE(user->_User_GetNewsFlashEinstellung(QStringLiteral("niemand"), flag));
    EXPECT_EQ(flag, QStringLiteral("J"));
    // Unknown users and unset columns are ordinary answers and leave no report.
    EXPECT_TRUE(berichte().isEmpty());
}

// A reader whose statement fails answers the fault with the old text and
// opens nothing; the value keeps its default and the module goes on working.
TEST_F(DataUserTest, ReaderErrorsAnswerTheFaultWithDefaults)
{
    // The module is released before the table is altered, because Firebird can refuse to change a
    // table that a prepared statement still uses. The new instance then meets the table without
    // the column.
    user.reset();
    exec(QStringLiteral("alter table userdaten drop show_newsflash"));
    user = std::make_unique<T_dataUser>();
    // Starts empty, so the "J" expected below must come from the reader although its statement
    // failed.
    QString flag;
    const TErgebnis<> r = user->_User_GetNewsFlashEinstellung(QStringLiteral("anna"), flag);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Für den Anwender \"anna\" konnte die NewsFlash-Einstellung nicht ermittelt werden."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(flag, QStringLiteral("J"));
    EXPECT_TRUE(berichte().isEmpty());
    // The same instance reads again after the failure, which works only if the failed call left
    // its query and transaction ready for the next one.
    EXPECT_EQ(user->_User_GetUserNummer(QStringLiteral("anna")).wertOder(-1), 11);
}

// Adding and renaming take the name as it stands, unlike the readers: "CARLA" and "carla" are two
// users here, and a blank or a different case makes a rename miss its row.
TEST_F(DataUserTest, AddAndRenameCompareExactly)
{
    QTemporaryDir dir;
    // The module takes the defaults for new rows from the file this global names; `dir` has to
    // live until the last add, as it deletes the file with itself.
    Ini_Datei = dir.filePath(QStringLiteral("Haupt.ini"));
    QFile f(Ini_Datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The prefix ends in a comma on purpose: the value must arrive as "0," and not be cut at the
    // comma as a list would be.
    f.write("[Haupt]\r\nAufgabentimer-Vorgabe=45\r\nTelFaxPrefix-Vorgabe=0,\r\n");
    // Closing writes out the buffered text; before that the module might read an empty file.
    f.close();

    // The first call inserts. The second finds the same name and answers ok without inserting or
    // changing anything, so "doppelt" is not stored. The third differs in case and gets its own
    // row, which makes the count below 2.
    ASSERT_TRUE(user->_Userdaten_User_Add(7, QStringLiteral("CARLA"), QStringLiteral("Carla C.")).ok());
    ASSERT_TRUE(user->_Userdaten_User_Add(7, QStringLiteral("CARLA"), QStringLiteral("doppelt")).ok());
    ASSERT_TRUE(user->_Userdaten_User_Add(8, QStringLiteral("carla"), QStringLiteral("klein")).ok());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from userdaten where upper(username) = 'CARLA'")).toInt(), 2);
    // In SQL a null in a concatenation makes the whole result null, so this one comparison also
    // proves that each of the joined columns was filled. The three J are the reminder sound, the
    // news flash and the version check.
    EXPECT_EQ(scalar(QStringLiteral("select name || '|' || appguardnummer || '|' || aufgabentimer || '|' || "
                                    "telfaxprefix || '|' || aufgabenerinnerungston || show_newsflash || versionscheck "
                                    "from userdaten where username = 'CARLA'"))
                  .toString(),
              QStringLiteral("Carla C.|7|45|0,|JJJ"));
    // No row number is passed to the add, so the module has to supply one itself.
    EXPECT_GT(scalar(QStringLiteral("select nummer from userdaten where username = 'CARLA'")).toInt(), 0);

    EXPECT_TRUE(user->_Userdaten_User_Change(QStringLiteral("CARLA"), QStringLiteral("CARLOTTA")).wertOder(false));
    // Only 'CARLOTTA' and 'carla' are left, and "Carla" equals neither. A rename that finds no row
    // answers false, which is not a fault.
    EXPECT_FALSE(user->_Userdaten_User_Change(QStringLiteral("Carla"), QStringLiteral("x")).wertOder(true));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from userdaten where username = 'CARLOTTA'")).toInt(), 1);

    QString name, un, fax, tel, mail;
    // The order of the out parameters is name, user, fax, phone, e-mail: fax comes before phone.
    EXPECT_TRUE(user->_Userdaten_Get_Data(11, name, un, fax, tel, mail).wertOder(false));
    // The blanks around "Anna" belong to the stored user name: the lookup by number returns it
    // untrimmed.
    EXPECT_EQ(name + un + fax + tel + mail, QStringLiteral("Anna Alt Anna 0711-20711-1anna@firma.de"));
    EXPECT_FALSE(user->_Userdaten_Get_Data(99, name, un, fax, tel, mail).wertOder(true));
    // The row is there but has no name, which reads as an empty text; a fault would give "?".
    EXPECT_EQ(user->_Userdaten_Get_Name(12).wertOder(QStringLiteral("?")), QString());
    EXPECT_EQ(user->_Userdaten_Get_Name(11).wertOder(QString()), QStringLiteral("Anna Alt"));
    EXPECT_TRUE(berichte().isEmpty());
}

// Login and logout look the user up differently. The login upper-cases both sides but trims
// neither; the logout trims as well. They also differ when no row matches: the login still answers
// ok, the logout answers a fault.
TEST_F(DataUserTest, LoginAndLogoutStamps)
{
    Arbeitsplatz_Kennung = QStringLiteral("PC-7 13.12.26 08:15:00");
    // An old logout stamp is set so that the test can see the login clear it.
    exec(QStringLiteral("update userdaten set ausgeloggt = '01.01.2020 10:00' where nummer = 11"));
    // Two seconds of slack, so that a stamp stored with coarser precision than this clock does not
    // count as earlier.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-2);
    // This answers ok although no row is stamped: ' ANNA ' is compared with 'ANNA'. A caller who
    // must know whether a row was hit needs _Userdaten_Eingeloggt_Setzen, which answers false
    // then.
    ASSERT_TRUE(user->_Userdaten_User_Anmelden(QStringLiteral("anna")).ok());
    // the stored name is " Anna ": upper-cased, but not trimmed, compares
    EXPECT_TRUE(scalar(QStringLiteral("select eingeloggt from userdaten where nummer = 11")).isNull());
    // Without the blanks the stored name upper-cases to 'ANNA' and the same call finds it.
    exec(QStringLiteral("update userdaten set username = 'Anna' where nummer = 11"));
    ASSERT_TRUE(user->_Userdaten_User_Anmelden(QStringLiteral("anna")).ok());
    EXPECT_GE(scalar(QStringLiteral("select eingeloggt from userdaten where nummer = 11")).toDateTime(), vorher);
    // The login empties the logout stamp, so a row with a login and no logout means the user is
    // logged in.
    EXPECT_TRUE(scalar(QStringLiteral("select ausgeloggt from userdaten where nummer = 11")).isNull());
    // The login also stores the program version, and the workstation text from
    // Arbeitsplatz_Kennung unchanged in EINGELOGGT_IP.
    EXPECT_EQ(scalar(QStringLiteral("select version || '|' || eingeloggt_ip from userdaten where nummer = 11")).toString(),
              QStringLiteral("9.1.0|PC-7 13.12.26 08:15:00"));
    EXPECT_FALSE(user->_Userdaten_Eingeloggt_Setzen(QStringLiteral("niemand")).wertOder(true));

    // The blanks around the argument do not matter here, unlike at the login.
    ASSERT_TRUE(user->_User_AusLoggen(QStringLiteral(" ANNA ")).ok());
    EXPECT_GE(scalar(QStringLiteral("select ausgeloggt from userdaten where nummer = 11")).toDateTime(), vorher);
    EXPECT_TRUE(berichte().isEmpty());
    // a user without a row is answered as a fault; nothing is shown
    const TErgebnis<> r = user->_User_AusLoggen(QStringLiteral("niemand"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Der Anwender \"niemand\" konnte nicht ordnungsgemäß ausgeloggt werden."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("keinen Eintrag"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// The rows of the users answer their faults when the table cannot be
// written or read; none shows anything.
TEST_F(DataUserTest, RowsThatFailAnswerTheFault)
{
    // The exception has to exist before the trigger that names it can be compiled.
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    // The trigger rejects inserts and updates but not selects, so the module still finds its rows
    // and fails at the write itself.
    exec(QStringLiteral("create trigger T_NEIN for USERDATEN before insert or update as begin exception E_NEIN; end"));
    QString name, un, fax, tel, mail;
    // The three calls run while this array is initialised, in the order written, so the trigger
    // must already be active. Converting the rename's TErgebnis<bool> to TErgebnis<> drops the
    // value and keeps the fault, which lets one field hold all three.
    const struct {
        const char* name;
        TErgebnis<> r;
        QString meldung;
    } faelle[] = {
        {"anlegen", user->_Userdaten_User_Add(9, QStringLiteral("DORA"), QStringLiteral("Dora")),
         QStringLiteral("Der Benutzer DORA\r\nkonnte nicht in die Tabelle \"Userdaten\" eingetragen werden!")},
        {"umbenennen", TErgebnis<>(user->_Userdaten_User_Change(QStringLiteral(" Anna "), QStringLiteral("ANNE"))),
         QStringLiteral("Der Mitarbeiter \" Anna \" konnte in der Tabelle \"Userdaten\" nicht geändert werden!")},
        // the stamp looks the name up upper-cased, and tells it so
        {"anmelden", user->_Userdaten_User_Anmelden(QStringLiteral(" anna ")),
         QStringLiteral("Der Mitarbeiter \" ANNA \" konnte in der Tabelle \"Userdaten\" nicht geändert werden!")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.r.Meldung(), f.meldung);
        // Compared without regard to case, so it matches the exception's name E_NEIN as well as
        // its text.
        EXPECT_TRUE(f.r.Detail().contains(QStringLiteral("nein"), Qt::CaseInsensitive)) << f.r.Detail().toStdString();
    }
    exec(QStringLiteral("drop trigger T_NEIN"));
    // a read of a row whose table lacks a column
    user.reset();
    // The trigger is gone by now; what fails from here on is the select that names the missing
    // column.
    exec(QStringLiteral("alter table userdaten drop userfax"));
    user = std::make_unique<T_dataUser>();
    const TErgebnis<bool> gelesen = user->_Userdaten_Get_Data(11, name, un, fax, tel, mail);
    EXPECT_EQ(gelesen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gelesen.Meldung(), QStringLiteral("Die Anwenderdaten zu UserNr \"11\" konnten nicht ermittelt werden."));
    // Both lookups by number share one message.
    EXPECT_EQ(user->_Userdaten_Get_Name(11).Meldung(), gelesen.Meldung());
    // The refused insert left no row behind.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from userdaten where username = 'DORA'")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// The mark depends on the newest log row of the same user only: it is "J" if that row is a login
// and names another computer, otherwise "N". The steps build on each other, so their order
// matters.
TEST_F(DataUserTest, DoubleLoginMark)
{
    // The log takes the user from this global, not from an argument.
    Anmeldename = QStringLiteral("ANNA");
    // Writing the log returns nothing, so the row with the highest number is read back as the
    // evidence. The coalesce keeps an unset IP from turning the whole joined text into null.
    auto schreiben = [&](const char* rechner, int art) {
        Rechnername = QString::fromLatin1(rechner);
        user->_User_Anmeldeprotokoll_Schreiben(art);
        return scalar(QStringLiteral("select first 1 art || '|' || rechnername || '|' || doppelte_anmeldung || '|' || "
                                     "version || '|' || coalesce(ip, '') from anmeldeprotokoll order by nummer desc"))
            .toString();
    };
    EXPECT_EQ(schreiben("PC1", 0), QStringLiteral("Anmeldung|PC1|N|9.1.0|"));
    // still logged in on PC1: a login from PC2 is a double login
    EXPECT_EQ(schreiben("PC2", 0), QStringLiteral("Anmeldung|PC2|J|9.1.0|"));
    // from the same computer it is not
    EXPECT_EQ(schreiben("PC2", 0), QStringLiteral("Anmeldung|PC2|N|9.1.0|"));
    // after a logout it is not either
    EXPECT_EQ(schreiben("PC2", 1), QStringLiteral("Abmeldung|PC2|N|9.1.0|"));
    // The computer changes from PC2 to PC1, but ANNA's newest row is a logout, so the mark stays
    // "N".
    EXPECT_EQ(schreiben("PC1", 0), QStringLiteral("Anmeldung|PC1|N|9.1.0|"));
    // another user's login does not count
    Anmeldename = QStringLiteral("BERT");
    // ANNA is still logged in on PC1, yet this is BERT's first row and gets "N".
    EXPECT_EQ(schreiben("PC3", 0), QStringLiteral("Anmeldung|PC3|N|9.1.0|"));
    Anmeldename = QStringLiteral("ANNA");
    // The newest row of the whole log is BERT's login on PC3. Taken as the predecessor, it would
    // give "N" for the same computer; ANNA's own newest row is PC1, hence "J".
    EXPECT_EQ(schreiben("PC3", 0), QStringLiteral("Anmeldung|PC3|J|9.1.0|"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from anmeldeprotokoll where datumzeit is null")).toInt(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
}

// Checks the grants from both sides: what another login can do afterwards, and what the catalogue
// lists for PUBLIC. The catalogue queries look for objects without a privilege, so an object added
// to the schema later is covered without changing the test.
TEST_F(DataUserTest, PrivilegesForEveryLogin)
{
    // before: another login may not read the tables
    {
        // This connection ends with the block, before the grants are made; the one used afterwards
        // is opened new.
        auto hugo = alsBenutzer(m_path, QStringLiteral("HUGO"));
        EXPECT_FALSE(versuchen(hugo.get(), QStringLiteral("select count(*) from userdaten")).isEmpty());
    }
    // The engine itself may grant PUBLIC rights on system tables, so the number is taken before
    // and compared at the end instead of being expected to be 0.
    const int systemVorher = scalar(QStringLiteral(
        "select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' and (rdb$relation_name starting 'RDB$' "
        "or rdb$relation_name starting 'MON$' or rdb$relation_name starting 'SEC$')")).toInt();
    // Passed as "Public", yet the queries below look for 'PUBLIC': the grantee's case does not
    // matter.
    EXPECT_TRUE(user->_Rechte_Gewaehren(QStringLiteral("Public")));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();

    auto hugo = alsBenutzer(m_path, QStringLiteral("HUGO"));
    // Each statement runs and commits on its own, in this order: the delete removes the row that
    // the insert two steps earlier wrote. Together they use table, procedure, function and
    // generator rights.
    for (const char* sql : {"select count(*) from userdaten", "select count(*) from appguard_rechte",
                            "insert into anmeldeprotokoll (username, art) values ('HUGO', 'Anmeldung')",
                            "update userdaten set eklimit = 1 where nummer = 12",
                            "delete from anmeldeprotokoll where username = 'HUGO'",
                            "execute procedure userdaten_nextnummer",
                            // the duplicate check of contacts calls a PSQL function
                            "select strreplace('a-b', '-', '') from rdb$database",
                            "select gen_id(gen_userdaten, 1) from rdb$database"})
        EXPECT_EQ(versuchen(hugo.get(), QString::fromLatin1(sql)), QString()) << sql;
    // only what the program needs: no references, no grant option, nothing
    // on the system tables
    EXPECT_EQ(scalar(QStringLiteral("select list(trim(rdb$privilege), '') from (select rdb$privilege from "
                                    "rdb$user_privileges where rdb$user = 'PUBLIC' and rdb$relation_name = 'USERDATEN' "
                                    "order by rdb$privilege)")).toString(),
              QStringLiteral("DISU"));
    // No grant option means that a login can use its rights but not pass them on.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' "
                                    "and rdb$grant_option = 1")).toInt(), 0);
    // Counts the generators of the schema that lack usage for PUBLIC, so 0 means that none was
    // left out. System objects are skipped by their flag; privilege 'G' is usage.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$generators g where coalesce(g.rdb$system_flag, 0) = 0 "
                                    "and not exists (select 1 from rdb$user_privileges i where i.rdb$user = 'PUBLIC' "
                                    "and i.rdb$relation_name = g.rdb$generator_name and i.rdb$privilege = 'G')"))
                  .toInt(),
              0);
    // The same test for procedures, where 'X' stands for execute.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$procedures p where coalesce(p.rdb$system_flag, 0) = 0 "
                                    "and not exists (select 1 from rdb$user_privileges i where i.rdb$user = 'PUBLIC' "
                                    "and i.rdb$relation_name = p.rdb$procedure_name and i.rdb$privilege = 'X')"))
                  .toInt(),
              0);
    // Functions are kept in a catalogue table of their own and are granted separately from
    // procedures, so they need their own check.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$functions f where coalesce(f.rdb$system_flag, 0) = 0 "
                                    "and not exists (select 1 from rdb$user_privileges i where i.rdb$user = 'PUBLIC' "
                                    "and i.rdb$relation_name = f.rdb$function_name and i.rdb$privilege = 'X')"))
                  .toInt(),
              0);
    // procedures raise the schema's exceptions under every login
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$exceptions e where coalesce(e.rdb$system_flag, 0) = 0 "
                                    "and not exists (select 1 from rdb$user_privileges i where i.rdb$user = 'PUBLIC' "
                                    "and i.rdb$relation_name = e.rdb$exception_name and i.rdb$privilege = 'G')"))
                  .toInt(),
              0);
    // Equal to the count before: the run granted nothing on the system tables.
    EXPECT_EQ(scalar(QStringLiteral(
        "select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' and (rdb$relation_name starting 'RDB$' "
        "or rdb$relation_name starting 'MON$' or rdb$relation_name starting 'SEC$')")).toInt(), systemVorher);

    // a table made later gets its grants on the next start; the others
    // are left as they are
    exec(QStringLiteral("create table NEU_T (A integer)"));
    // A view over a join with a count cannot be written through, yet it is granted the same four
    // rights as a table.
    exec(QStringLiteral("create view V_ANZAHL (N) as select count(*) from userdaten u join anmeldeprotokoll a "
                        "on a.username = u.username"));
    // Counted after both objects were made and before the grant, so the difference is the work of
    // the next call alone.
    const int vorher = scalar(QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC'")).toInt();
    EXPECT_TRUE(user->_Rechte_Public_Gewaehren(QStringLiteral("PUBLIC")));
    // Four rights for the new table and four for the new view make 8. A higher number would mean
    // that existing grants had been repeated.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC'")).toInt(),
              vorher + 8);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    // This connection was open before the table existed; the new grants reach it without a new
    // login.
    EXPECT_EQ(versuchen(hugo.get(), QStringLiteral("insert into NEU_T values (1)")), QString());
    EXPECT_EQ(versuchen(hugo.get(), QStringLiteral("select n from V_ANZAHL")), QString());
    // a grantee that is no plain name is refused
    EXPECT_FALSE(user->_Rechte_Gewaehren(QStringLiteral("x; drop table userdaten")));
}

// The start asks in one statement whether anything is missing: a privilege
// taken away from any kind of object is found and given back, and nothing
// else is granted.
TEST_F(DataUserTest, APrivilegeTakenAwayIsGivenBack)
{
    ASSERT_TRUE(user->_Rechte_Gewaehren(QStringLiteral("Public")));
    // The name is taken from the schema, so the test does not depend on a particular exception.
    // Catalogue names can be padded with blanks, hence the trim.
    const QString ausnahme = scalar(QStringLiteral("select first 1 trim(rdb$exception_name) from rdb$exceptions "
                                                   "where coalesce(rdb$system_flag, 0) = 0")).toString();
    ASSERT_FALSE(ausnahme.isEmpty());
    // Made after the first run, so the view has no rights yet. The second run has to grant them,
    // or revoking select below would take nothing away.
    exec(QStringLiteral("create view V_RECHTE (N) as select count(*) from userdaten"));
    ASSERT_TRUE(user->_Rechte_Gewaehren(QStringLiteral("Public")));
    const QString anzahl = QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC'");
    // The full number of grants; each case below must come back to exactly this value.
    const int alle = scalar(anzahl).toInt();
    // nothing missing: nothing granted
    EXPECT_TRUE(user->_Rechte_Gewaehren(QStringLiteral("Public")));
    EXPECT_EQ(scalar(anzahl).toInt(), alle);
    // One case for each kind of object: each is looked up and granted in its own way, so a kind
    // left out of the search would show up only in its own case.
    struct Fall {
        const char* art;
        QString entzug;
    } faelle[] = {{"table", QStringLiteral("revoke delete on USERDATEN from PUBLIC")},
                  {"view", QStringLiteral("revoke select on V_RECHTE from PUBLIC")},
                  {"procedure", QStringLiteral("revoke execute on procedure USERDATEN_NEXTNUMMER from PUBLIC")},
                  {"function", QStringLiteral("revoke execute on function STRREPLACE from PUBLIC")},
                  {"generator", QStringLiteral("revoke usage on sequence GEN_USERDATEN from PUBLIC")},
                  {"exception", QStringLiteral("revoke usage on exception %1 from PUBLIC").arg(ausnahme)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        exec(f.entzug);
        // Makes sure the revoke really removed one row; otherwise the return to `alle` below would
        // prove nothing.
        ASSERT_EQ(scalar(anzahl).toInt(), alle - 1);
        EXPECT_TRUE(user->_Rechte_Gewaehren(QStringLiteral("Public")));
        // Exactly one grant came back and none was doubled, so the next case starts from the
        // complete state again.
        EXPECT_EQ(scalar(anzahl).toInt(), alle);
    }
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
}

// The grants are checked once per state of the schema: a check marks
// UPDATEPROTOKOLL at the database's level; the next row a build, upgrade or
// demo data write asks for the next check.
TEST_F(DataUserTest, GrantsOncePerStateOfTheSchema)
{
    const QString stufe = QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL");
    // Kept so that the test can show that marking a check does not raise the database's level.
    const int stufeVorher = scalar(stufe).toInt();
    // A table without any grant, which gives the check something to do.
    exec(QStringLiteral("create table EIGENE_T (A integer)"));
    const QString rechte = QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' "
                                          "and rdb$relation_name = 'EIGENE_T'");
    EXPECT_FALSE(user->_Rechte_Geprueft());
    ASSERT_TRUE(user->_Rechte_Public_Sichern());
    // Select, insert, update and delete: one catalogue row each.
    EXPECT_EQ(scalar(rechte).toInt(), 4);
    EXPECT_TRUE(user->_Rechte_Geprueft());
    // The mark is a row at the level already reached, so it cannot be mistaken for an upgrade.
    EXPECT_EQ(scalar(stufe).toInt(), stufeVorher);

    // checked: the next start asks nothing of the catalogue
    exec(QStringLiteral("revoke delete on EIGENE_T from PUBLIC"));
    // Answers ok without granting: the count stays at 3 although a right is missing. While the
    // mark is the newest row, a right revoked by hand is not given back.
    EXPECT_TRUE(user->_Rechte_Public_Sichern());
    EXPECT_EQ(scalar(rechte).toInt(), 3);
    // after an upgrade the next check grants again
    exec(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) "
                        "values (%1, '%1', 'Datenbank aktualisiert')").arg(stufeVorher));
    // The new row has the same level as before; it asks for a check because it is newer than the
    // mark, not because of its number.
    EXPECT_FALSE(user->_Rechte_Geprueft());
    EXPECT_TRUE(user->_Rechte_Public_Sichern());
    EXPECT_EQ(scalar(rechte).toInt(), 4);
    EXPECT_TRUE(user->_Rechte_Geprueft());

    // a login that may not read the protocol finds it unchecked, quietly
    exec(QStringLiteral("revoke select on UPDATEPROTOKOLL from PUBLIC"));
    auto db = alsBenutzer(m_path, QStringLiteral("ANNA"));
    // Declared after the connection and therefore destroyed before it.
    mv::db::Transaction t;
    t.setDefaultDatabase(db.get());
    // The module works on whatever main connection is set here, so this makes it run as ANNA
    // without building a new instance.
    m_dg->setHauptDatenbank(db.get(), &t);
    EXPECT_FALSE(user->_Rechte_Geprueft());
    // Set back before `db` and `t` go out of scope, or the module would be left with a connection
    // that no longer exists.
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    // The mark was there all along; only ANNA could not read it.
    EXPECT_TRUE(user->_Rechte_Geprueft());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// A login that may grant nothing (not the owner of the schema): the grants
// fail and the answer says which, without a box; the check stays unmarked
// so that the administrator's next start grants again.
TEST_F(DataUserTest, GrantsThatFailAnswerTheFault)
{
    // Without an object that lacks its rights there would be nothing to grant, and nothing could
    // fail for want of permission on this table.
    exec(QStringLiteral("create table EIGENE_T (A integer)"));
    auto db = alsBenutzer(m_path, QStringLiteral("ANNA"));
    mv::db::Transaction t;
    t.setDefaultDatabase(db.get());
    m_dg->setHauptDatenbank(db.get(), &t);
    // Both calls run as ANNA, and their answers are kept until the main connection is set back.
    // The second finds no mark, so it tries the grants itself and passes their fault on.
    const TErgebnis<> gewaehrt = user->_Rechte_Gewaehren(QStringLiteral("Public"));
    const TErgebnis<> gesichert = user->_Rechte_Public_Sichern();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    for (const TErgebnis<>* r : {&gewaehrt, &gesichert}) {
        EXPECT_EQ(r->art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r->Meldung().startsWith(QStringLiteral("Probleme beim Gewähren der Rechte für Tabelle ")))
            << r->Meldung().toStdString();
        EXPECT_FALSE(r->Detail().isEmpty());
    }
    // The failed attempts left no partial grant on the new table.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' "
                                    "and rdb$relation_name = 'EIGENE_T'")).toInt(),
              0);
    // Asked on the administrator's connection, which can read the protocol: false here means that
    // no mark was written, not that the read was refused.
    EXPECT_FALSE(user->_Rechte_Geprueft());
    // a grantee that is no plain name is refused without a word
    EXPECT_EQ(user->_Rechte_Gewaehren(QStringLiteral("x; drop table userdaten")).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// Creating and checking a login both answer ok for a name that has no row in USERDATEN, with
// IBUser_Automatic left at false. What the name may do then depends on the grants to PUBLIC alone.
TEST_F(DataUserTest, EmbeddedDatabaseLogins)
{
    // an embedded database checks no passwords and keeps no users
    EXPECT_TRUE(user->_IBUser_Anlegen(QString(), QStringLiteral("NEU"), QStringLiteral("gulb")).ok());
    EXPECT_TRUE(user->_IBLogin_Pruefen(QStringLiteral("NEU"), QStringLiteral("gulb")).ok());
    EXPECT_EQ(m_boxen->count(), 0);
    // Needed before the select below: the new name owns nothing and gets its rights through
    // PUBLIC.
    EXPECT_TRUE(user->_Rechte_Gewaehren(QStringLiteral("PUBLIC")));
    // Connected in lower case, although the login was checked as "NEU".
    auto neu = alsBenutzer(m_path, QStringLiteral("neu"));
    EXPECT_EQ(versuchen(neu.get(), QStringLiteral("select count(*) from userdaten")), QString());
}
