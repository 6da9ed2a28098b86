#include <gtest/gtest.h>

#include "interfaces/tops/daten/verteilung.h"

using namespace tops;

namespace {

TVerteilZeile zeile(const char* teil, int auftrag, int pos, double menge, const char* programm = "P")
{
    TVerteilZeile z;
    z.TeileNr = QString::fromLatin1(teil);
    z.AuftragNr = auftrag;
    z.AufPos = pos;
    z.Menge = menge;
    z.MengeUen = 99; // the operation's quantity; the summed line takes the LST quantity
    z.Programm = QString::fromLatin1(programm);
    z.Uebernehmen = false;
    return z;
}

} // namespace

TEST(VerteilungZusammenfassen, OneLinePerPartOrderAndPositionWithTheLstQuantitiesAdded)
{
    // a part on two programmes for the same order position, and three open operations of one programme
    const QList<TVerteilZeile> summe = _Verteilung_Zusammenfassen(
        {zeile("B", 7, 1, 4, "P1"), zeile("B", 7, 1, 6, "P2"), zeile("A", 5, 1, 10), zeile("A", 5, 2, 10), zeile("A", 6, 1, 10)});
    ASSERT_EQ(summe.size(), 4);
    const struct {
        const char* teil;
        int auftrag, pos;
        double menge;
    } erwartet[] = {{"A", 5, 1, 10}, {"A", 5, 2, 10}, {"A", 6, 1, 10}, {"B", 7, 1, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(summe[i].TeileNr, QLatin1String(erwartet[i].teil)) << i;
        EXPECT_EQ(summe[i].AuftragNr, erwartet[i].auftrag) << i;
        EXPECT_EQ(summe[i].AufPos, erwartet[i].pos) << i;
        EXPECT_DOUBLE_EQ(summe[i].Menge, erwartet[i].menge) << i;
        EXPECT_TRUE(summe[i].Uebernehmen) << i;
    }
    EXPECT_DOUBLE_EQ(summe[3].MengeUen, 10) << "the quantity to produce follows the added quantities";
    EXPECT_DOUBLE_EQ(summe[0].MengeUen, 99) << "a single line keeps the operation's quantity";
}

// the positions' footer is red when either share total is off by more than 2
TEST(AnteilSummen, OffBelow98OrAbove102)
{
    const struct {
        double material, zeit;
        bool abweichend;
    } faelle[] = {{100, 100, false}, {98, 102, false}, {97.5, 100, true}, {100, 102.5, true}, {0, 0, true}};
    for (const auto& f : faelle)
        EXPECT_EQ((TAnteilSummen{f.material, f.zeit}.Abweichend()), f.abweichend) << f.material << " " << f.zeit;
}
