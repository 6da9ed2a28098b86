/*
 * Checks how TStuecklisteBearbeitung adds, replaces and edits bill of materials positions, judged
 * by the rows left in the database. SetUp stores the same small structure before each test, and
 * the tests then call the editing methods and read STUECK_A and ARTIKEL back with count queries.
 * Where a method asks a question, the answer is queued in m_boxen before the call: 6 is Yes, 7 is
 * No. Inserting methods return the NUMMER of the new position or 0 on refusal, while replacing and
 * editing return a bool.
 */
#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "articles/fertigung/stuecklistebearbeitung.h"
#include "core/data/testing/stammdatentest.h"

namespace {

using Teil = TStuecklisteBearbeitung::TNeuesTeil;

// AB-1 (assembly) with positions 10 and 20 (BG-2 and K-1); BG-2 holds E-3;
// OBEN holds AB-1. Step 10.
class StuecklisteBearbeitung : public mv::testing::StammdatenTest {
protected:
    // The base set-up runs first because m_dg and exec() are inherited from it. Articles get
    // NUMMER 1 to 6 in list order, so a test that adds its own must use other numbers. All carry
    // index 'b', and only TEXT has TYP 'T', which the tests on refused types and differing indexes
    // rely on.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_dg->STUECKLISTENPOS_SCHRITT = 10;
        m_art = std::make_unique<T_dataArtikel>();
        m_sb = std::make_unique<TStuecklisteBearbeitung>(m_art.get());
        int nr = 1;
        for (const char* a : {"AB-1", "BG-2", "K-1", "E-3", "OBEN", "TEXT"})
            exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, AENDINDEX) values ('%1', %2, '%3', 'b')")
                     .arg(QLatin1String(a))
                     .arg(nr++)
                     .arg(QLatin1String(a) == QLatin1String("TEXT") ? QStringLiteral("T") : QStringLiteral("B")));
        position("AB-1", 10, "BG-2");
        position("AB-1", 20, "K-1");
        position("BG-2", 10, "E-3");
        position("OBEN", 10, "AB-1");
    }
    // Reverse order of SetUp: m_sb was built with the raw pointer of m_art, so it goes first, and
    // both go before the base class tears down.
    void TearDown() override
    {
        m_sb.reset();
        m_art.reset();
        StammdatenTest::TearDown();
    }
    // Quantity is 1 and VORLAUF stays unset. NUMMER comes from the generator, so tests look it up
    // by article and part instead of assuming a value.
    void position(const char* ober, int pos, const char* teil)
    {
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values "
                            "(gen_id(G_AUTO_INC_STUECK_A, 1), '%1', %2, '%3', 1)")
                 .arg(QLatin1String(ober))
                 .arg(pos)
                 .arg(QLatin1String(teil)));
    }
    // The condition is pasted into the SQL unchanged, so quotes inside it must already be escaped.
    int positionen(const QString& bedingung)
    {
        return anzahl(QStringLiteral("select count(*) from STUECK_A where ") + bedingung);
    }
    std::unique_ptr<T_dataArtikel> m_art;
    std::unique_ptr<TStuecklisteBearbeitung> m_sb;
};

