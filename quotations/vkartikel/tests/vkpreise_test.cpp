// The prices of a VK article against the real database: scale prices from
// the costs, the copy into the sales prices, the prices a quotation takes by
// default, and the quotation made from them.
#include <gtest/gtest.h>

#include "quotations/angebot/dataangebot.h"
#include "quotations/vkartikel/vkpreise.h"
#include "quotations/vorkalk/tests/vorkalktest.h"

namespace {

// V100 is the common basis of the expected prices: order costs of 100 are divided by the quantity,
// and 5 + 3 are added per piece, so 50 pieces cost 2 + 8 = 10 before surcharges. KALKPREIS has a
// third decimal on purpose, so that its rounding shows when it is copied into the sales prices.
class VkPreise : public mv::testing::VorkalkTest {
protected:
    void SetUp() override
    {
        VorkalkTest::SetUp();
        kopf(QStringLiteral("V100"));
        exec(QStringLiteral("update VKARTIKEL set RUESTKOSTEN = 100, MATKOST = 5, FERTKOST = 3, KALKPREIS = 12.345 "
                            "where ARTIKELNR = 'V100'"));
    }
    // Values are compared as the text the database makes of them, which lets one string check
    // several columns and rows at once.
    QString text(const QString& sql) { return scalar(sql).toString(); }
};

// The price is r / menge + m + f + z, rounded to cents. With a surcharge of 0.8 and one piece this
// is 100 + 5 + 3 + 0.8 = 108.8. A quantity of 0 gives the price 0 instead of a division by zero.
TEST(VkStaffelpreis, OrderCostsAreSpreadOverTheQuantity)
{
    const struct {
        double r, m, f, z, menge, preis;
    } faelle[] = {{100, 5, 3, 0, 50, 10.0},     // 2 + 8
                  {100, 5, 3, 0.8, 1, 108.8},   // the whole order costs on one piece
                  {10, 0, 0, 0, 3, 3.33},       // 3.333… to cents
                  {1, 0, 0, 0, 8, 0.13},        // 0.125 half away from zero
                  {100, 5, 3, 0, 0, 0}};        // no quantity, no price
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.menge);
        EXPECT_DOUBLE_EQ(vkpreise::staffelpreis(f.r, f.m, f.f, f.z, f.menge), f.preis);
    }
}

