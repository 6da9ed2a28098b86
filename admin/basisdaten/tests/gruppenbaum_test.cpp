// The group hierarchy in memory: order of every level, the number list of
// a group with everything below it, groups whose parent is missing or that
// form a ring, and the nodes of a tree control.
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "admin/basisdaten/gruppenbaum.h"

namespace {

//  Blech (2)            Rohteile (1)        Ölwanne (6)
//    Alu (4)              Zukauf (7)
//      Profile (5)
//    stahl (3)
std::vector<TGruppe> beispiel()
{
    // Each entry is number, parent number and name, with parent 0 for the top level. The entries
    // stand in number order, which differs from the expected tree order.
    return {{1, 0, QStringLiteral("Rohteile")}, {2, 0, QStringLiteral("Blech")},  {3, 2, QStringLiteral("stahl")},
            {4, 2, QStringLiteral("Alu")},      {5, 4, QStringLiteral("Profile")}, {6, 0, QStringLiteral("Ölwanne")},
            {7, 1, QStringLiteral("Zukauf")}};
}

// Captions of the direct children only; the invisible root item gives the top level.
QStringList texte(const QTreeWidgetItem* oben)
{
    QStringList l;
    for (int i = 0; i < oben->childCount(); ++i)
        l << oben->child(i)->text(0);
    return l;
}

} // namespace

// A comparison by code point would put Ö (U+00D6) behind R and give 2, 1, 6 for the top level.
TEST(Gruppenbaum, EveryLevelSortedAlphabeticallyIgnoringCase)
{
    const TGruppenbaum baum(beispiel());
    // "Ölwanne" sorts with O, "stahl" after "Alu" despite its small letter
    EXPECT_EQ(baum.wurzeln(), (std::vector<int>{2, 6, 1}));
    EXPECT_EQ(baum.kinder(2), (std::vector<int>{4, 3}));
    EXPECT_TRUE(baum.hatKinder(4));
    EXPECT_FALSE(baum.hatKinder(5));
    // An unknown number is answered with false, not with an error.
    EXPECT_FALSE(baum.hatKinder(99));
}

TEST(Gruppenbaum, SameNamesKeepTheOrderOfTheirNumbers)
{
    // The names differ only in case and so count as equal; the number decides, and the input order
    // 9, 3, 5 becomes 3, 5, 9.
    const TGruppenbaum baum({{9, 0, QStringLiteral("Teile")}, {3, 0, QStringLiteral("teile")}, {5, 0, QStringLiteral("Teile")}});
    EXPECT_EQ(baum.wurzeln(), (std::vector<int>{3, 5, 9}));
}

