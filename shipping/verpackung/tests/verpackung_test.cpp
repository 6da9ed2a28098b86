/*
 * Checks the packing calculations with plain values, without a database or a window. Most tests
 * run a table of inputs and expected results through one function and print the input when a case
 * fails. The two helpers reduce a list of carriers to its quantities or to its running numbers, so
 * that either can be compared with a plain list.
 */
#include "shipping/verpackung/verpackung.h"

#include <gtest/gtest.h>

using namespace mv::verpackung;

namespace {

QList<double> mengen(const QList<Traeger>& liste)
{
    QList<double> m;
    for (const Traeger& t : liste)
        m.append(t.menge);
    return m;
}

QList<int> nummern(const QList<Traeger>& liste)
{
    QList<int> n;
    for (const Traeger& t : liste)
        n.append(t.nr);
    return n;
}

} // namespace

TEST(Verpackung, InnerCarriersSplitTheQuantity)
{
    struct Fall { double menge; double fuell; QList<double> erwartet; };
    // The cases cover a remainder, an even split, less than one carrier, exactly one carrier and
    // nothing to pack. 7.5 and 2.5 are exact in binary, so the doubles may be compared for
    // equality.
    const Fall faelle[] = {
        {250, 100, {100, 100, 50}},
        {200, 100, {100, 100}},
        {80, 100, {80}},
        {100, 100, {100}},
        {7.5, 2.5, {2.5, 2.5, 2.5}},
        {0, 100, {0}},
        {-20, 100, {0}},
    };
    for (const Fall& f : faelle) {
        const auto liste = innereTraegerTeilen(f.menge, f.fuell);
        ASSERT_TRUE(liste.has_value()) << f.menge;
        EXPECT_EQ(mengen(*liste), f.erwartet) << f.menge << " / " << f.fuell;
    }
    // The carrier with the remainder takes the next number after the full ones.
    EXPECT_EQ(nummern(*innereTraegerTeilen(250, 100)), (QList<int>{1, 2, 3}));
}

TEST(Verpackung, AFillQuantityOfZeroIsRefused)
{
    // Refusal is an empty optional, unlike a quantity of 0, which still gives one empty carrier.
    EXPECT_FALSE(innereTraegerTeilen(250, 0).has_value());
    EXPECT_FALSE(innereTraegerTeilen(250, -5).has_value());
}

TEST(Verpackung, OuterCarriersTakeTheInnerOnes)
{
    struct Fall { int anzahl; int fuell; QList<double> erwartet; };
    // With a fill of 0 the three inner carriers are not spread: one outer carrier holding 0 comes
    // back.
    const Fall faelle[] = {
        {5, 2, {2, 2, 1}},
        {4, 2, {2, 2}},
        {1, 4, {1}},
        {3, 0, {0}},   // alternative carrier without a fill
        {0, 2, {0}},
        {-1, 2, {0}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(mengen(aeussereTraegerTeilen(f.anzahl, f.fuell)), f.erwartet) << f.anzahl << " / " << f.fuell;
    EXPECT_EQ(nummern(aeussereTraegerTeilen(5, 2)), (QList<int>{1, 2, 3}));
}

TEST(Verpackung, PackageChoicesEndWithTheNewPackage)
{
    const PackstueckAuswahl leer = packstueckAuswahl(0);
    EXPECT_EQ(leer.eintraege, QStringList{QStringLiteral("01 (NEU)")});
    EXPECT_EQ(leer.vorschlag, 1);
    EXPECT_EQ(leer.vorschlagIndex, 0);

    const PackstueckAuswahl drei = packstueckAuswahl(3);
    EXPECT_EQ(drei.eintraege, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                           QStringLiteral("04 (NEU)")}));
    EXPECT_EQ(drei.vorschlag, 4);
    EXPECT_EQ(drei.vorschlagIndex, 3);

    EXPECT_EQ(packstueckAuswahl(11).eintraege.last(), QStringLiteral("12 (NEU)"));
    EXPECT_EQ(lfdnrAusEintrag(QStringLiteral("04 (NEU)")), 4);
    EXPECT_EQ(lfdnrAusEintrag(QStringLiteral("12")), 12);
    // An empty entry holds no number and is read as 0, which no offered package has, since they
    // start at 1.
    EXPECT_EQ(lfdnrAusEintrag(QString()), 0);
}

TEST(Verpackung, LabelQuantityRoundsHalfToEven)
{
    // Halves are exact in binary, so the ties really are ties. Below zero the even neighbour
    // counts as well: -2.5 lies between -3 and -2 and gives -2.
    const std::pair<double, int> faelle[] = {
        {2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {0.5, 0}, {1.5, 2}, {10, 10}, {-2.5, -2},
    };
    for (const auto& [summe, erwartet] : faelle)
        EXPECT_EQ(etikettMenge(summe), erwartet) << summe;
}

TEST(Verpackung, TreeKeysStayApartForLargeNumbersAndDeepNesting)
{
    // the old numeric scheme (number + level x 1,000,000) let a unit of
    // level 1 with number 1,000,000 meet a unit of level 2 with number 0
    EXPECT_NE(baumSchluessel(Knotenart::Packmittel, 1, 1000000), baumSchluessel(Knotenart::Packmittel, 2, 0));
    // Level and number are equal here, so only the kind can keep the keys apart.
    EXPECT_NE(baumSchluessel(Knotenart::Packstueck, 0, 5), baumSchluessel(Knotenart::Packmittel, 0, 5));
    EXPECT_NE(baumSchluessel(Knotenart::Position, 2, 5), baumSchluessel(Knotenart::Packmittel, 2, 5));
    EXPECT_EQ(baumSchluessel(Knotenart::Position, 3, 42), baumSchluessel(Knotenart::Position, 3, 42));
}
