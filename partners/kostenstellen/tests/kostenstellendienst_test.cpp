/*
 * Checks the cost-centre service functions against the test database without any window: the
 * neighbours used for paging, the refusal and the extent of a deletion, article links and the list
 * filter. Every test starts from the same four cost centres and two groups. The helpers run the
 * service's SQL in the fixture's own transaction, copy the results out and commit, so they can be
 * called several times in one test. Tests that call the deletion with that transaction end it
 * before they count rows.
 */
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kostenstellen/kostenstellendienst.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using kostenstellen::LoeschHindernis;

namespace {

// The four rows are chosen as edge cases: 0 is a valid number and has no group, 10 lies in group
// 1, 20 is inactive and lies in subgroup 2, 30 has no group. The expected lists in the tests
// follow from this, so a change to a row changes them.
class KostenstellenDienst : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        // With read_committed and rec_version each statement sees the last committed state of a
        // row, so rows written by exec are visible here once committed; nowait makes a lock
        // conflict fail at once rather than hang the test.
        m_ta->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Laser', 0)"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'CO2', 1)"));
        for (const char* s :
             {"insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE, AKTIV) values (0, 'Allgemein', "
              "'Allg', null, 'J')",
              "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE, AKTIV) values (10, 'Laser 1', "
              "'Lasern', 1, 'J')",
              "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE, AKTIV) values (20, 'Laser 2', "
              "'Schneiden', 2, 'N')",
              "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE, AKTIV) values (30, 'Kanten', "
              "'Biegen', null, 'J')"})
            exec(QString::fromLatin1(s));
    }
    void TearDown() override
    {
        // A test left early can leave the transaction open. It is rolled back and released before
        // the base class tears down, because it works on that class's database.
        if (m_ta->active())
            m_ta->rollback();
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    // Fetches one cost centre with kSatzSql and reads its neighbours from the same row. The braces
    // fill Navigation by position, so the order lowest, previous, next, highest must match its
    // declaration.
    kostenstellen::Navigation navigation(int nr)
    {
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_ta.get());
        q.setSql(QString::fromLatin1(kostenstellen::kSatzSql));
        q.paramByName(QStringLiteral("KOSTENSTNR")).setValue(nr);
        m_ta->ensureActive();
        q.open();
        kostenstellen::Navigation n{q.fieldByName(QStringLiteral("MIN_KOSTENSTNR")).asInteger(),
                                    q.fieldByName(QStringLiteral("Prev_KOSTENSTNR")).asInteger(),
                                    q.fieldByName(QStringLiteral("Next_KOSTENSTNR")).asInteger(),
                                    q.fieldByName(QStringLiteral("MAX_KOSTENSTNR")).asInteger()};
        q.close();
        m_ta->commit();
        return n;
    }
    // Returns the numbers in the order the query delivers them, so an expectation covers sorting
    // as well as selection. No hit gives an empty list, which joins to an empty text.
    QStringList liste(const kostenstellen::ListenFilter& f)
    {
        const auto a = kostenstellen::listenAbfrage(f);
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_ta.get());
        q.setSql(a.sql);
        for (auto it = a.parameter.cbegin(); it != a.parameter.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        m_ta->ensureActive();
        q.open();
        QStringList nummern;
        for (; !q.eof(); q.next())
            nummern << q.fieldByName(QStringLiteral("KOSTENSTNR")).asString();
        q.close();
        m_ta->commit();
        return nummern;
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
};

// 10 has 0 as its predecessor, so a way back may not be judged by 'previous number greater than
// zero'.
TEST_F(KostenstellenDienst, NavigationReachesCostCentreZero)
{
    const auto von10 = navigation(10);
    EXPECT_EQ(von10.vorige, 0);
    EXPECT_TRUE(von10.zurueckMoeglich());
    EXPECT_EQ(von10.minimum, 0);
    EXPECT_EQ(von10.naechste, 20);
    const auto von0 = navigation(0);
    EXPECT_FALSE(von0.zurueckMoeglich());
    EXPECT_TRUE(von0.vorMoeglich());
    const auto von30 = navigation(30);
    EXPECT_FALSE(von30.vorMoeglich());
    EXPECT_EQ(von30.maximum, 30);
}

