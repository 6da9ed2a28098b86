/*
 * Exercises the supplier data module without a form, against a test database with four suppliers
 * and three certificates. Writes are judged by their result object, its text and the rows left
 * behind, and several tests also require that no box or report appears. Failures are provoked by a
 * transaction without a usable database or by a computed column that divides by zero. The SQL
 * builders are checked by running their text with the values they filled in and comparing the
 * supplier numbers returned.
 */
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <functional>

#include "core/data/testing/stammdatentest.h"
#include "partners/lieferanten/datalieferst.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// The fixture owns the module under test; the rows seeded in SetUp() are the base of the expected
// number lists, so a changed row changes several tables of cases below.
class Lieferst : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_lief = std::make_unique<T_dataLieferst>();
        // The rows differ on purpose: two search names begin with S, one holds an apostrophe, only
        // 10002 is blocked, and ABC class A occurs twice.
        const char* zeilen[] = {
            "(10001, 'STAHLHANDEL', 'Ulm', 'A', 'N')",
            "(10002, 'SCHRAUBEN MAIER', 'Augsburg', 'B', 'J')",
            "(10003, 'ALU NORD', 'Kiel', 'A', 'N')",
            "(10004, 'O''NEIL', 'Bremen', 'C', 'N')",
        };
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, PLZ_ORT, ABC, GESPERRT) values ")
                 + QLatin1String(z));
        // 10001 valid until 2030, 10002 expired, 10004 without end date, 10003 none
        exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) values (1, 10001, 1, '2030-01-01')"));
        exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) values (2, 10002, 1, '2020-01-01')"));
        exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) values (3, 10004, 1, null)"));
    }
    void TearDown() override
    {
        // The module goes before the base class tears down what it works on.
        m_lief.reset();
        StammdatenTest::TearDown();
    }
    // Runs a generated statement in a transaction of its own and returns the supplier numbers
    // joined by commas. Sorting makes the result independent of the statement's order; repeated
    // numbers stay, so two contacts of one supplier show as "10001,10001". No rows give an empty
    // string.
    QString nummern(const QString& sql, const QVariantMap& werte)
    {
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(sql);
        // Values are bound by name, so each key the SQL builder put into the map must exist as a
        // parameter in its text.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        m_tr->start();
        q.open();
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.fieldByName(QStringLiteral("LIEFNR")).asString();
        q.close();
        m_tr->commit();
        n.sort();
        return n.join(QLatin1Char(','));
    }
    std::unique_ptr<T_dataLieferst> m_lief;
};

