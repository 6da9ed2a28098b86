// The group and stock-location trees.
#include <QTreeWidget>

#include "fixture.h"

namespace {

// Lists the direct children only, in display order; for the top level the tests pass the invisible
// root item.
QStringList captions(QTreeWidgetItem* parent)
{
    QStringList liste;
    for (int i = 0; i < parent->childCount(); ++i)
        liste << parent->child(i)->text(0);
    return liste;
}

// a tree combo over a plain tree widget
class Combo : public TBaumCombo {
public:
    // The combo only records what the cache sets, so the tests can read the selection and text
    // afterwards or plant their own beforehand.
    QTreeWidget baum;
    QTreeWidgetItem* auswahl = nullptr;
    QString text;
    QTreeWidget* Knoten() override { return &baum; }
    QTreeWidgetItem* AusgewaehlterKnoten() const override { return auswahl; }
    void SetAusgewaehlterKnoten(QTreeWidgetItem* k) override { auswahl = k; }
    void SetText(const QString& t) override { text = t; }
};

} // namespace

TEST_F(LookupTest, GroupTreeSortedOnEveryLevelWithNumbers)
{
    // Parent 0 and parent null both have to end up on the top level. Numbers and names run in
    // opposite order on both levels, so a tree in insertion order would fail the checks below.
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Rohteile', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Blech', null)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (3, 'Stahl', 2)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (4, 'Alu', 2)"));
    QTreeWidget baum;
    // No load gives the version -1, so the tree is filled on this call.
    const int version = m_lu->_Get_Artikelgruppen_Baum(&baum, -1);
    EXPECT_GT(version, 0);
    ASSERT_EQ(baum.topLevelItemCount(), 2);
    EXPECT_EQ(captions(baum.invisibleRootItem()), (QStringList{QStringLiteral("Blech"), QStringLiteral("Rohteile")}));
    QTreeWidgetItem* blech = baum.topLevelItem(0);
    EXPECT_EQ(captions(blech), (QStringList{QStringLiteral("Alu"), QStringLiteral("Stahl")}));
    EXPECT_EQ(blech->data(0, Qt::UserRole).toInt(), 2);
    // The first entry of the text list is the number again, as text; "Alu" sorts first under
    // "Blech" and has number 4.
    EXPECT_EQ(blech->child(0)->data(0, Qt::UserRole + 1).toStringList().value(0), QStringLiteral("4"));

    // current: the tree is left alone
    baum.clear();
    // The tree was emptied beforehand, so a count of 0 proves that the call with the current
    // version did not refill it.
    EXPECT_EQ(m_lu->_Get_Artikelgruppen_Baum(&baum, version), version);
    EXPECT_EQ(baum.topLevelItemCount(), 0);
    // without nodes: the caller's version
    EXPECT_EQ(m_lu->_Get_Artikelgruppen_Baum(nullptr, 17), 17);

    exec(QStringLiteral("update ARTIKELGRUPPEN set OBERNUMMER = 1 where NUMMER = 3"));
    const int neu = m_lu->_Get_Artikelgruppen_Baum(&baum, version);
    EXPECT_NE(neu, version);
    // "Stahl" has moved from "Blech" to "Rohteile", which sorts second and therefore has index 1.
    EXPECT_EQ(captions(baum.topLevelItem(1)), QStringList{QStringLiteral("Stahl")});
}

TEST_F(LookupTest, OtherTreesAndTheLocationText)
{
    exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Stahl', 0)"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Laser', 0)"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Regal A', 1)"));
    QTreeWidget mat, kst, lager;
    m_lu->_Get_Materialgruppen_Baum(&mat, -1);
    m_lu->_Get_Kostenstellengruppen_Baum(&kst, -1);
    m_lu->_Get_Lagerorte_Baum(&lager, -1);
    EXPECT_EQ(mat.topLevelItem(0)->text(0), QStringLiteral("Stahl"));
    EXPECT_EQ(kst.topLevelItem(0)->text(0), QStringLiteral("Laser"));
    EXPECT_EQ(lager.topLevelItem(0)->child(0)->text(0), QStringLiteral("Regal A"));

    QString text = QStringLiteral("vorher");
    int version = -1;
    m_lu->_Get_Lagerort_Text(version, 2, text);
    EXPECT_EQ(text, QStringLiteral("Regal A"));
    // The version goes in by reference but comes back unchanged, which is why the next call with
    // it looks the location up again.
    EXPECT_EQ(version, -1);
    m_lu->_Get_Lagerort_Text(version, 9, text);
    EXPECT_EQ(text, QStringLiteral("<Keine Angabe>"));
    // a caller holding the cache's version keeps its text
    version = m_lu->_Cache_Version(QStringLiteral("LAGERORT"));
    // Location 2 exists, so the text left over from the failed lookup shows that nothing was
    // looked up this time.
    m_lu->_Get_Lagerort_Text(version, 2, text);
    EXPECT_EQ(text, QStringLiteral("<Keine Angabe>"));
}

TEST_F(LookupTest, TreeComboKeepsTheSelectedLocation)
{
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Regal A', 1)"));
    Combo combo;
    int version = m_lu->_Get_Lagerorte_TreeCombo(&combo, -1);
    EXPECT_EQ(combo.auswahl, nullptr);
    EXPECT_EQ(combo.text, QString());
    // Selects "Regal A", the child of "Halle 1". The rebuild below replaces this node, so the
    // selection can only be carried over by its number.
    combo.auswahl = combo.baum.topLevelItem(0)->child(0);

    // Only the name changes, not the number: the new node must be found by 2 and the closed
    // drop-down must show the new name.
    exec(QStringLiteral("update LAGERORT set LAGERORT = 'Regal A1' where NUMMER = 2"));
    version = m_lu->_Get_Lagerorte_TreeCombo(&combo, version);
    ASSERT_NE(combo.auswahl, nullptr);
    EXPECT_EQ(combo.auswahl->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(combo.text, QStringLiteral("Regal A1"));

    // a current combo is left alone
    combo.text = QStringLiteral("eigener Text");
    // A text planted by hand would be overwritten if the call restored the selection again.
    EXPECT_EQ(m_lu->_Get_Lagerorte_TreeCombo(&combo, version), version);
    EXPECT_EQ(combo.text, QStringLiteral("eigener Text"));
    // Without a combo the caller's version comes back, as with a tree without nodes.
    EXPECT_EQ(m_lu->_Get_Lagerorte_TreeCombo(nullptr, 5), 5);
}
