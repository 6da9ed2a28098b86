/*
 * Exercises a sort panel that offers criteria in a drop-down, keeps the chosen ones in a list and
 * turns that list into an SQL Order By clause. Each test builds its own Panel with three criteria
 * and a counter fed by OnChanged, so no state passes between tests. Items are activated directly,
 * through the drop-down or by loading stored state, and the clause, the two lists and the command
 * states are then compared. The sort, move and delete commands act on the selected line, so the
 * tests call SetSelectedIndex before using them; ExecuteDeleteAll needs no selection.
 */
#include <QComboBox>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "components/json/wowjson.h"
#include "components/infopanel/infopanel.h"
#include "output/lists/sortpanel.h"

using mv::comp::TwowJSON;

namespace {

// the panel of an order overview: three criteria
struct Panel {
    // OnChanged captures this, so a Panel has to stay where it was constructed: a copy or a moved
    // object would still count into the old one.
    Panel()
    {
        p.setObjectName(QStringLiteral("SortPanel"));
        auftrag = p.Items()->Add(QStringLiteral("Auftrag"), QStringLiteral("A.AUFTRAGNR"));
        teil = p.Items()->Add(QStringLiteral("Teilenummer"), QStringLiteral("B.TEILENR"));
        termin = p.Items()->Add(QStringLiteral("Termin"), QStringLiteral("B.TERMIN"));
        p.OnChanged = [this](TqvcSortPanel&) { ++changes; };
    }
    // Reads the texts back from the drop-down itself rather than from the items' Active flags, so
    // the tests compare what the widget offers.
    QStringList available() const
    {
        QStringList l;
        for (int i = 0; i < p.AvailableBox()->count(); ++i)
            l << p.AvailableBox()->itemText(i);
        return l;
    }
    TqvcSortPanel p;
    TqvcSortItem* auftrag;
    TqvcSortItem* teil;
    TqvcSortItem* termin;
    int changes = 0;
};

} // namespace

TEST(SortPanel, OrderByOfTheChosenItemsInListOrder)
{
    Panel t;
    EXPECT_EQ(t.p.GetOrderBy(), QString());
    t.auftrag->SetActive(true);
    t.teil->SetActive(true);
    t.termin->SetActive(true);
    t.p.SetSelectedIndex(1);
    t.p.ExecuteSortDesc();
    // The direction belongs to the item in the middle, and "desc" is followed by a space before
    // the comma; as the last entry, below, it has no trailing space. Ascending items carry no
    // keyword.
    EXPECT_EQ(t.p.GetOrderBy(), QStringLiteral("Order By A.AUFTRAGNR, B.TEILENR desc , B.TERMIN"));

    // the chosen order, not the collection order, decides
    t.p.SetSelectedIndex(2);
    t.p.ExecuteMoveUp();
    EXPECT_EQ(t.p.GetOrderBy(), QStringLiteral("Order By A.AUFTRAGNR, B.TERMIN, B.TEILENR desc"));
    EXPECT_EQ(t.p.SelectedIndex(), 1);
    // Three activations, one change of direction and one move make 5; the two SetSelectedIndex
    // calls do not count as changes.
    EXPECT_EQ(t.changes, 5);
}

TEST(SortPanel, ChoosingAndRemovingMovesItemsBetweenTheLists)
{
    Panel t;
    EXPECT_EQ(t.available(), (QStringList{"Auftrag", "Teilenummer", "Termin"}));
    // The index counts within the entries still on offer, not within the collection. Here both
    // agree because nothing has been chosen yet.
    t.p.PickAvailable(1);  // Teilenummer
    EXPECT_TRUE(t.teil->Active());
    EXPECT_EQ(t.available(), (QStringList{"Auftrag", "Termin"}));
    // The drop-down goes back to no current entry after a pick, so it does not appear to have the
    // next criterion selected.
    EXPECT_EQ(t.p.AvailableBox()->currentIndex(), -1);
    ASSERT_EQ(t.p.ChosenList()->count(), 1);

    // a descending item removed and chosen again is ascending
    t.p.SetSelectedIndex(0);
    t.p.ExecuteSortDesc();
    EXPECT_EQ(t.teil->Direction(), sdDescending);
    t.p.ExecuteDelete();
    EXPECT_FALSE(t.teil->Active());
    EXPECT_EQ(t.teil->Direction(), sdAscending);
    // The removed item returns to its collection position between the other two, not to the end of
    // the drop-down.
    EXPECT_EQ(t.available(), (QStringList{"Auftrag", "Teilenummer", "Termin"}));
    t.teil->SetActive(true);
    EXPECT_EQ(t.p.GetOrderBy(), QStringLiteral("Order By B.TEILENR"));

    t.auftrag->SetActive(true);
    t.p.ExecuteDeleteAll();
    EXPECT_EQ(t.p.ChosenList()->count(), 0);
    EXPECT_EQ(t.p.GetOrderBy(), QString());
}

