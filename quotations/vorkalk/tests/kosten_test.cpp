// Pricing a VK article: surcharges, operation values, the calculation from
// material, operations and parts, and the parts per material format.
#include <gtest/gtest.h>

#include "quotations/vorkalk/kalkulation.h"
#include "quotations/vorkalk/tests/vorkalktest.h"

namespace {

using mv::testing::VorkalkTest;
using vorkalk::Kostenzeile;

// Builds a surcharge line for the table below. There einheit 1 is an amount and 2 a percentage;
// bezug 1 refers to material, 2 to production, 3 to both together, 4 is in hundred and 0 has no
// base. A plusminus of 2 subtracts, the default 1 adds.
Kostenzeile zeile(double wert, int einheit, int bezug, int pm = 1)
{
    Kostenzeile z;
    z.kostenart = QStringLiteral("Z");
    z.wert = wert;
    z.einheit = einheit;
    z.bezug = bezug;
    z.plusminus = pm;
    return z;
}

// Surcharges are summed in two passes, the in-hundred lines last. For 100 + 50 the first pass adds
// 10 % = 15, and the second takes 165 * 10 / 90 = 18.33 on the raised base. Two in-hundred lines
// share one base: each gives 100 * 10 / 90 = 11.11, so the second does not build on the first. At
// 100 % the divisor would be 0, so that line counts 0 and is reported as reset.
TEST(VorkalkZuschlaege, Table)
{
    struct Fall {
        const char* name;
        std::vector<Kostenzeile> zeilen;
        double M, F, summe;
        int zurueckgesetzt;
    };
    // Expected sums are made of amounts already rounded to cents. In the last case 0.125 and
    // -0.125 must cancel out; rounding half up would leave 0.13 - 0.12 = 0.01.
    const Fall faelle[] = {
        {"10 % on HK", {zeile(10, 2, 3)}, 100, 50, 15.00, 0},
        {"10 % discount on HK", {zeile(10, 2, 3, 2)}, 100, 50, -15.00, 0},
        {"in hundred after pass 1", {zeile(10, 2, 3), zeile(10, 2, 4)}, 100, 50, 15 + 18.33, 0},
        {"two in hundred on one base", {zeile(10, 2, 4), zeile(10, 2, 4)}, 60, 40, 22.22, 0},
        {"in hundred of 100 counts 0", {zeile(100, 2, 4)}, 100, 50, 0, 1},
        {"amount counts in both passes", {zeile(10, 1, 4)}, 80, 0, 10 + 10, 0},
        {"percent without base counts 0", {zeile(10, 2, 0)}, 100, 50, 0, 0},
        {"percent of material / production", {zeile(10, 2, 1), zeile(10, 2, 2)}, 100, 50, 15, 0},
        {"amount rounded half away", {zeile(0.125, 1, 0), zeile(-0.125, 1, 0)}, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Works on a copy, so that a line reset to 0 leaves the table as it is.
        auto z = f.zeilen;
        std::vector<int> zurueck;
        EXPECT_NEAR(vorkalk::zuschlaegeSummieren(z, f.M, f.F, &zurueck), f.summe, 1e-9);
        EXPECT_EQ(int(zurueck.size()), f.zurueckgesetzt);
    }
}

// The rates are per hour. 120 seconds are 2 minutes, at 60 an hour 2.00 a piece, and twice that is
// 4.00. Set-up does not depend on the quantity: 15 minutes at 60 give 15.00 although the quantity
// is 2.
TEST(VorkalkArbeitsgang, ValuesInMinutesAndSeconds)
{
    struct Fall {
        double ezeit, rzeit, ek, rk, anzahl;
        bool sekunden;
        double arb, ruest;
    };
    const Fall faelle[] = {
        {120, 0, 60, 0, 2, true, 4.00, 0},
        {2, 15, 60, 60, 2, false, 4.00, 15.00},
    };
    for (const Fall& f : faelle) {
        const auto w = vorkalk::arbeitsgangWerte(f.ezeit, f.rzeit, f.ek, f.rk, f.anzahl, f.sekunden);
        EXPECT_DOUBLE_EQ(w.arbwert, f.arb) << f.ezeit;
        EXPECT_DOUBLE_EQ(w.ruestwert, f.ruest) << f.ezeit;
    }
}

// Whole parts are counted along each side and multiplied: 3000 / 500 = 6 and 1500 / 300 = 5 give
// 30. The web is added to the part's measure, so 1000 / 310 = 3.2 leaves 3 a side and 9 in all.
// When the rest is not charged, the fractions stay and the same sheet gives about 10.41. The
// weight per part is the format's weight divided by the count.
TEST(VorkalkMaterial, PartsPerFormat)
{
    struct Fall {
        const char* name;
        vorkalk::Format format;
        double X, Y, steg;
        bool rest;
        double n, gewicht;
    };
    const Fall faelle[] = {
        {"3000 x 1500, 500 x 300", {3000, 1500, 0, 0, 30}, 500, 300, 0, false, 30, 1},
        {"1000 x 1000, 300 x 300, web 10", {1000, 1000, 0, 0, 9}, 300, 300, 10, false, 9, 1},
        {"same, rest not charged", {1000, 1000, 0, 0, 0}, 300, 300, 10, true, (1000.0 / 310) * (1000.0 / 310), 0},
        {"only X: a strip, then turned", {1000, 500, 0, 0, 0}, 200, 0, 0, false, 10, 0},
        {"calculation length doubles", {2000, 1000, 1000, 0, 0}, 500, 1000, 0, false, 4, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto e = vorkalk::teileProFormat(f.format, f.X, f.Y, f.steg, f.rest);
        EXPECT_TRUE(e.gerechnet);
        EXPECT_NEAR(e.teileProFormat, f.n, 1e-9);
        // A weight of 0 in the table means that the case does not check it.
        if (f.gewicht > 0) {
            EXPECT_NEAR(e.gewicht, f.gewicht, 1e-9);
        }
    }
    EXPECT_NEAR(vorkalk::teileProFormat({1000, 1000, 0, 0, 0}, 300, 300, 10, true).teileProFormat, 10.41, 0.005);
    // Without either part measure there is nothing to divide by, and the result says so in
    // gerechnet.
    EXPECT_FALSE(vorkalk::teileProFormat({1000, 1000, 0, 0, 0}, 0, 0, 10, true).gerechnet);
}

// The same sheet as in the first table case, now read from MATSTAMM and written to the article's
// head: 30 parts, and 30 / 30 = 1 for the weight.
TEST_F(VorkalkTest, MaterialNeedWritesPartsWeightAndMaterialCost)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, FORMATX, FORMATY, GEWICHT, PREIS, PREISEINH) values "
                        "(5, 3000, 1500, 30, 60, 1)"));
    kopf(QStringLiteral("VK-BLECH"));
    exec(QStringLiteral("update VKARTIKEL set MATERIALNR = 5, TEILEMASS1 = 500, TEILEMASS2 = 300, MATERIALPREIS = 60 "
                        "where ARTIKELNR = 'VK-BLECH'"));
    ASSERT_TRUE(m_vk->_Materialbedarf_Rechnen(QStringLiteral("VK-BLECH")).wertOder(false));
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-BLECH"), QStringLiteral("TEILEPROFORMAT")), 30);
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-BLECH"), QStringLiteral("GEWICHT")), 1);
    EXPECT_GT(kopfWert(QStringLiteral("VK-BLECH"), QStringLiteral("GERECHNETE_MATKOSTEN")), 0);
    kopf(QStringLiteral("VK-OHNE"));
    // An article without material is answered with false. The fallback is true here so that an
    // error cannot pass for that answer.
    EXPECT_FALSE(m_vk->_Materialbedarf_Rechnen(QStringLiteral("VK-OHNE")).wertOder(true));
}

