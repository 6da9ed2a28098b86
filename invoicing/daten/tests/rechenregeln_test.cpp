// The money rules of an invoice, pinned by tables of cases.
#include <gtest/gtest.h>

#include "invoicing/daten/rechenregeln.h"

namespace {

// Feeds plain values to the money functions and compares the results, with no database behind
// them. Row amounts come from a table of PosFall entries that one loop runs through
// _Rechne_Position_Werte, while head totals come from short lists of net amount and VAT rate given
// to _Rechne_Summen_Werte. The two levels round differently: a row takes a half cent to the even
// cent, the head takes it away from zero. Number ranges, interest and day counts follow at the
// end.
struct PosFall {
    const char* name;
    double rmenge, epreis, preismenge, rabatt, mwstproz;
    double gpreis, mwst;
};

TEST(Rechenregeln, PositionAmountsRoundHalfToEven)
{
    const PosFall faelle[] = {
        {"price per 100 units", 40, 12.50, 100, 0, 0, 5.00, 0},
        {"half cent to even (down)", 1, 0.125, 1, 0, 0, 0.12, 0},
        {"half cent to even (up)", 1, 0.135, 1, 0, 0, 0.14, 0},
        {"discount rounded first", 1, 10, 1, 3.33, 0, 9.67, 0},
        {"price quantity 0 counts as 1", 3, 2.5, 0, 0, 19, 7.50, 1.42},
        {"row VAT half to even", 1, 0.50, 1, 0, 25, 0.50, 0.12},
        {"negative quantity of a correction", -2, 50, 1, 10, 19, -90.00, -17.10},
    };
    for (const PosFall& f : faelle) {
        // 40 * 12.50 / 100 gives 5.00. In the row with price quantity 0, 3 * 2.5 is 7.50 and its
        // VAT of 1.425 goes to the even cent, 1.42.
        const TRechPosWerte w = _Rechne_Position_Werte(f.rmenge, f.epreis, f.preismenge, f.rabatt, f.mwstproz);
        EXPECT_DOUBLE_EQ(w.GPREIS, f.gpreis) << f.name;
        EXPECT_DOUBLE_EQ(w.MWST, f.mwst) << f.name;
        EXPECT_DOUBLE_EQ(w.GPREISBRUTTO, f.gpreis + f.mwst) << f.name;
    }
}

TEST(Rechenregeln, HeadVatIsRoundedAwayFromZeroOnTheSum)
{
    // one row of 0.50 at 25 %: the row says 0.12, the head 0.13
    const TRechSummen s = _Rechne_Summen_Werte({{0.50, 25}});
    EXPECT_DOUBLE_EQ(s.NETTOSUMME, 0.50);
    EXPECT_DOUBLE_EQ(s.MWST, 0.13);
    EXPECT_DOUBLE_EQ(s.GESAMT, 0.63);
    EXPECT_DOUBLE_EQ(s.MWSTPROZ, 25);
    EXPECT_FALSE(s.VerschiedeneSaetze);
    // the head adds the rounded row amounts
    EXPECT_DOUBLE_EQ(_Rechne_Summen_Werte({{0.12, 0}}).NETTOSUMME, 0.12);
    const TRechSummen leer = _Rechne_Summen_Werte({});
    EXPECT_DOUBLE_EQ(leer.GESAMT, 0);
    EXPECT_DOUBLE_EQ(leer.MWSTPROZ, 0);
}

TEST(Rechenregeln, EveryRateIsTaxedOnItsOwn)
{
    // 19 %, 7 % and 0 % rows: the 7 % and 0 % rows are not pooled at the
    // rate of the last of them
    const TRechSummen s = _Rechne_Summen_Werte({{100, 19}, {100, 7}, {50, 19}, {100, 0}});
    // Four rows make three groups, because 100 and 50 share the 19 % rate although another rate
    // stands between them.
    ASSERT_EQ(s.ProSatz.size(), 3);
    EXPECT_DOUBLE_EQ(s.ProSatz[0].Netto, 150);
    EXPECT_DOUBLE_EQ(s.ProSatz[0].MWST, 28.50);
    EXPECT_DOUBLE_EQ(s.ProSatz[1].MWST, 7);
    EXPECT_DOUBLE_EQ(s.ProSatz[2].MWST, 0);
    EXPECT_DOUBLE_EQ(s.NETTOSUMME, 350);
    EXPECT_DOUBLE_EQ(s.MWST, 35.50);
    EXPECT_DOUBLE_EQ(s.GESAMT, 385.50);
    EXPECT_DOUBLE_EQ(s.MWSTPROZ, 19);
    EXPECT_TRUE(s.VerschiedeneSaetze);
    // a correction invoice rounds away from zero on the negative side
    const TRechSummen g = _Rechne_Summen_Werte({{-0.50, 25}});
    EXPECT_DOUBLE_EQ(g.MWST, -0.13);
    EXPECT_DOUBLE_EQ(g.GESAMT, -0.63);
}

TEST(Rechenregeln, RangesInterestAndDays)
{
    EXPECT_EQ(_Nummernbereich_Ende(100, 5, 0), 104);
    // A start of 0 means there is no range to compute, so the end passed in (7) comes back
    // unchanged.
    EXPECT_EQ(_Nummernbereich_Ende(0, 5, 7), 7);
    // 1000 * 8 % * 10 / 360 is 2.22; a year of 365 days would give 2.19 and miss the tolerance.
    EXPECT_NEAR(_Verzugszinsen(10, 1000, 8), 2.22, 0.005);
    EXPECT_DOUBLE_EQ(_Verzugszinsen(-3, 1000, 8), 0);
    EXPECT_EQ(_Tage_Differenz(QDate(2026, 1, 10), QDate(2026, 1, 20)), 10);
    EXPECT_EQ(_Tage_Differenz(QDate(2026, 1, 10), QDate(2026, 1, 7)), -3);
    EXPECT_EQ(_Tage_Differenz(QDate(), QDate(2026, 1, 7)), 0);
}

} // namespace