TEST_F(KostenstellenDienst, DeletionIsRefusedByEachUse)
{
    struct Fall {
        const char* name;
        const char* nutzung;
        LoeschHindernis erwartet;
    };
    const Fall faelle[] = {
        {"work plan only", "insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'AB-1', 10, 10)",
         LoeschHindernis::Arbeitsplan},
        {"article", "insert into ARTIKEL (NUMMER, ARTIKELNR, KOSTENSTELLE) values (1, 'AB-2', 10)",
         LoeschHindernis::Artikel},
        {"time record", "insert into ZEIT (ZEITNR, KOSTENST) values (1, '10')", LoeschHindernis::Zeiteintrag},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QString::fromLatin1(f.nutzung));
        // A failed check would turn into Keins through wertOder, which differs from each expected
        // value, so an error cannot pass as the right obstacle.
        EXPECT_EQ(kostenstellen::loeschenPruefen(m_ta.get(), 10).wertOder(LoeschHindernis::Keins), f.erwartet);
        // The deletion is called without regard to the check before it and must find the obstacle
        // itself.
        EXPECT_EQ(kostenstellen::kostenstelleLoeschen(m_ta.get(), 10).wertOder(LoeschHindernis::Keins), f.erwartet);
        // Committed, not rolled back: had the deletion removed the row after all, the count below
        // would show it.
        if (m_ta->active())
            m_ta->commit();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST where KOSTENSTNR = 10")), 1);
        // All three tables are emptied so that the next case has exactly one use; a leftover work
        // plan row could answer for the article.
        exec(QStringLiteral("delete from ARBEIT_A"));
        exec(QStringLiteral("delete from ARTIKEL"));
        exec(QStringLiteral("delete from ZEIT"));
    }
    EXPECT_FALSE(kostenstellen::loeschMeldung(LoeschHindernis::Arbeitsplan).isEmpty());
}