// Manufacturing cost is 100 + 50 = 150, and 10 % on it makes the price 165. The line of 100 % in
// hundred adds nothing and is stored as 0. RK, PK and WK go into their own head fields and leave
// the price alone.
TEST_F(VorkalkTest, SumsOfCostLinesAndHundredWarning)
{
    kopf(QStringLiteral("VK-S"));
    kosten(QStringLiteral("VK-S"), QStringLiteral("MK"), 100);
    kosten(QStringLiteral("VK-S"), QStringLiteral("FK"), 50);
    kosten(QStringLiteral("VK-S"), QStringLiteral("Z"), 10, 2, 3);
    kosten(QStringLiteral("VK-S"), QStringLiteral("Z"), 100, 2, 4);
    kosten(QStringLiteral("VK-S"), QStringLiteral("RK"), 40);
    kosten(QStringLiteral("VK-S"), QStringLiteral("PK"), 7);
    kosten(QStringLiteral("VK-S"), QStringLiteral("WK"), 3);
    // the line set to 0 is counted in the answer (the window warns for it);
    // the service opens no box
    const TErgebnis<int> erst = m_vk->_Kosten_Summieren(QStringLiteral("VK-S"));
    // The value is read only after this check, since an error carries none.
    ASSERT_TRUE(erst);
    EXPECT_EQ(*erst, 1);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), QStringLiteral("BEZUG = 4 and WERT = 0")), 1);
    // once at 0 the line is no longer one to warn about
    const TErgebnis<int> nochmal = m_vk->_Kosten_Summieren(QStringLiteral("VK-S"));
    ASSERT_TRUE(nochmal);
    EXPECT_EQ(*nochmal, 0);
    // Putting the value back to 100 shows that the answer follows from the stored lines and not
    // from an earlier call.
    exec(QStringLiteral("update VKARTIKELKOSTEN set WERT = 100 where BEZUG = 4"));
    const TErgebnis<int> wieder = m_vk->_Kosten_Summieren(QStringLiteral("VK-S"));
    ASSERT_TRUE(wieder);
    EXPECT_EQ(*wieder, 1);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), QStringLiteral("BEZUG = 4 and WERT = 0")), 1);
    const QString a = QStringLiteral("VK-S");
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("HERSTELLKOSTEN")), 150);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("KALKPREIS")), 165);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("RUESTKOSTEN")), 40);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("PROGRAMMKOSTEN")), 7);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("WERKZEUGKOSTEN")), 3);
    // removing the last line of a kind leaves its sum 0
    exec(QStringLiteral("delete from VKARTIKELKOSTEN where KOSTENART in ('RK', 'Z')"));
    ASSERT_TRUE(m_vk->_Kosten_Summieren(a));
    // The sum must be written as 0 even though no RK line is left to add up; otherwise the head
    // would keep the old 40.
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("RUESTKOSTEN")), 0);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("KALKPREIS")), 150);
}

