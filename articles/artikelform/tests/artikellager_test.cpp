// The stock rules of the article form: the stock values by type and the
// bookings of "Alle auf 0 setzen".
#include <gtest/gtest.h>

#include "articles/artikelform/artikellager.h"

namespace {

// The current stock value depends on the type, while the other three figures come out the same for
// each type. K and D give 10 * 2 * 1.05 = 21, E, B and an empty type give 10 * (3 + 4) = 70.
TEST(Artikellager, StockValuesFollowThePurchasePriceOnlyForPurchasedPartsAndServices)
{
    struct Fall {
        const char* typ;
        double aktuell;
    };
    // stock 10, purchase price 2 with 5 %, material 3 and production 4 per piece
    const Fall faelle[] = {{"K", 21}, {"D", 21}, {"E", 70}, {"B", 70}, {"", 70}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.typ);
        artikellager::LagerwertEingabe e;
        e.Typ = QLatin1String(c.typ);
        e.Bestand = 10;
        e.EkPreis = 2;
        e.EkProzent = 5;
        e.Materialkosten = 3;
        e.Fertigungskosten = 4;
        e.Inventurpreis = 1.5;
        e.KalkEkPreis = 2.5;
        e.Gewicht = 0.25;
        const artikellager::Lagerwerte w = artikellager::lagerwerte(e);
        EXPECT_DOUBLE_EQ(w.Aktuell, c.aktuell);
        // Stock times inventory price, calculated price and weight: 10 * 1.5, 10 * 2.5 and 10 *
        // 0.25.
        EXPECT_DOUBLE_EQ(w.Inventur, 15);
        EXPECT_DOUBLE_EQ(w.Kalkuliert, 25);
        EXPECT_DOUBLE_EQ(w.Gesamtgewicht, 2.5);
    }
}

TEST(Artikellager, SetToZeroBooksTheNegatedStockOfEveryRowWithStock)
{
    // A row starts with its location and ends with its stock. Location 2 has stock 0 and gets no
    // booking, so b[1] belongs to location 3.
    const QList<TBestandszeile> zeilen{{1, 0, 7}, {2, 11, 0}, {3, 0, -2}};
    const QList<TLagerbewegung> b =
        _Auf_Null_Buchungen(QStringLiteral("A"), QStringLiteral("AB-1"), zeilen, 1.5, QStringLiteral("MAX"));
    ASSERT_EQ(b.size(), 2);
    EXPECT_DOUBLE_EQ(b[0].Menge, -7);
    // The value carries the sign of the quantity: -7 * 1.5.
    EXPECT_DOUBLE_EQ(b[0].Wert, -10.5);
    // A stock below zero is evened out by a receipt, so -2 becomes +2.
    EXPECT_DOUBLE_EQ(b[1].Menge, 2);
    EXPECT_EQ(b[1].LagerortNr, 3);
    EXPECT_EQ(b[0].Benutzer, QStringLiteral("MAX"));
    EXPECT_EQ(b[0].TeileArt + b[0].TeileNr, QStringLiteral("AAB-1"));
    EXPECT_EQ(b[0].Buchungsgrund, 2);
    EXPECT_TRUE(_Auf_Null_Buchungen(QStringLiteral("A"), QStringLiteral("AB-1"), {}, 1, QString()).isEmpty());
}

} // namespace