TEST_F(VkPreise, ScalePricesTakeTheSurchargesOfTheirCosts)
{
    // 10 % on M + F = 0.80; a material line is no surcharge
    kosten(QStringLiteral("V100"), QStringLiteral("Z"), 10, 2, 3);
    kosten(QStringLiteral("V100"), QStringLiteral("MK"), 5, 1, 0, 1, QStringLiteral("J"));
    // 100 / 50 = 2 for the order costs, 8 for material and production and 0.80 from the line of 10
    // percent make 10.80. Had the MK line been counted as well, the price would be higher.
    EXPECT_DOUBLE_EQ(vkpreise::staffelpreisRechnen(*m_vk, QStringLiteral("V100"), 50), 10.8);
    for (double menge : {1.0, 50.0, 100.0})
        ASSERT_GT(vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), menge).wertOder(-1), 0);
    // The default of -1 keeps a failure apart from the answer 0, which here means that no scale
    // was stored. The list below confirms it, as it contains only the three quantities from the
    // loop.
    EXPECT_EQ(vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 0).wertOder(-1), 0);
    // The rows are sorted in the inner select because list() joins them in the order in which they
    // arrive. The expected prices are 100 + 8.8, 2 + 8.8 and 1 + 8.8; the long decimals are the
    // text form of the stored doubles, not a missing rounding.
    EXPECT_EQ(text(QStringLiteral("select list(MENGE || ':' || PREIS, ' ') from (select * from VKARTIKELPREISE order "
                                  "by MENGE)")),
              QStringLiteral("1.000000000000000:108.8000000000000 50.00000000000000:10.80000000000000 "
                             "100.0000000000000:9.800000000000001"));
    // costs change: computing anew follows them
    exec(QStringLiteral("update VKARTIKEL set RUESTKOSTEN = 0 where ARTIKELNR = 'V100'"));
    // Stored scales keep their price until this call. Without order costs the quantity no longer
    // matters, so all three rows come to 8 + 0.80 = 8.80.
    ASSERT_TRUE(vkpreise::staffelpreiseNeuBerechnen(*m_vk, QStringLiteral("V100")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VKARTIKELPREISE where PREIS = 8.8")), 3);
}

TEST_F(VkPreise, ScaleOfThePurchasePriceStandsForTheMaterialWhenSoSet)
{
    // RUESTKOSTEN 100, FERTKOST 3; MATKOST 5 unless the purchase price is asked
    exec(QStringLiteral("update VKARTIKEL set MATERIALNR = 77 where ARTIKELNR = 'V100'"));
    // WERT is written as 0 and the price goes into KALKEKPREIS, so a calculation that read WERT
    // would show at once. The third row belongs to article 77, which V100 names as its MATERIALNR.
    const QString ek = QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, TYP, ABMENGE, WERT, KALKEKPREIS) "
                                      "values (%1, '%2', 'P', %3, 0, %4)");
    exec(ek.arg(1).arg(QStringLiteral("V100")).arg(1).arg(20));
    exec(ek.arg(2).arg(QStringLiteral("V100")).arg(100).arg(12));
    exec(ek.arg(3).arg(QStringLiteral("77")).arg(10).arg(7));
    // Each expected price is 100 / menge plus the material share plus 3 for production. With S,
    // the types K and D take the scale of the article itself, E that of its material and B none.
    // The scale used is the one with the largest ABMENGE not above the quantity, so 50 pieces
    // still get the price of 20.
    const struct {
        const char* einstellung;
        const char* typ;
        double kalkEk, menge, preis;
    } faelle[] = {
        {"K", "K", 0, 100, 9},      // 1 + 5 + 3: the stored material costs
        {"S", "K", 0, 100, 16},     // 1 + 12 + 3: the article's scale at 100
        {"S", "K", 0, 50, 25},      // 2 + 20 + 3: the scale at 1 still holds
        {"S", "D", 0, 100, 16},
        {"S", "E", 0, 50, 12},      // 2 + 7 + 3: the material's scale at 10
        {"S", "E", 0, 5, 23},       // below every scale of the material: 0
        {"S", "B", 0, 100, 4},      // an assembly has no purchase price
        {"S", "K", 30, 100, 34},    // the calculated purchase price wins
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.einstellung) + f.typ + std::to_string(f.menge));
        // The setting and the article row are both changed before the calculation, which reads
        // them anew for each case.
        m_dg->VKARTIKEL_EKPREIS = QLatin1String(f.einstellung);
        exec(QStringLiteral("update VKARTIKEL set TYP = '%1', KALKEKPREIS = %2 where ARTIKELNR = 'V100'")
                 .arg(QLatin1String(f.typ))
                 .arg(f.kalkEk));
        EXPECT_DOUBLE_EQ(vkpreise::staffelpreisRechnen(*m_vk, QStringLiteral("V100"), f.menge), f.preis);
    }
    // Reached even after a failed case, since EXPECT does not leave the loop.
    m_dg->VKARTIKEL_EKPREIS.clear();
}

TEST_F(VkPreise, ChosenScalesOrTheCalculatedPriceGoIntoTheSalesPrices)
{
    // without scale prices: the calculated price, once
    ASSERT_EQ(vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {}, QString()).wertOder(-1), 1);
    EXPECT_EQ(text(QStringLiteral("select coalesce(LFDNR, -1) || ':' || ABMENGE || ':' || WERT || ':' || TYP || ':' || "
                                  "BERECHERLEDIGT from PREISE where ARTIKELNR = 'V100'")),
              QStringLiteral("-1:1.000000000000000:12.35000000000000:P:N"));
    // Removes the single price so that the next check shows the scale rows alone.
    exec(QStringLiteral("delete from PREISE"));
    const int s1 = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 1).wertOder(-1);
    const int s50 = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 50).wertOder(-1);
    const int s100 = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 100).wertOder(-1);
    // The scales are passed by the numbers staffelpreisNeu returned, and the order of the list
    // decides the running numbers: s100 comes first and gets 1, s1 gets 2.
    ASSERT_EQ(vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {s100, s1}, QStringLiteral("20001")).wertOder(-1), 2);
    // running numbers continue after the last one
    ASSERT_EQ(vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {s50}, QString()).wertOder(-1), 1);
    // The third row shows '-' for the customer, so an empty customer number is stored as null and
    // not as an empty text.
    EXPECT_EQ(text(QStringLiteral("select list(LFDNR || ':' || cast(ABMENGE as integer) || ':' || coalesce(KUNDENNR, "
                                  "'-'), ' ') from (select * from PREISE order by LFDNR)")),
              QStringLiteral("1:100:20001 2:1:20001 3:50:-"));
}