TEST(SortPanel, CommandsFollowTheSelection)
{
    Panel t;
    auto* c = t.p.Commands();
    EXPECT_FALSE(c->DeleteAll->Action()->isEnabled());
    t.auftrag->SetActive(true);
    t.teil->SetActive(true);
    EXPECT_TRUE(c->DeleteAll->Action()->isEnabled());
    // Delete needs a selected line, whereas DeleteAll needs only a filled list; activating items
    // through SetActive selects none of them.
    EXPECT_FALSE(c->Delete->Action()->isEnabled());
    t.p.SetSelectedIndex(0);
    EXPECT_FALSE(c->MoveUp->Action()->isEnabled());
    EXPECT_TRUE(c->MoveDown->Action()->isEnabled());
    EXPECT_TRUE(c->SortDesc->Action()->isEnabled());
    EXPECT_FALSE(c->SortASC->Action()->isEnabled());
    t.p.SetSelectedIndex(1);
    EXPECT_TRUE(c->MoveUp->Action()->isEnabled());
    EXPECT_FALSE(c->MoveDown->Action()->isEnabled());
    // drag and drop: the pressed line moves to the place of the target line
    t.p.MoveChosen(1, 0);
    EXPECT_EQ(t.p.GetOrderBy(), QStringLiteral("Order By B.TEILENR, A.AUFTRAGNR"));
    EXPECT_EQ(c->Delete->Caption(), QStringLiteral("Entfernen"));
    EXPECT_EQ(c->MoveDown->ImageIndex(), 2);
    EXPECT_EQ(t.p.XVersion(), QStringLiteral("1.5"));
}

TEST(SortPanel, FilterDocumentRoundTrip)
{
    Panel t;
    t.termin->SetActive(true);
    t.auftrag->SetActive(true);
    t.p.SetSelectedIndex(1);
    t.p.ExecuteSortDesc();
    TwowJSON json;
    t.p.SaveState(json, QStringLiteral("/"), 2, QStringLiteral("SortPanel"));
    // Each AktivN entry holds the display text and the direction, 0 for ascending and 1 for
    // descending. N is the place in the chosen list, so Termin, activated first, gets 0 although
    // it is last in the collection.
    EXPECT_EQ(json.GetValue(QStringLiteral("/SortPanel"), QStringLiteral("Aktiv0")).toList(),
              (QVariantList{QStringLiteral("Termin"), 0}));
    EXPECT_EQ(json.GetValue(QStringLiteral("/SortPanel"), QStringLiteral("Aktiv1")).toList(),
              (QVariantList{QStringLiteral("Auftrag"), 1}));

    Panel u;
    // An item active before the load, and absent from the document, shows that loading replaces
    // the choice instead of adding to it.
    u.teil->SetActive(true);
    TwowJSON back;
    // Going through the string form checks that the entries survive being written out and parsed,
    // not just held in memory.
    back.LoadFromString(json.SaveToString());
    u.p.LoadState(back, QStringLiteral("/"), 2, QStringLiteral("SortPanel"));
    EXPECT_EQ(u.p.GetOrderBy(), QStringLiteral("Order By B.TERMIN, A.AUFTRAGNR desc"));
    EXPECT_FALSE(u.teil->Active());

    // without the filter bits, or while IsFilter is off, nothing happens
    TwowJSON leer;
    u.p.SaveState(leer, QStringLiteral("/"), 4, QStringLiteral("SortPanel"));
    EXPECT_FALSE(leer.ValueExists(QStringLiteral("/"), QStringLiteral("SortPanel")));
    u.p.SetIsFilter(false);
    u.p.LoadState(leer, QStringLiteral("/"), 2, QStringLiteral("SortPanel"));
    // The document is empty, so a load that took effect would have deactivated Termin; its staying
    // active proves that the call was ignored.
    EXPECT_TRUE(u.termin->Active());
    u.p.SetIsFilter(true);

    // a document without an entry for the panel leaves every item inactive
    u.p.LoadState(leer, QStringLiteral("/"), 2, QStringLiteral("SortPanel"));
    EXPECT_EQ(u.p.GetOrderBy(), QString());
}