TEST_F(StuecklisteBearbeitung, NewPartIsProposedAndWrittenWithTheTypedValues)
{
    // The last position of AB-1 is 20 and the step is 10, hence 30.
    const int pos = m_sb->_Naechste_Position(QStringLiteral("AB-1"));
    EXPECT_EQ(pos, 30);
    // The proposal trims the article number before appending the position: " AB-1 " and 30 give
    // AB-1-30.
    EXPECT_EQ(TStuecklisteBearbeitung::_Vorschlag(QStringLiteral(" AB-1 "), pos), QStringLiteral("AB-1-30"));

    Teil t;
    t.TeilNr = QStringLiteral("AB-1-30");
    t.Bezeichnung = QStringLiteral("Lasche");
    t.Menge = 2.5;
    t.Vorlauftage = 3;
    // The result identifies the new STUECK_A row and is used in the next query, so the test stops
    // here if the insert was refused.
    const int nummer = m_sb->_Neues_Teil_Einfuegen(QStringLiteral("AB-1"), pos, t);
    ASSERT_GT(nummer, 0);
    EXPECT_EQ(positionen(QStringLiteral("NUMMER = %1 and ARTIKELNR = 'AB-1' and POS = 30 and UTEILNR = 'AB-1-30' and "
                                        "UTEILMENGE = 2.5 and VORLAUF = 3")
                             .arg(nummer)),
              1);
    // the part's article is created as the bill of materials asks
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1-30' and TYP = 'E' and "
                                    "LAGERTEIL = 'J' and TEILEPROFORMAT = 1 and MEMOTEXT = 'aus Stückliste von ''AB-1''' "
                                    "and ARTIKELBEZ = 'Lasche'")),
              1);
    // An unused part number goes in without any question or message.
    EXPECT_EQ(m_boxen->count(), 0);

    // the structure insert below another assembly keeps quantity and lead days as typed
    t.TeilNr = QStringLiteral("BG-2-20");
    t.Menge = 4;
    t.Vorlauftage = 0;
    // BG-2 ends at position 10, so the next is 20. Lead days of 0 are stored as null, not as 0,
    // unlike the 3 above.
    ASSERT_GT(m_sb->_Neues_Teil_Einfuegen(QStringLiteral("BG-2"), m_sb->_Naechste_Position(QStringLiteral("BG-2")), t), 0);
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'BG-2' and POS = 20 and UTEILMENGE = 4 and VORLAUF is null")), 1);
}

TEST_F(StuecklisteBearbeitung, NewPartRefusals)
{
    struct Fall {
        const char* name;
        const char* teil;
        const char* index;
        const char* vorlage;
        int antwort;  // to the question on an existing article (0: none asked)
        const char* meldung;
    };
    // Each row must end in a refusal with the given text. The index row answers Yes to the
    // existing article, yet 'c' against the stored 'b' still stops the insert.
    const Fall faelle[] = {
        {"itself", "AB-1", "", "", 0, "darf sich\r\nnicht selbst als Stücklistenteil enthalten."},
        {"contains the article", "OBEN", "", "", 0, "enthält den\r\naktuellen Artikel 'AB-1' bereits als Unterteil."},
        {"empty", " ", "", "", 0, "darf nicht leer sein."},
        {"sharp s", "STRAßE-1", "", "", 0, "darf kein 'ß' enthalten."},
        {"existing, No", "E-3", "", "", 7, "ist bereits vorhanden."},
        {"existing, other index", "E-3", "c", "", 6, "Der Änderungsindex der Stücklistenposition ist unterschiedlich"},
        // a template whose structure holds the article would make a cycle
        {"template contains the article", "NEU-1", "", "OBEN", 0, "bereits als Unterteil."},
    };
    for (const Fall& f : faelle) {
        // Texts of the previous case are dropped, otherwise an old message could satisfy the
        // contains() check below.
        m_boxen->clear();
        if (f.antwort)
            m_boxen->answer(f.antwort);
        Teil t;
        t.TeilNr = QString::fromUtf8(f.teil);
        t.Index = QString::fromUtf8(f.index);
        t.Vorlage = QString::fromUtf8(f.vorlage);
        // Position 30 can be reused for each case because none of them may write a row.
        EXPECT_EQ(m_sb->_Neues_Teil_Einfuegen(QStringLiteral("AB-1"), 30, t), 0) << f.name;
        EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(f.meldung))) << f.name << ": "
                                                                     << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'AB-1'")), 2);
    // The refusal because of the template must leave no half-made article behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'NEU-1'")), 0);
}

TEST_F(StuecklisteBearbeitung, ExistingPartIsAddedWithoutCreatingAnArticle)
{
    // An empty index is accepted as well as the matching 'b'. Both passes use position 30, so the
    // count of 2 below also shows that a position number may occur twice.
    for (const char* index : {"", "b"}) {
        m_boxen->answer(6);
        Teil t;
        t.TeilNr = QStringLiteral("E-3");
        t.Index = QString::fromUtf8(index);
        EXPECT_GT(m_sb->_Neues_Teil_Einfuegen(QStringLiteral("AB-1"), 30, t), 0) << index;
    }
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'AB-1' and UTEILNR = 'E-3'")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'E-3'")), 1);
}