// A plain TEST without the fixture, since the check is static and needs no database.
TEST(LieferstWeb, OnlyHttpAddressesAreOpened)
{
    struct Fall {
        const char* adresse;
        bool erlaubt;
    };
    const Fall faelle[] = {
        {"https://www.stahlhandel.de", true},
        {"http://example.com/preise?x=1", true},
        {" HTTPS://EXAMPLE.COM ", true},
        {"www.stahlhandel.de", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(T_dataLieferst::_Webadresse_Erlaubt(QLatin1String(f.adresse)), f.erlaubt) << f.adresse;
}

TEST_F(Lieferst, UnknownNumberIsCreatedWithToday)
{
    // The fallback is the opposite of the expected answer, true here and false after the create,
    // so a lookup that fails cannot pass as the right result.
    EXPECT_FALSE(m_lief->_Lieferant_Vorhanden(12345).wertOder(true));
    // With false as second argument the supplier is created without the firm's defaults; the tests
    // that need country and language pass true.
    ASSERT_TRUE(m_lief->_Lieferant_Anlegen(12345, false));
    EXPECT_TRUE(m_lief->_Lieferant_Vorhanden(12345).wertOder(false));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 12345 and cast(LIEFERANT_ERFASST as "
                                    "date) = current_date and HINWEISFENSTER = 'J' and GESPERRT = 'N'")),
              1);
    // the number is taken: a second create is the error with its text, no report
    const TErgebnis<> zweites = m_lief->_Lieferant_Anlegen(12345, false);
    ASSERT_EQ(zweites.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(zweites.Meldung(), QStringLiteral("Fehler beim Anlegen des Lieferanten."));
    // Meldung() is the fixed text for the user, Detail() the cause behind it, which must not get
    // lost.
    EXPECT_FALSE(zweites.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// A default of the firm that cannot be read makes no supplier without it:
// the error with its text, nothing shown.
TEST_F(Lieferst, ANewSupplierIsNotMadeWhenTheFirmsDefaultsCannotBeRead)
{
    dropTableWithDependents(QStringLiteral("SYSTEM"));
    // The table exists and takes the row, but reading DEFLAND divides by zero. That makes the read
    // of the default fail, not the set-up of the test.
    exec(QStringLiteral("create table SYSTEM (NUMMER integer, DEFLAND computed by (1 / 0), DEFSPRACHE varchar(3))"));
    exec(QStringLiteral("insert into SYSTEM (NUMMER, DEFSPRACHE) values (1, 'EN')"));
    const TErgebnis<> r = m_lief->_Lieferant_Anlegen(12346, true);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln des Landes."));
    // The defaults must be read before the supplier is stored, or a row without them would be left
    // here.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 12346")), 0);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// Without its database every write of the supplier module is the error with
// the text the user has always read, and nothing is shown.
TEST_F(Lieferst, FailingWritesAreTheErrorWithTheirText)
{
    // The writes are kept as functions and run in the loop, after the transaction has lost its
    // database; called here directly, they would succeed.
    const struct {
        const char* meldung;
        std::function<TErgebnis<>()> schreiben;
    } faelle[] = {
        {"Fehler beim Anlegen des Lieferanten.", [&] { return m_lief->_Lieferant_Anlegen(12347, false); }},
        {"Fehler beim Löschen des Lieferanten.", [&] { return m_lief->_Lieferant_Loeschen(10004); }},
        {"Probleim ein Erfassen der neuen Lieferanten-Zertifizierung.",
         [&] { return m_lief->_Zertifikat_Speichern(0, 10003, 1, QDate(2030, 1, 1)); }},
        {"Probleim ein Ändern der aktuellen Lieferanten-Zertifizierung.",
         [&] { return m_lief->_Zertifikat_Speichern(1, 10001, 1, QDate(2031, 1, 1)); }},
        {"Fehler beim Löschen der Lieferanten-Zertifizierung.", [&] { return m_lief->_Zertifikat_Loeschen(1); }},
        {"Fehler beim Speichern der Bezugsquelle.", [&] { return m_lief->_Bezugsquelle_Zuordnen(10003, 5); }},
        {"Fehler beim Löschen der Bezugsquelle.", [&] { return m_lief->_Bezugsquelle_Loeschen(1); }},
    };
    mv::db::Database ohneVerbindung;
    mv::db::Database* datenbank = m_lief->ta_Schreiben->defaultDatabase();
    m_lief->ta_Schreiben->setDefaultDatabase(&ohneVerbindung);
    // An ASSERT in the loop leaves the test at once, so the guard puts the real database back on
    // that way out too. It is declared after ohneVerbindung and therefore runs before that object
    // is destroyed.
    const auto verbindungZurueck = qScopeGuard([&] { m_lief->ta_Schreiben->setDefaultDatabase(datenbank); });
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const TErgebnis<> r = f.schreiben();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    // 10004 must still be there and 12347 must not have been made, which gives 1. Both going wrong
    // together would also give 1, but then the results in the loop would already have failed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR in (10004, 12347)")), 1);
    // The three seeded certificates: none added by the new entry, none removed by the delete.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFZERTIFI")), 3);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// "Neu" makes the supplier with the firm's default country and language,
// read without a word to the user
TEST_F(Lieferst, ANewSupplierTakesTheFirmsCountryAndLanguage)
{
    exec(QStringLiteral("update SYSTEM set DEFLAND = 'A', DEFSPRACHE = 'EN'"));
    ASSERT_TRUE(m_lief->_Lieferant_Anlegen(12346, true));
    // Blanks around the stored value are trimmed off before the comparison.
    EXPECT_EQ(scalar(QStringLiteral("select LAND from LIEFERST where LIEFNR = 12346")).toString().trimmed(),
              QStringLiteral("A"));
    EXPECT_EQ(scalar(QStringLiteral("select SPRACHE from LIEFERST where LIEFNR = 12346")).toString().trimmed(),
              QStringLiteral("EN"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Lieferst, DeleteRefusedWhileNamed)
{
    struct Fall {
        const char* name;
        const char* sql;
        const char* verwendung;
    };
    // The order matters: the cases name 10001, 10002 and 10003 in turn, and the second loop counts
    // nr up alongside them. 10004 stays unused for the delete that must succeed.
    const Fall faelle[] = {
        {"a purchase price", "insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR) values (1, 'P', 'A', 'X', 10001)",
         "Einkaufspreise"},
        {"an article", "insert into ARTIKEL (NUMMER, ARTIKELNR, LIEFERANT) values (1, 'A1', 10002)", "Artikel"},
        {"a material", "insert into MATSTAMM (MATERIALNR, LIEFERANT) values (1, 10003)", "Material"},
    };
    // All uses are inserted before the first check, so a check that ignored the supplier number
    // would report foreign uses as well.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QLatin1String(f.sql));
    }
    int nr = 10001;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<QStringList> verwendet = m_lief->_Verwendungen(nr);
        ASSERT_TRUE(verwendet) << verwendet.Detail().toStdString();
        EXPECT_EQ(*verwendet, QStringList{QLatin1String(f.verwendung)});
        // refused with the uses named; answered, no box without a window
        const TErgebnis<> r = m_lief->_Lieferant_Loeschen(nr);
        // Abgelehnt is kept apart from Fehler: the check worked and said no, so the message lists
        // the uses instead of a cause.
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Der Lieferant kann nicht gelöscht werden,\r\nda er noch "
                                              "verwendet wird: ")
                                   + QLatin1String(f.verwendung) + QLatin1Char('.'));
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = %1").arg(nr)), 1);
        ++nr;
    }
    // nothing names 10004
    EXPECT_TRUE(m_lief->_Lieferant_Loeschen(10004));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 10004")), 0);
    // a check that fails refuses: its error with the old text, no box
    dropTableWithDependents(QStringLiteral("PREISE_EK"));
    // The table can be filled, but reading LIEFERANTENNR divides by zero, so the check for
    // purchase prices cannot finish.
    exec(QStringLiteral("create table PREISE_EK (NUMMER integer, LIEFERANTENNR computed by (1 / 0))"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER) values (1)"));
    const QString pruefen = QStringLiteral("Fehler beim Prüfen der Verwendung des Lieferanten.");
    // 10003 is still named by a material, yet the answer must be the error and not a partial list
    // that looks complete.
    const TErgebnis<QStringList> verwendet = m_lief->_Verwendungen(10003);
    ASSERT_EQ(verwendet.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(verwendet.Meldung(), pruefen);
    // Deleting passes on the error of the check unchanged. An unknown use counts as a reason to
    // keep the supplier, so the row must survive.
    const TErgebnis<> geloescht = m_lief->_Lieferant_Loeschen(10003);
    ASSERT_EQ(geloescht.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(geloescht.Meldung(), pruefen);
    EXPECT_FALSE(geloescht.Detail().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 10003")), 1);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Lieferst, ListsAndCertifications)
{
    // On 1 January 2024 only 10001 is still certified: 10002 ran out in 2020, and the certificate
    // of 10004 has no end date and does not count. In 2031 nobody is left, and the empty string
    // differs from "?", which would mean an error.
    EXPECT_EQ(m_lief->_Zertifi_LiefNr(QDate(2024, 1, 1)).wertOder(QStringLiteral("?")), QStringLiteral("10001"));
    EXPECT_EQ(m_lief->_Zertifi_LiefNr(QDate(2031, 1, 1)).wertOder(QStringLiteral("?")), QString());

    exec(QStringLiteral("insert into BEZUGSQUELLEN (NUMMER, BEZEICHNUNG) values (5, 'Bleche')"));
    exec(QStringLiteral("insert into LIEFBEZUG (NUMMER, LIEFNR, BEZUGNR) values (1, 10003, 5)"));
    struct Picker {
        const char* name;
        const char* suchname;
        const char* gruppen;
        const char* kriterium;
        const char* erwartet;
    };
    // "S" is a beginning and finds STAHLHANDEL and SCHRAUBEN MAIER. The malformed group list is
    // dropped as a whole, so all four suppliers come back. The source name ignores case but must
    // match completely: "bleche" finds 10003, "Blech" finds nobody.
    const Picker picker[] = {
        {"all", "", "", "", "10001,10002,10003,10004"},
        {"search name", "S", "", "", "10001,10002"},
        {"an apostrophe is a value", "O'N", "", "", "10004"},
        {"source group", "", "5", "", "10003"},
        {"a group list that is no list of numbers is left out", "", "5) or (1=1", "", "10001,10002,10003,10004"},
        {"source name in any case", "", "", "bleche", "10003"},
        {"a name that is no group", "", "", "Blech", ""},
    };
    for (const Picker& p : picker) {
        SCOPED_TRACE(p.name);
        // A fresh map for each case, so no value of the case before is bound to a statement that
        // lacks the parameter.
        QVariantMap w;
        const QString sql = T_dataLieferst::_LiefLst_Sql(QString::fromUtf8(p.suchname), QLatin1String(p.gruppen),
                                                         QString::fromUtf8(p.kriterium), w);
        EXPECT_EQ(nummern(sql, w), QLatin1String(p.erwartet));
    }

    struct Auswahl {
        const char* name;
        int zertifizierung;
        int gesperrt;
        const char* abc;
        const char* erwartet;
    };
    // The numbers are the positions in the window's combo boxes: certification 0 to 2 filter and 3
    // is no choice; blocked 0 is yes, 1 is no and 2 is no choice. 10004 falls under "none valid"
    // because its certificate has no end date.
    const Auswahl auswahl[] = {
        {"valid until", 0, 2, "", "10001"},
        {"certified, none valid", 1, 2, "", "10002,10004"},
        {"never certified", 2, 2, "", "10003"},
        {"blocked", 3, 0, "", "10002"},
        {"not blocked, ABC A", 3, 1, "A", "10001,10003"},
    };
    for (const Auswahl& a : auswahl) {
        SCOPED_TRACE(a.name);
        TLieferantenAuswahlFilter f;
        f.Zertifizierung = a.zertifizierung;
        f.ZertifiziertBis = QDate(2024, 1, 1);
        f.Gesperrt = a.gesperrt;
        f.Abc = QLatin1String(a.abc);
        QVariantMap w;
        // nummern() takes the map by reference, so the values _Auswahl_Sql() writes within the
        // same expression are there when its body runs.
        EXPECT_EQ(nummern(T_dataLieferst::_Auswahl_Sql(f, w), w), QLatin1String(a.erwartet));
    }
    // with contacts: a supplier without contacts gives one row
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, FUNKTION) values (1, 10001, 'Huber', 'Einkauf')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, FUNKTION) values (2, 10001, 'Kurz', 'Verkauf')"));
    TLieferantenAuswahlFilter f;
    f.MitAnsprechpartner = true;
    f.Suchname = QStringLiteral("st");
    QVariantMap w;
    // The lower-case "st" still finds STAHLHANDEL, and its two contacts give two rows with the
    // same number. "Ein" then leaves only the contact whose function is Einkauf.
    EXPECT_EQ(nummern(T_dataLieferst::_Auswahl_Sql(f, w), w), QStringLiteral("10001,10001"));
    f.AspFunktion = QStringLiteral("Ein");
    EXPECT_EQ(nummern(T_dataLieferst::_Auswahl_Sql(f, w), w), QStringLiteral("10001"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
