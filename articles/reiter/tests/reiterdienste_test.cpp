/*
 * Checks the statements and rules of the article tabs in two groups. The first calls plain
 * functions with tables of inputs and expected results and touches no database. The second writes
 * a few rows, runs the built statements through spalte() with their bound values, and compares one
 * result column as a joined string, so a single comparison covers both which rows come back and in
 * what order. Rows of another article or kind are mixed in to show that they stay out.
 */
#include <gtest/gtest.h>

#include "articles/reiter/reiterdienste.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace artikelreiter;

namespace {

// --- rules without a database -----------------------------------------------------

TEST(ArtikelReiterRegeln, SortClauseOfTheOrders)
{
    // Starts from Auftrag, Kunde, Termin, Lieferdatum with Termin ticked; the swap puts Kunde
    // first, and Termin is unticked by hand because a swap leaves the ticks alone.
    auto kundeVorAuftrag = sortierVorgabe(QStringLiteral("Termin"));
    kundeVorAuftrag.swapItemsAt(0, 1);
    kundeVorAuftrag[0].aktiv = true;
    kundeVorAuftrag[1].aktiv = true;
    kundeVorAuftrag[2].aktiv = false;
    struct Fall {
        const char* name;
        QList<SortEintrag> liste;
        bool absteigend;
        const char* klausel;
    };
    // The direction reaches the ticked columns but not the tie-breakers, and with nothing ticked
    // the clause is ascending even when descending is asked for. In the last case Kunde
    // contributes its column plus both tie-breakers, and Auftrag, whose column is the order number
    // itself, adds just AUFTRAGNR and AUFPOS again.
    const Fall faelle[] = {
        {"nothing ticked, descending", sortierVorgabe(QStringLiteral("gibt es nicht")), true,
         "order by AP.TERMIN asc"},
        {"default Termin descending", sortierVorgabe(QStringLiteral("Termin")), true,
         "order by AP.TERMIN desc, AP.AUFTRAGNR asc, AP.AUFPOS asc"},
        {"Kunde above Auftrag, ascending", kundeVorAuftrag, false,
         "order by AP.KUNDENNR asc, AP.AUFTRAGNR asc, AP.AUFPOS asc, AP.AUFTRAGNR asc, AP.AUFPOS asc"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(auftraegeSortierung(f.liste, f.absteigend), QString::fromLatin1(f.klausel));
    }
    const auto vorgabe = sortierVorgabe(QStringLiteral("Termin"));
    ASSERT_EQ(vorgabe.size(), 4);
    EXPECT_EQ(vorgabe[0].titel + vorgabe[3].titel, QStringLiteral("AuftragLieferdatum"));
    EXPECT_TRUE(vorgabe[2].aktiv && !vorgabe[0].aktiv && !vorgabe[1].aktiv && !vorgabe[3].aktiv);
}

TEST(ArtikelReiterRegeln, CoverageColourStornoAndMkColumn)
{
    struct Fall {
        const char* lagerauftrag;
        double menge;
        int status;
        Deckung farbe;
    };
    // With "J" and quantity 3 the status picks the colour: 5 red, 15 yellow, 25 green, while 30
    // gives none. Quantity 0 or "N" turns the yellow of status 15 into no colour.
    const Fall faelle[] = {
        {"J", 3, 15, Deckung::Gelb}, {"J", 0, 15, Deckung::Keine}, {"J", 3, 5, Deckung::Rot},
        {"J", 3, 25, Deckung::Gruen}, {"J", 3, 30, Deckung::Keine}, {"N", 3, 15, Deckung::Keine},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.lagerauftrag) + " " + std::to_string(f.menge) + " " + std::to_string(f.status));
        EXPECT_EQ(deckungsFarbe(QString::fromLatin1(f.lagerauftrag), f.menge, f.status), f.farbe);
    }
    for (const char* s : {"STORNO", " storno ", "Storno"})
        EXPECT_TRUE(istStorno(QString::fromLatin1(s))) << s;
    // The whole word has to match, so "STORNIERT", which merely begins alike, is no cancellation.
    for (const char* s : {"", "Sperre", "STORNIERT"})
        EXPECT_FALSE(istStorno(QString::fromLatin1(s))) << s;
    EXPECT_EQ(mkAnzeige(QStringLiteral("0")), QString());
    EXPECT_EQ(mkAnzeige(QString()), QString());
    EXPECT_EQ(mkAnzeige(QStringLiteral("4711")), QStringLiteral("4711"));
}