TEST_F(StuecklisteBearbeitung, PickedPartsReplaceAndEdit)
{
    // F8 / structure insert from an article
    EXPECT_GT(m_sb->_Teil_Einfuegen(QStringLiteral("AB-1"), QStringLiteral("E-3"), true), 0);
    // No position is passed in: the method takes the next one itself, 20 + 10 = 30, with quantity
    // 1.
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'AB-1' and POS = 30 and UTEILNR = 'E-3' and UTEILMENGE = 1")), 1);
    EXPECT_EQ(m_sb->_Teil_Einfuegen(QStringLiteral("AB-1"), QStringLiteral("TEXT"), true), 0);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Text- und Preisartikel sind nicht")));
    // OBEN already holds AB-1, so picking it would close a cycle.
    EXPECT_EQ(m_sb->_Teil_Einfuegen(QStringLiteral("AB-1"), QStringLiteral("OBEN"), false), 0);

    const int k1 = anzahl(QStringLiteral("select NUMMER from STUECK_A where ARTIKELNR = 'AB-1' and UTEILNR = 'K-1'"));
    // F9: No keeps the part, a cycle is refused after Yes
    m_boxen->clear();
    m_boxen->answer(7);
    EXPECT_FALSE(m_sb->_Teil_Ersetzen(QStringLiteral("AB-1"), k1, QStringLiteral("K-1"), QStringLiteral("E-3")));
    m_boxen->answer(6);
    EXPECT_FALSE(m_sb->_Teil_Ersetzen(QStringLiteral("AB-1"), k1, QStringLiteral("K-1"), QStringLiteral("OBEN")));
    m_boxen->answer(6);
    // TEXT is accepted here although inserting it was refused above. The row keeps its NUMMER and
    // its position 20; only the part changes.
    EXPECT_TRUE(m_sb->_Teil_Ersetzen(QStringLiteral("AB-1"), k1, QStringLiteral("K-1"), QStringLiteral("TEXT")));
    EXPECT_EQ(positionen(QStringLiteral("NUMMER = %1 and UTEILNR = 'TEXT' and POS = 20").arg(k1)), 1);

    // the edit dialog checks the typed number: BG-2 may not take OBEN (which holds AB-1 above BG-2)
    const int e3 = anzahl(QStringLiteral("select NUMMER from STUECK_A where ARTIKELNR = 'BG-2'"));
    m_boxen->clear();
    // The cycle check has to look more than one level up: OBEN holds AB-1, which holds BG-2.
    EXPECT_FALSE(m_sb->_Position_Aendern(QStringLiteral("BG-2"), e3, QStringLiteral("OBEN"), 10, 1, 0));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("bereits als Unterteil.")));
    EXPECT_FALSE(m_sb->_Position_Aendern(QStringLiteral("BG-2"), e3, QStringLiteral("BG-2"), 10, 1, 0));
    EXPECT_EQ(positionen(QStringLiteral("NUMMER = %1 and UTEILNR = 'E-3'").arg(e3)), 1);
    // The typed number is trimmed before it is stored. The numbers after it are position, quantity
    // and lead days.
    EXPECT_TRUE(m_sb->_Position_Aendern(QStringLiteral("BG-2"), e3, QStringLiteral(" K-1 "), 15, 2, 4));
    EXPECT_EQ(positionen(QStringLiteral("NUMMER = %1 and UTEILNR = 'K-1' and POS = 15 and UTEILMENGE = 2 and VORLAUF = 4")
                             .arg(e3)),
              1);
}

