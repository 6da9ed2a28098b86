// The values of a quotation row and the subtotal of percentage rows.
#include <gtest/gtest.h>

#include "quotations/angebot/positionswerte.h"

namespace {

TEST(Positionswerte, RowValuesFromQuantityPriceUnitDiscountAndVat)
{
    struct Fall {
        double menge, preis, preismenge, rabatt, mwst;
        double einheit, nachlass, summe, steuer, gesamt;
    };
    const Fall faelle[] = {
        // the price is for 100 pieces
        {3, 250, 100, 10, 19, 2.5, 0.75, 6.75, 1.2825, 8.0325},
        // the discount 0.125 is rounded half to even
        {1, 12.5, 1, 1, 0, 12.5, 0.12, 12.38, 0, 12.38},
        // a price unit of 0 counts as one piece
        {2, 7, 0, 0, 7, 7, 0, 14, 0.98, 14.98},
        // a negative quantity (credit row) keeps its sign
        {-2, 10, 1, 50, 0, 10, -10, -10, 0, -10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.menge << " x " << f.preis << " / " << f.preismenge);
        const TPositionsWerte w = _Position_Rechnen(f.menge, f.preis, f.preismenge, f.rabatt, f.mwst);
        EXPECT_DOUBLE_EQ(w.Einheitspreis, f.einheit);
        EXPECT_DOUBLE_EQ(w.Rabatt, f.nachlass);
        EXPECT_NEAR(w.Summe, f.summe, 1e-9);
        EXPECT_NEAR(w.Mwst, f.steuer, 1e-9);
        EXPECT_NEAR(w.Gesamt, f.gesamt, 1e-9);
    }
}

TEST(Positionswerte, PercentageRowChargesTheRowsSinceTheLastPercentageRow)
{
    QList<TSummenZeile> zeilen{{1, QStringLiteral("Preis"), 100}, {2, QStringLiteral("Preis"), 300}};
    EXPECT_DOUBLE_EQ(_Summe_Bis_Position(zeilen, 2), 400);
    EXPECT_DOUBLE_EQ(_Summe_Bis_Position(zeilen, 1), 100);
    zeilen.append({3, Wertart_Prozent_Gesamt, 20});
    // a second percentage row directly after the first has nothing to charge
    EXPECT_DOUBLE_EQ(_Summe_Bis_Position(zeilen, 3), 0);
    zeilen.append({4, QStringLiteral("Preis"), 50});
    EXPECT_DOUBLE_EQ(_Summe_Bis_Position(zeilen, 4), 50);
}

} // namespace

#include "quotations/angebot/schnellangebot.h"

namespace {

TEST(Schnellangebot, UntouchedOrUnreadableEditsGiveQuantityOneAndPriceZero)
{
    struct Fall {
        const char* text;
        double menge, preis;
    };
    const Fall faelle[] = {
        {"", 1, 0}, {"  ", 1, 0}, {"abc", 1, 0}, {"2,50", 2.5, 2.5}, {"1.234,5", 1234.5, 1234.5}, {"3.25", 3.25, 3.25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_DOUBLE_EQ(_Schnell_Menge(QLatin1String(f.text)), f.menge);
        EXPECT_DOUBLE_EQ(_Schnell_Preis(QLatin1String(f.text)), f.preis);
    }
}

} // namespace