TEST(SortPanel, StoredTextsNeverReachTheClause)
{
    Panel t;
    TwowJSON json;
    json.AddObject(QStringLiteral("/Filter"), QStringLiteral("SortPanel"));
    const QString own = QStringLiteral("/Filter/SortPanel");
    // an item list of its own with a foreign SQL text, an unknown item and a
    // known one
    json.SetValue(own, QStringLiteral("Items0"),
                  QVariantList{QStringLiteral("Termin"), QStringLiteral("1; DELETE FROM SYSTEM"), 1});
    json.SetValue(own, QStringLiteral("Items1"),
                  QVariantList{QStringLiteral("Gibt es nicht"), QStringLiteral("RDB$DB_KEY"), 0});
    json.SetValue(own, QStringLiteral("Aktiv0"), QVariantList{QStringLiteral("Gibt es nicht"), 0});
    json.SetValue(own, QStringLiteral("Aktiv1"), QVariantList{QStringLiteral("Termin"), 1});
    t.p.LoadState(json, QStringLiteral("/Filter"), 2, QStringLiteral("SortPanel"));
    // The column comes from the window's own Termin item, found by its display text; the SQL text
    // stored in Items0 is dropped. The 1 in Aktiv1 supplies "desc", and the unknown name in Aktiv0
    // leaves no gap in the clause.
    EXPECT_EQ(t.p.GetOrderBy(), QStringLiteral("Order By B.TERMIN desc"));
    // the stored order first, the window's other criteria stay available
    EXPECT_EQ(t.p.Items()->Count(), 3);
    // Termin was third in the collection and moves to the front because the stored item list names
    // it. The count stays 3, so the unknown item was not added.
    EXPECT_EQ(t.p.Items()->Items(0)->DisplayText(), QStringLiteral("Termin"));
    EXPECT_EQ(t.available(), (QStringList{"Auftrag", "Teilenummer"}));
}

TEST(SortPanel, ValueTextForTheRecordEditDialog)
{
    Panel t;
    // Each entry is a sign, the SQL name and a closing carriage return, with "-" for descending.
    // The empty entry between two returns and the unknown column are skipped.
    t.p.SetValue(QStringLiteral("-B.TERMIN\r+A.AUFTRAGNR\r\r+GIBT.ES_NICHT\r"));
    EXPECT_EQ(t.p.GetOrderBy(), QStringLiteral("Order By B.TERMIN desc , A.AUFTRAGNR"));
    // The text is rebuilt from the chosen items, so the skipped entries do not come back.
    EXPECT_EQ(t.p.GetValue().toString(), QStringLiteral("-B.TERMIN\r+A.AUFTRAGNR\r"));
    // items the text does not name keep their state
    t.teil->SetActive(true);
    t.p.SetValue(QStringLiteral("+B.TERMIN\r"));
    EXPECT_EQ(t.p.GetOrderBy(), QStringLiteral("Order By B.TERMIN, A.AUFTRAGNR, B.TEILENR"));
}

TEST(SortPanel, LayoutFollowsSizeAndTitle)
{
    Panel t;
    t.p.show();
    t.p.resize(220, 300);
    EXPECT_EQ(t.p.AvailableBox()->geometry().top(), 26);
    // The list ends at 50 + 245 = 295, 5 short of the panel's height of 300, and its right edge at
    // 5 + 185 = 190 leaves 5 before the buttons at 195.
    EXPECT_EQ(t.p.ChosenList()->geometry(), QRect(5, 50, 185, 245));
    EXPECT_EQ(t.p.Buttons()[0]->x(), 195);
    t.p.SetTitleVisible(false);
    EXPECT_EQ(t.p.AvailableBox()->geometry().top(), 6);
    // Without the title everything starts 20 higher, and the list takes up the gain: 30 + 265 is
    // again 295.
    EXPECT_EQ(t.p.ChosenList()->geometry(), QRect(5, 30, 185, 265));
    // too small for the direction buttons: they hide, the move buttons stay
    t.p.resize(220, 150);
    // isHidden reports a widget's own hidden state, independent of whether its parent is on
    // screen, so it shows what the layout decided for this button.
    EXPECT_TRUE(t.p.Buttons()[4]->isHidden());
    EXPECT_FALSE(t.p.Buttons()[3]->isHidden());
    EXPECT_EQ(t.p.InfoPanel()->objectName(), QStringLiteral("SortPanel_IP1"));
}