TEST_F(VkPreise, OrderAndOneTimeCostsGoSeparatelyIntoTheSalesPrices)
{
    // order costs: the line of 0 is left out; one-time costs: in line order
    kosten(QStringLiteral("V100"), QStringLiteral("RK"), 80);
    kosten(QStringLiteral("V100"), QStringLiteral("RK"), 0);
    kosten(QStringLiteral("V100"), QStringLiteral("WK"), 300);
    kosten(QStringLiteral("V100"), QStringLiteral("PK"), 120);
    // Gives each cost line an article named after its kind, so that every row in the price list
    // can be traced to its source.
    exec(QStringLiteral("update VKARTIKELKOSTEN set ZUSATZARTIKELNR = KOSTENART || '-ART'"));
    // Reads the price list and then empties it. The delete is part of the test's logic: each
    // following call starts without rows, so its running numbers begin at 1 again. Reading twice
    // in a row would give an empty result the second time.
    const auto liste = [&] {
        const QString l = text(QStringLiteral("select list(coalesce(LFDNR, '-') || ':' || coalesce(ZUSATZARTIKELNR, "
                                              "'-') || ':' || cast(WERT as numeric(12,2)), ' ') from (select * from "
                                              "PREISE where ARTIKELNR = 'V100' order by NUMMER)"));
        exec(QStringLiteral("delete from PREISE"));
        return l;
    };
    // zeilen counts every row written, including the calculated price. With both flags set this is
    // 1 + 1 + 2 = 4, as the RK line of 0 adds nothing. Order costs carry no running number, while
    // the one-time costs are numbered.
    const struct {
        bool auftrag, einmal;
        int zeilen;
        const char* preise;
    } faelle[] = {
        {false, false, 1, "-:-:12.35"},
        {true, false, 2, "-:-:12.35 -:RK-ART:80.00"},
        {false, true, 3, "-:-:12.35 1:WK-ART:300.00 2:PK-ART:120.00"},
        {true, true, 4, "-:-:12.35 -:RK-ART:80.00 1:WK-ART:300.00 2:PK-ART:120.00"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.preise);
        EXPECT_EQ(vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {}, QString(), f.auftrag, f.einmal).wertOder(-1),
                  f.zeilen);
        EXPECT_EQ(liste(), QLatin1String(f.preise));
    }

    // with scale prices the order costs are in them; the one-time costs
    // follow the scales' running numbers
    const int s10 = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 10).wertOder(-1);
    // The scale for 10 pieces is 100 / 10 + 8 = 18. Although the order costs are asked for, no
    // RK-ART row appears, so the count is 1 + 2 = 3.
    EXPECT_EQ(vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {s10}, QString(), true, true).wertOder(-1), 3);
    EXPECT_EQ(liste(), QStringLiteral("1:-:18.00 2:WK-ART:300.00 3:PK-ART:120.00"));

    // a one-time line without its price article stops there; the rows
    // before it stay
    exec(QStringLiteral("update VKARTIKELKOSTEN set ZUSATZARTIKELNR = null where KOSTENART = 'PK'"));
    m_boxen->clear();
    QString hinweis;
    EXPECT_EQ(
        vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {s10}, QString(), false, true, &hinweis).wertOder(-1),
        2);
    // The stop is no failure: the call still answers with the 2 rows it wrote, the scale and
    // WK-ART, and gives the reason through the out parameter. A caller that looks only at the
    // count would miss that PK is absent.
    EXPECT_EQ(hinweis, QStringLiteral("Artikelnummer fehlt bei einmaligen Kosten!\n\rBitte in Kalkulationswerte "
                                      "eintragen, dann in \n\rKalkulation neu hinzufügen."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(liste(), QStringLiteral("1:-:18.00 2:WK-ART:300.00"));
}

TEST_F(VkPreise, AFailingPriceListIsAnsweredForTheWindow)
{
    // The tables are dropped one after the other, so that the first error can only come from
    // PREISE and the next two from VKARTIKELPREISE. In all three cases the caller gets the text,
    // while no box and no report is produced.
    dropTableWithDependents(QStringLiteral("PREISE"));
    const TErgebnis<int> r = vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {}, QString());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Übernehmen der Preise in die Preisliste."));
    // the scale prices
    dropTableWithDependents(QStringLiteral("VKARTIKELPREISE"));
    const TErgebnis<int> neu = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 10);
    EXPECT_EQ(neu.Meldung(), QStringLiteral("Problem beim Anlegen des Staffelpreises."));
    const TErgebnis<> rechnen = vkpreise::staffelpreiseNeuBerechnen(*m_vk, QStringLiteral("V100"));
    EXPECT_EQ(rechnen.Meldung(), QStringLiteral("Problem beim Berechnen der Staffelpreise."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(VkPreise, QuotationTakesValidUnchargedPricesUnderOnePosition)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART) values ('20001', 'MUSTER', 'Muster GmbH', "
                        "'Kunde')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'RUEST', 'Rüstkosten')"));
    const int s1 = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 1).wertOder(-1);
    const int s50 = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 50).wertOder(-1);
    const int s100 = vkpreise::staffelpreisNeu(*m_vk, QStringLiteral("V100"), 100).wertOder(-1);
    // The three scales take the running numbers 1 to 3 for customer 20001; the rows inserted by
    // hand below continue with 4 to 7.
    ASSERT_EQ(vkpreise::preiseInPreisliste(*m_vk, QStringLiteral("V100"), {s1, s50, s100}, QStringLiteral("20001")).wertOder(-1), 3);
    // the set-up price article, an expired and a charged price
    const QString preis = QStringLiteral(
        "insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, KUNDENNR, LFDNR, GUELTIGVON, GUELTIGBIS, ABMENGE, "
        "WERTART, WERT, BERECHERLEDIGT, TYP, SKONTOFAEHIG, PREISMENGE) values (%1, 'V100', %2, '20001', %3, "
        "'2026-01-01', %4, 1, 'Preis', 50, '%5', 'P', 'J', 1)");
    exec(preis.arg(901).arg(QStringLiteral("'RUEST'")).arg(4).arg(QStringLiteral("null"), QStringLiteral("N")));
    exec(preis.arg(902).arg(QStringLiteral("null")).arg(5).arg(QStringLiteral("'2026-02-01'"), QStringLiteral("N")));
    exec(preis.arg(903).arg(QStringLiteral("null")).arg(6).arg(QStringLiteral("null"), QStringLiteral("J")));
    // a price expiring on the day and one without a charged mark are taken
    exec(preis.arg(904).arg(QStringLiteral("null")).arg(7).arg(QStringLiteral("'2026-12-14'"), QString()));
    // The day is passed in, so the result does not depend on when the test runs. Of the seven
    // prices, 902 ended in February and 903 is charged, which leaves the three scales, 901 and
    // 904.
    const QList<int> gewaehlt = vkpreise::angebotsPreise(*m_vk, QStringLiteral("V100"), QDate(2026, 12, 14));
    ASSERT_EQ(gewaehlt.size(), 5);
    // mid(3) skips the scale rows, whose numbers were assigned during the copy and are not known
    // here.
    EXPECT_EQ(gewaehlt.mid(3), (QList<int>{901, 904}));

    T_dataAngebot angebote;
    const int nr = angebote._Angebot_Aus_Preisliste(QStringLiteral("V100"), gewaehlt, QStringLiteral("20001"),
                                                    QString(), QString(), 0, 0)
                       .wertOder(-1);
    ASSERT_GT(nr, 0) << berichtTexte().join('\n').toStdString();
    // All five prices share position 1. A price with an extra article becomes a row of kind P
    // under that article's number, here RUEST; the others are of kind A under V100 itself. The
    // rows follow the order of the chosen prices.
    EXPECT_EQ(text(QStringLiteral("select list(POS || ':' || PREISART || ':' || ARTIKELNR || ':' || cast(BMENGE as "
                                  "integer), ' ') from (select * from ANGEBOTPOS where ANGEBOTNR = %1 order by NUMMER)")
                       .arg(nr)),
              QStringLiteral("1:A:V100:1 1:A:V100:50 1:A:V100:100 1:P:RUEST:1 1:A:V100:1"));
}

} // namespace