TEST(ArtikelReiterRegeln, CostPerUnitAndNetPrice)
{
    // The delivered quantity goes first: 100 / 5 = 20 although 4 were ordered. With none delivered
    // it is 100 / 4 = 25, and with both at 0 the result is 0 instead of a division.
    EXPECT_DOUBLE_EQ(kostenProEinheit(100, 0, 4), 25);
    EXPECT_DOUBLE_EQ(kostenProEinheit(100, 5, 4), 20);
    EXPECT_DOUBLE_EQ(kostenProEinheit(100, 0, 0), 0);
    struct Fall {
        QVariant wert, menge, prozent;
        double netto;
    };
    // Worked through: 100 / 10 less 10 % is 9. A price quantity of 0, -2 or null counts as 1, so
    // 100 less 10 % is 90, and without a discount it stays 100.
    const Fall faelle[] = {
        {100.0, 10.0, 10.0, 9},       {100.0, 0.0, 10.0, 90},         {100.0, QVariant(), QVariant(), 100},
        {100.0, -2.0, QVariant(), 100}, {50.0, 1.0, 0.0, 50},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(nettopreis(f.wert, f.menge, f.prozent), f.netto);
}

TEST(ArtikelReiterRegeln, CopyDialogTextsAndNumber)
{
    EXPECT_FALSE(kopieTexte(-1).has_value());
    EXPECT_FALSE(kopieTexte(5).has_value());
    EXPECT_EQ(kopieTexte(0)->caption, QStringLiteral("Artikel kopieren"));
    EXPECT_EQ(kopieTexte(3)->label3, QStringLiteral("Artikel-Nr. der Kopie:"));
    EXPECT_EQ(kopieTexte(4)->label1, QStringLiteral("Der aktuelle Arbeitsplan wird dupliziert."));
    for (int m = 0; m <= 4; ++m)
        EXPECT_EQ(kopieTexte(m)->nurZiffern, m == 2) << m;
    EXPECT_EQ(kopieNummer(QStringLiteral("  ab-1x ")).value_or(QString()), QStringLiteral("AB-1X"));
    EXPECT_FALSE(kopieNummer(QStringLiteral("   ")).has_value());
}

// --- statements against the database ----------------------------------------------------

class ArtikelReiterAbfragen : public mv::testing::StammdatenTest {
protected:
    // The base fixture comes first because the transaction is bound to its m_db. Read committed
    // lets a later query see rows that other transactions have committed since, and nowait makes a
    // lock conflict fail at once instead of hanging the test.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    void TearDown() override
    {
        // Still active when a query threw before the commit in spalte(); the transaction is
        // released before the base fixture ends.
        if (m_ta->active())
            m_ta->rollback();
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    // the values of one column, "|"-separated (null as "-")
    QString spalte(const Abfrage& a, const QString& feld)
    {
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_ta.get());
        q.setSql(a.sql);
        for (auto it = a.parameter.cbegin(); it != a.parameter.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        m_ta->ensureActive();
        q.open();
        QStringList werte;
        for (; !q.eof(); q.next()) {
            // A null becomes "-" so that one row holding null differs from no row at all, which
            // joins to an empty string.
            const auto& f = q.fieldByName(feld);
            werte << (f.isNull() ? QStringLiteral("-") : f.asString());
        }
        q.close();
        m_ta->commit();
        return werte.join(QLatin1Char('|'));
    }
    void auftraegeAnlegen()
    {
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Anton')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'Berta')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (500, '10001', 'Auftrag')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (501, '10002', 'Auftrag')"));
        // For AB-1 the quantities 4 + 2 + 5 make 11 and the order values 40 + 20 + 50 make 110.
        // Row 4 belongs to XY-9 but shares customer, order and due date with row 3, so a statement
        // that forgot the article would show it.
        const char* zeilen[] = {
            "(1, 500, 1, '10001', 'AB-1', 4, 1, '2026-03-01', 'N', 10, 40)",
            "(2, 500, 2, '10001', 'AB-1', 2, 0, '2026-01-15', 'J', 2, 20)",
            "(3, 501, 1, '10002', 'AB-1', 5, 2, '2026-02-01', 'N', 0, 50)",
            "(4, 501, 2, '10002', 'XY-9', 7, 0, '2026-02-01', 'N', 0, 70)",
        };
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, "
                                "ZUTEILUNGSMENGE, TERMIN, LIEFERKZ, LIEFMENGE, BESTELLWERT) values ")
                 + QString::fromLatin1(z));
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
};

TEST_F(ArtikelReiterAbfragen, OrdersWithBoundFiltersAndSums)
{
    auftraegeAnlegen();
    const QString termin = auftraegeSortierung(sortierVorgabe(QStringLiteral("Termin")), false);
    struct Fall {
        const char* name;
        AuftragsFilter filter;
        const char* nummern;
        const char* menge;
    };
    AuftragsFilter alle;
    AuftragsFilter kunde;
    kunde.kundenNr = QStringLiteral("10002");
    AuftragsFilter zeitraum;
    zeitraum.terminVon = QDate(2026, 2, 1);
    zeitraum.terminBis = QDate(2026, 2, 28);
    AuftragsFilter offen;
    offen.status = QStringLiteral("N");
    AuftragsFilter boese;
    boese.kundenNr = QStringLiteral("1'or'");
    // Due dates order the rows 2 (January), 3 (February), 1 (March). The range starts on row 3's
    // own date, so the lower bound is inclusive. The open rows 3 and 1 add up to 5 + 4 = 9. The
    // customer with quotes is bound as a value and matches nothing: no order rows, yet the sums
    // still return one row with null, hence "-".
    const Fall faelle[] = {
        {"all, by due date", alle, "2|3|1", "11"},
        {"customer", kunde, "3", "5"},
        {"due date range", zeitraum, "3", "5"},
        {"open only", offen, "3|1", "9"},
        {"quote in the customer stays a value", boese, "", "-"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(spalte(auftraegeAbfrage(QStringLiteral("AB-1"), f.filter, termin), QStringLiteral("NUMMER")),
                  QString::fromLatin1(f.nummern));
        EXPECT_EQ(spalte(auftraegeSummen(QStringLiteral("AB-1"), f.filter), QStringLiteral("MENGE")),
                  QString::fromLatin1(f.menge));
    }
    // the part's figures and the customer's name come with each row
    const auto a = auftraegeAbfrage(QStringLiteral("AB-1"), kunde, termin);
    // Row 3 has BMENGE 5 and ZUTEILUNGSMENGE 2, which leaves 3.
    EXPECT_EQ(spalte(a, QStringLiteral("FERTIGUNGSMENGE_TEIL")), QStringLiteral("3"));
    EXPECT_EQ(spalte(a, QStringLiteral("SUCHNAME")), QStringLiteral("Berta"));
    EXPECT_EQ(spalte(auftraegeSummen(QStringLiteral("AB-1"), alle), QStringLiteral("BWERT")), QStringLiteral("110"));
    // a composed clause with repeated columns runs
    auto kundeVorAuftrag = sortierVorgabe(QString());
    kundeVorAuftrag.swapItemsAt(0, 1);
    // Both entries descend, so customer 10002 gives row 3 first. Rows 1 and 2 share customer 10001
    // and order 500; the ascending position then puts row 1 before row 2.
    kundeVorAuftrag[0].aktiv = kundeVorAuftrag[1].aktiv = true;
    EXPECT_EQ(spalte(auftraegeAbfrage(QStringLiteral("AB-1"), alle, auftraegeSortierung(kundeVorAuftrag, true)),
                     QStringLiteral("NUMMER")),
              QStringLiteral("3|1|2"));
}

TEST_F(ArtikelReiterAbfragen, WhereUsedAndQuotations)
{
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'BG-1', 'Baugruppe')"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'BG-1', 10, "
                        "'AB-1', 2)"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (2, 'BG-2', 20, "
                        "'AB-1', 1)"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (3, 'BG-1', 20, "
                        "'XY-9', 1)"));
    const auto t = teileverwendungAbfrage(QStringLiteral("AB-1"));
    EXPECT_EQ(spalte(t, QStringLiteral("ARTIKELNR")), QStringLiteral("BG-1|BG-2"));
    // BG-2 has no ARTIKEL row, yet it is listed with a null description: a parent without master
    // data must not vanish from the list.
    EXPECT_EQ(spalte(t, QStringLiteral("ARTIKELBEZ")), QStringLiteral("Baugruppe|-"));

    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Anton')"));
    exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (70, '10001')"));
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE) values (1, 70, 1, 'AB-1', "
                        "3)"));
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE) values (2, 70, 2, 'AB-1', "
                        "6)"));
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE) values (3, 70, 3, 'XY-9', "
                        "1)"));
    // Position 2 with quantity 6 comes before position 1 with 3, so plain entry order would fail
    // here.
    EXPECT_EQ(spalte(angeboteAbfrage(QStringLiteral("AB-1")), QStringLiteral("BMENGE")), QStringLiteral("6|3"));
}