TEST_F(KostenstellenDienst, AFailingCheckRefusesTheDeletion)
{
    // the check cannot read (its connection names a database that is not
    // there): both calls answer the error with their text, show nothing, and
    // nothing is deleted. Every
    // other area reads the time records too, so the check is made to fail
    // through its connection rather than by dropping a table.
    mv::db::Database fehlt;
    fehlt.setDatabaseName(QStringLiteral("/nicht/vorhanden/moltrevo.fdb"));
    mv::db::Transaction t;
    t.setDefaultDatabase(&fehlt);
    const struct {
        const char* meldung;
        TErgebnis<LoeschHindernis> r;
    } faelle[] = {
        {"Fehler beim Prüfen der Kostenstelle.", kostenstellen::loeschenPruefen(&t, 10)},
        {"Fehler beim Löschen der Kostenstelle.", kostenstellen::kostenstelleLoeschen(&t, 10)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        ASSERT_EQ(f.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(f.r.Detail().isEmpty());
    }
    // the article check answers its error instead of counting as linked
    const TErgebnis<bool> belegt = kostenstellen::artikelZugeordnet(&t, 10, QStringLiteral("AB-1"), 0);
    ASSERT_EQ(belegt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(belegt.Meldung(), QStringLiteral("Fehler beim Prüfen der zugewiesenen Artikel."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST where KOSTENSTNR = 10")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(KostenstellenDienst, DeletionTakesAlternativesCalendarAndAssignments)
{
    // Rows 1 and 2 name 10 as the owner and as the alternative and must both go; row 3 links 30 to
    // 20 and has to stay.
    exec(QStringLiteral("insert into KOSTENSTALTERNATIV (NUMMER, KOSTENSTNR, ALTERNATIVKOSTENSTNR) values (1, 10, 20)"));
    exec(QStringLiteral("insert into KOSTENSTALTERNATIV (NUMMER, KOSTENSTNR, ALTERNATIVKOSTENSTNR) values (2, 30, 10)"));
    exec(QStringLiteral("insert into KOSTENSTALTERNATIV (NUMMER, KOSTENSTNR, ALTERNATIVKOSTENSTNR) values (3, 30, 20)"));
    exec(QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM) values (1, 10, '2026-12-14')"));
    exec(QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM) values (2, 20, '2026-12-14')"));
    exec(QStringLiteral("insert into PERSONAL_KOSTENST (NUMMER, PERSONALNR, KOSTENSTNR) values (1, 5, 10)"));
    exec(QStringLiteral("insert into KOST_ARTIKEL (NUMMER, KOSTENSTELLE, ARTIKELNR) values (1, 10, 'AB-1')"));
    exec(QStringLiteral("insert into KOST_ARTIKEL (NUMMER, KOSTENSTELLE, ARTIKELNR) values (2, 20, 'AB-1')"));

    const TErgebnis<LoeschHindernis> geloescht = kostenstellen::kostenstelleLoeschen(m_ta.get(), 10);
    // True means the call gave an answer, even one that names an obstacle; only the value Keins
    // says that the row was deleted.
    ASSERT_TRUE(geloescht) << geloescht.Detail().toStdString();
    EXPECT_EQ(*geloescht, LoeschHindernis::Keins);
    m_ta->commit();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST where KOSTENSTNR = 10")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from KOSTENSTALTERNATIV")).toString(), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTENSTNR) from KOSTKALENDER")).toString(), QStringLiteral("20"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL_KOSTENST")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTENSTELLE) from KOST_ARTIKEL")).toString(), QStringLiteral("20"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(KostenstellenDienst, LinkingAnArticleTwiceIsRefused)
{
    exec(QStringLiteral("insert into KOST_ARTIKEL (NUMMER, KOSTENSTELLE, ARTIKELNR) values (1, 10, 'AB_1')"));
    struct Fall {
        const char* name;
        int kst;
        const char* artikel;
        int nummer;
        bool belegt;
    };
    // The fourth value is the link row being edited, 0 for a new one. Row 1 therefore does not
    // clash with itself. Read as a LIKE pattern, AB% would match the stored AB_1, so the last case
    // needs a literal comparison.
    const Fall faelle[] = {
        {"same article again", 10, "AB_1", 0, true},
        {"another cost centre", 20, "AB_1", 0, false},
        {"the row itself being changed", 10, "AB_1", 1, false},
        {"underscore is no wildcard", 10, "ABX1", 0, false},
        {"percent is no wildcard", 10, "AB%", 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<bool> belegt =
            kostenstellen::artikelZugeordnet(m_ta.get(), f.kst, QString::fromLatin1(f.artikel), f.nummer);
        ASSERT_TRUE(belegt) << belegt.Detail().toStdString();
        EXPECT_EQ(*belegt, f.belegt);
    }
}

TEST_F(KostenstellenDienst, ListFilters)
{
    _dataGlobal->Filter_Automatisch_mit_Joker = QStringLiteral("J");
    using F = kostenstellen::ListenFilter;
    struct Fall {
        const char* name;
        F filter;
        const char* nummern;
    };
    // The filters start from a copy with nurAktive off so that inactive 20 can appear; the default
    // filter in aktive leaves it out.
    F alle;
    alle.nurAktive = false;
    F aktive;
    F nummer0 = alle;
    nummer0.nummer = QStringLiteral("0");
    F gruppe = alle;
    gruppe.gruppenIds = QStringLiteral("1,2");
    F bez = alle;
    // Spaces around the text and its lower case must not matter: it finds 'Laser 1' and 'Laser 2'.
    bez.bezeichnung = QStringLiteral(" laser ");
    bez.sortierung = 1;
    F boese = alle;
    // Pasted into the statement, the quote would end the text and 1=1 would let rows through. As
    // plain text it matches nothing, hence the empty expectation.
    boese.bezeichnung = QStringLiteral("x') or (1=1");
    boese.gruppenIds = QStringLiteral("1) or (1=1");
    F ag = alle;
    // 'S' finds 'Schneiden' of 20 but not the s inside 'Lasern' of 10, so a search for the letter
    // anywhere, ignoring case, would fail here.
    ag.arbeitsgang = QStringLiteral("S");
    const Fall faelle[] = {
        {"all", alle, "0,10,20,30"},
        {"active only", aktive, "0,10,30"},
        {"cost centre 0", nummer0, "0"},
        {"group with its subgroup", gruppe, "10,20"},
        {"description, sorted by it", bez, "10,20"},
        {"quotes stay text", boese, ""},
        {"operation", ag, "20"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(liste(f.filter).join(QLatin1Char(',')), QString::fromLatin1(f.nummern));
    }
}

} // namespace