TEST(Gruppenbaum, NumberListHoldsTheGroupThenEverythingBelowInTreeOrder)
{
    // The list goes down before it goes on: 2, its first child 4, 4's child 5, then 3, giving
    // "2,4,5,3". An unknown group gives "-1", still a number list and not an empty text.
    const TGruppenbaum baum(beispiel());
    const struct {
        int nummer;
        const char* liste;
    } faelle[] = {
        {2, "2,4,5,3"}, {4, "4,5"}, {5, "5"}, {1, "1,7"}, {6, "6"}, {99, "-1"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(baum.idListe(f.nummer), QString::fromLatin1(f.liste)) << f.nummer;
}

TEST(Gruppenbaum, GroupsWithoutAReachableParentStandAtTheTop)
{
    // 8's parent does not exist; 10 and 11 name each other; 12 names itself
    const TGruppenbaum baum({{1, 0, QStringLiteral("A")},
                             {8, 77, QStringLiteral("Verwaist")},
                             {10, 11, QStringLiteral("Ring eins")},
                             {11, 10, QStringLiteral("Ring zwei")},
                             {12, 12, QStringLiteral("Selbst")},
                             {13, 10, QStringLiteral("Unter Ring")}});
    EXPECT_EQ(baum.anzahl(), 6);
    // The ring of 10 and 11 is opened at 10, which moves to the top with 11 below it. The top
    // level is then sorted by name: A, Ring eins, Selbst, Verwaist.
    EXPECT_EQ(baum.wurzeln(), (std::vector<int>{1, 10, 12, 8}));
    // 11 names 10 as its parent and 10 names 11; each is listed once, so the walk does not run
    // round the ring.
    EXPECT_EQ(baum.idListe(10), QStringLiteral("10,11,13"));
    EXPECT_TRUE(baum.liegtUnter(13, 10));
    EXPECT_FALSE(baum.liegtUnter(10, 13));
    // every group is in exactly one place
    QTreeWidget w;
    // Counting the widget's nodes at every depth shows both a lost group and one placed twice.
    baum.fuellen(&w);
    int knoten = 0;
    for (QTreeWidgetItemIterator it(&w); *it; ++it)
        ++knoten;
    EXPECT_EQ(knoten, 6);
}

TEST(Gruppenbaum, LiesBelowFollowsTheParents)
{
    const TGruppenbaum baum(beispiel());
    EXPECT_TRUE(baum.liegtUnter(5, 2));
    // A group counts as lying below itself, just as its number list begins with itself.
    EXPECT_TRUE(baum.liegtUnter(5, 5));
    EXPECT_FALSE(baum.liegtUnter(2, 5));
    EXPECT_FALSE(baum.liegtUnter(7, 2));
    EXPECT_FALSE(baum.liegtUnter(99, 2));
}

TEST(Gruppenbaum, TreeNodesCarryNumberAndPlainName)
{
    QTreeWidget w;
    // The hierarchy is a temporary and gone after this statement. The nodes have to carry number
    // and name themselves for the static calls below.
    TGruppenbaum(beispiel()).fuellen(&w);
    ASSERT_EQ(w.topLevelItemCount(), 3);
    EXPECT_EQ(texte(w.invisibleRootItem()),
              (QStringList{QStringLiteral("Blech"), QStringLiteral("Ölwanne"), QStringLiteral("Rohteile")}));
    QTreeWidgetItem* blech = w.topLevelItem(0);
    EXPECT_EQ(TGruppenbaum::nummerVon(blech), 2);
    EXPECT_EQ(texte(blech), (QStringList{QStringLiteral("Alu"), QStringLiteral("stahl")}));
    // Built from the nodes of the control, with the same result as the list from memory; no node
    // gives "-1".
    EXPECT_EQ(TGruppenbaum::idListe(blech), QStringLiteral("2,4,5,3"));
    EXPECT_EQ(TGruppenbaum::idListe(nullptr), QStringLiteral("-1"));
    EXPECT_EQ(TGruppenbaum::finden(&w, 5)->text(0), QStringLiteral("Profile"));
    EXPECT_EQ(TGruppenbaum::finden(&w, 99), nullptr);

    // a second fill replaces the nodes
    TGruppenbaum({{1, 0, QStringLiteral("Neu")}}).fuellen(&w);
    EXPECT_EQ(texte(w.invisibleRootItem()), QStringList{QStringLiteral("Neu")});
}

TEST(Gruppenbaum, MaterialGroupCaptionsShowTheNumber)
{
    QTreeWidget w;
    // The second argument adds the number to the caption, after two blanks at the top level and
    // one blank below it.
    TGruppenbaum({{1, 0, QStringLiteral("Stahlblech")}, {4, 1, QStringLiteral("verzinkt")}}, true).fuellen(&w);
    QTreeWidgetItem* oben = w.topLevelItem(0);
    EXPECT_EQ(oben->text(0), QStringLiteral("Stahlblech  (1)"));
    EXPECT_EQ(oben->child(0)->text(0), QStringLiteral("verzinkt (4)"));
    // The plain name has to be read with nameVon, since text(0) includes the number here.
    EXPECT_EQ(TGruppenbaum::nameVon(oben->child(0)), QStringLiteral("verzinkt"));
}