// A costing gathers the article's own material and operations and the parts' cost lines, writes
// them into the standard cost lines, and then sums these into the head.
TEST_F(VorkalkTest, CalculationFromMaterialOperationsAndParts)
{
    // a VK sub-part with its own cost lines
    kopf(QStringLiteral("VK-UNTER"));
    kosten(QStringLiteral("VK-UNTER"), QStringLiteral("MK"), 5);
    kosten(QStringLiteral("VK-UNTER"), QStringLiteral("FK"), 3);
    kosten(QStringLiteral("VK-UNTER"), QStringLiteral("RK"), 20);
    kosten(QStringLiteral("VK-UNTER"), QStringLiteral("PK"), 8);
    kosten(QStringLiteral("VK-UNTER"), QStringLiteral("WK"), 4);
    // The sub-part's own surcharge is not passed on: 99 turns up in none of the sums below.
    kosten(QStringLiteral("VK-UNTER"), QStringLiteral("Z"), 99);
    // the assembly: material 10, one operation (production 6, set-up 15)
    kopf(QStringLiteral("VK-BG"), QStringLiteral("B"));
    exec(QStringLiteral("update VKARTIKEL set GERECHNETE_MATKOSTEN = 10 where ARTIKELNR = 'VK-BG'"));
    // The production value agrees with its inputs: 3 minutes at 60 an hour, times 2, is 6.
    arbeitsgang(QStringLiteral("VK-BG"), 10, 3, 60, 2, 6, 15);
    teil(QStringLiteral("VK-BG"), 10, QStringLiteral("A"), QStringLiteral("VK-UNTER"), 2, 1.5);
    // a master part not in ARTIKEL adds only its weight
    teil(QStringLiteral("VK-BG"), 20, QStringLiteral("S"), QStringLiteral("UNBEKANNT"), 3, 0.25, 100, 100);
    // A line marked J receives the calculated value, here 20 for material, while the N line after
    // it keeps what was entered.
    kosten(QStringLiteral("VK-BG"), QStringLiteral("MK"), 0, 1, 0, 1, QStringLiteral("J"));
    kosten(QStringLiteral("VK-BG"), QStringLiteral("MK"), 1.5, 1, 0, 1, QStringLiteral("N"));
    kosten(QStringLiteral("VK-BG"), QStringLiteral("FK"), 0, 1, 0, 1, QStringLiteral("J"));
    kosten(QStringLiteral("VK-BG"), QStringLiteral("Z"), 10, 2, 3);
    kosten(QStringLiteral("VK-BG"), QStringLiteral("RK"), 0);
    kosten(QStringLiteral("VK-BG"), QStringLiteral("RK"), 11);
    ASSERT_TRUE(m_vk->_Kalkulation_Rechnen(QStringLiteral("VK-BG")));
    const QString a = QStringLiteral("VK-BG");
    // M = 10 + 2 × 5, F = 6 + 2 × 3; the MK line without standard costs keeps 1.5
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("MATKOST")), 21.5);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("FERTKOST")), 12);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("HERSTELLKOSTEN")), 33.5);
    // The 10 % surcharge is taken on 33.5; set-up, program and tool costs stay out of the price.
    EXPECT_NEAR(kopfWert(a, QStringLiteral("KALKPREIS")), 33.5 + 3.35, 1e-9);
    // The weights of the part lines are added as they stand, 1.5 + 0.25, without multiplying by
    // the quantities 2 and 3.
    EXPECT_NEAR(kopfWert(a, QStringLiteral("GEWICHT")), 1.75, 1e-9);
    // set-up 15 + 20 once into the first RK line, the second keeps 11
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(WERT as integer), ',') from (select WERT from VKARTIKELKOSTEN where ARTIKELNR = "
                                    "'VK-BG' and KOSTENART = 'RK' order by NUMMER)"))
                  .toString(),
              QStringLiteral("35,11"));
    // Set-up of a sub-part counts once per order line and not per piece: 15 + 20 = 35, not 15 + 2
    // * 20. The untouched second line adds 11.
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("RUESTKOSTEN")), 46);
    // no PK / WK lines: they are appended with the sub-part's values, once
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTENBEZEICHNUNG || '=' || cast(WERT as integer), ',') from (select * from "
                                    "VKARTIKELKOSTEN where ARTIKELNR = 'VK-BG' and KOSTENART in ('PK', 'WK') "
                                    "order by NUMMER)"))
                  .toString(),
              QStringLiteral("Programmkosten=8,Werkzeugkosten=4"));
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("PROGRAMMKOSTEN")), 8);
    EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("WERKZEUGKOSTEN")), 4);

    // without any RK line the set-up costs get a line "Rüstkosten"
    exec(QStringLiteral("delete from VKARTIKELKOSTEN where ARTIKELNR = 'VK-BG' and KOSTENART = 'RK'"));
    ASSERT_TRUE(m_vk->_Kalkulation_Rechnen(a));
    // The new line holds 15 + 20 again; the 11 went with the deleted lines. It is marked as a
    // standard cost line.
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"),
                     QStringLiteral("ARTIKELNR = 'VK-BG' and KOSTENBEZEICHNUNG = 'Rüstkosten' and WERT = 35 and "
                                    "STANDARDKOSTEN = 'J'")),
              1);
    EXPECT_FALSE(m_vk->_Kalkulation_Rechnen(QStringLiteral("FEHLT")));
}