TEST_F(ArtikelReiterAbfragen, PurchasePricesSortBySupplierNameInBothDirections)
{
    // Supplier numbers and names run in opposite order, 1 Zander and 2 Abel, so a sort by number
    // cannot pass for one by name.
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (1, 'Zander')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (2, 'Abel')"));
    // Rows 4 (KZ "M") and 5 (TYP "E") must stay out of the results.
    const char* zeilen[] = {
        "(1, 'AB-1', 1, 'P', 'A', 10)", "(2, 'AB-1', 2, 'P', 'A', 20)", "(3, 'AB-1', 1, 'P', 'A', 30)",
        "(4, 'AB-1', 2, 'P', 'M', 40)", "(5, 'AB-1', 2, 'E', 'A', 50)",
    };
    for (const char* z : zeilen)
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, LIEFERANTENNR, TYP, KZ, WERT) values ")
             + QString::fromLatin1(z));
    struct Fall {
        int schluessel;
        bool absteigend;
        const char* nummern;
    };
    // Within one supplier the entries follow the direction too: ascending gives Abel's 2, then
    // Zander's 1 and 3; descending gives Zander's 3 and 1, then Abel's 2.
    const Fall faelle[] = {
        {0, false, "1|2|3"}, {0, true, "3|2|1"}, {1, false, "2|1|3"}, {1, true, "3|1|2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.schluessel) + (f.absteigend ? " desc" : " asc"));
        EXPECT_EQ(spalte(einkaufspreiseAbfrage(QStringLiteral("AB-1"), f.schluessel, f.absteigend),
                         QStringLiteral("NUMMER")),
                  QString::fromLatin1(f.nummern));
    }
}

} // namespace