// F9 refused by the database: told under the command, the part stays
TEST_F(StuecklisteBearbeitung, ARefusedReplacementIsToldAndKeepsThePart)
{
    // The exception must exist before the trigger that raises it. From then on every update of
    // STUECK_A fails, while reading still works.
    exec(QStringLiteral("create exception E_STUECK_A_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger STUECK_A_TEST for STUECK_A before update as begin exception E_STUECK_A_TEST; end"));
    const int k1 = anzahl(QStringLiteral("select NUMMER from STUECK_A where ARTIKELNR = 'AB-1' and UTEILNR = 'K-1'"));
    // Without Yes the call would end at the question and never reach the failing update.
    m_boxen->answer(6);
    EXPECT_FALSE(m_sb->_Teil_Ersetzen(QStringLiteral("AB-1"), k1, QStringLiteral("K-1"), QStringLiteral("TEXT")));
    // Stops the test if nothing was reported, since first() below needs a non-empty list.
    ASSERT_EQ(berichte().size(), 1);
    // The report names the routine as TFArtikel_Stueckliste, not the class called here, so the
    // text has to stay as it is.
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFArtikel_Stueckliste._Teil_Ersetzen()"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Problem beim Ändern der Stücklistenposition.")))
        << berichtTexte().first().toStdString();
    EXPECT_EQ(positionen(QStringLiteral("NUMMER = %1 and UTEILNR = 'K-1'").arg(k1)), 1);
}

TEST_F(StuecklisteBearbeitung, StepOfZeroOrLessCountsAsOne)
{
    for (int schritt : {0, -5}) {
        // The step is changed after m_sb was built and still takes effect, so it is read at the
        // time of the call.
        m_dg->STUECKLISTENPOS_SCHRITT = schritt;
        EXPECT_EQ(TStuecklisteBearbeitung::_Schritt(), 1);
        EXPECT_EQ(m_sb->_Naechste_Position(QStringLiteral("AB-1")), 21);
        // K-1 has no positions, so counting starts from 0: 0 + 1 = 1. For AB-1 it is 20 + 1 = 21.
        EXPECT_EQ(m_sb->_Naechste_Position(QStringLiteral("K-1")), 1);
    }
}

} // namespace

namespace {

TEST_F(StuecklisteBearbeitung, LinkedArticlesOfACostCentreJoinTheBillOfMaterials)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('SCHRAUBE', 20, 'K', 'M8')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('PULVER', 21, 'D', 'Beschichten')"));
    // Gives PULVER an operation, so the test can see that copying an article takes its ARBEIT_A
    // rows along.
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST) values (900, 'PULVER', 10, 1, 5)"));
    QString letzte;
    // The flag decides whether the article is linked as it is (false) or first copied under a
    // number made of both, AB-1-PULVER (true). The result counts the copies, not the added
    // positions: here 1, although two positions are written. Positions rise by 1, regardless of
    // the step of 10.
    const int kopien = m_sb->_Verknuepfte_Artikel_Uebernehmen(
        QStringLiteral("AB-1"),
        {{QStringLiteral("SCHRAUBE"), false}, {QStringLiteral("PULVER"), true}, {QStringLiteral("OBEN"), false}},
        letzte);
    EXPECT_EQ(kopien, 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(letzte, QStringLiteral("AB-1-PULVER"));
    // after the last position 20: 21, 22; OBEN holds AB-1 and is refused
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'AB-1' and POS = 21 and UTEILNR = 'SCHRAUBE' and UTEILMENGE = 1")), 1);
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'AB-1' and POS = 22 and UTEILNR = 'AB-1-PULVER'")), 1);
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'AB-1' and UTEILNR = 'OBEN'")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1-PULVER' and TYP = 'D'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1-PULVER'")), 1);
    // The order text of the copy names the article it is made for, followed by the description of
    // the source article.
    EXPECT_EQ(scalar(QStringLiteral("select BESTELLTEXT from ARTIKEL where ARTIKELNR = 'AB-1-PULVER'")).toString(),
              QStringLiteral("\r\nArtikelnummer: AB-1\r\nBeschichten"));

    // an empty list starts after 10; an existing copy is used, not copied again
    QString keine;
    EXPECT_EQ(m_sb->_Verknuepfte_Artikel_Uebernehmen(QStringLiteral("E-3"), {{QStringLiteral("PULVER"), true}}, keine),
              1);
    // E-3-PULVER exists by now, so no copy is counted, but a second position is still added: 11
    // from the first call, 12 from this one.
    EXPECT_EQ(m_sb->_Verknuepfte_Artikel_Uebernehmen(QStringLiteral("E-3"), {{QStringLiteral("PULVER"), true}}, keine),
              0);
    EXPECT_EQ(positionen(QStringLiteral("ARTIKELNR = 'E-3' and UTEILNR = 'E-3-PULVER' and POS in (11, 12)")), 2);
}

} // namespace