// Unlike the weight in the costing, the raw weight multiplies by the quantity. The VK part takes
// its share of the sheet, 30 / 30 = 1, and the master part its own weight of 0.5, so the assembly
// has 2 * 1 + 4 * 0.5 = 4.
TEST_F(VorkalkTest, RawWeightOverVkAndMasterParts)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, GEWICHT) values (5, 30)"));
    kopf(QStringLiteral("VK-BLECH"));
    exec(QStringLiteral("update VKARTIKEL set MATERIALNR = 5, TEILEPROFORMAT = 30 where ARTIKELNR = 'VK-BLECH'"));
    kopf(QStringLiteral("VK-BG"), QStringLiteral("B"));
    teil(QStringLiteral("VK-BG"), 10, QStringLiteral("A"), QStringLiteral("VK-BLECH"), 2);
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, GEWICHT) values ('KAUF', 1, 'K', 0.5)"));
    teil(QStringLiteral("VK-BG"), 20, QStringLiteral("S"), QStringLiteral("KAUF"), 4);
    EXPECT_NEAR(m_vk->_Rohgewicht_Rechnen(QStringLiteral("VK-BG")).wertOder(-1), 2 * 1 + 4 * 0.5, 1e-9);
    // a part containing itself ends without hanging
    teil(QStringLiteral("VK-BLECH"), 10, QStringLiteral("A"), QStringLiteral("VK-BG"), 1);
    // With the loop in place only a positive result is asked for, not a certain value; an error
    // would give the fallback -1 and fail.
    EXPECT_GT(m_vk->_Rohgewicht_Rechnen(QStringLiteral("VK-BG")).wertOder(-1), 0);
}

} // namespace
