/*
 * Checks how the grid turns flat rows with an ID and a parent ID into a tree, and how expanding,
 * deleting and selecting work on it. Rows are appended to the data link by code, without a
 * dataset; BuildTree or CreateTreeIDs then fills the link's Nodes, which are indexed by record
 * number. What the user would see is read by position, so collapsed rows are missing there while
 * their records still exist. The last test fills a grid from a JSON document, where the IDs are
 * paths.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "components/json/wowjson.h"
#include "components/util/errors.h"
#include "gridfixture.h"

using namespace mv::comp;

namespace {

// a grid with ID, PARENT and TEXT columns, TEXT showing the tree
struct TreeGrid {
    TwowDBGrid grid;
    TreeGrid(const std::vector<std::array<const char*, 3>>& rows)
    {
        grid.resize(400, 300);
        for (const char* n : {"ID", "PARENT", "TEXT"})
            grid.Columns().Add()->SetName(QString::fromLatin1(n));
        TwowDBGridColumn* text = grid.Columns().ColumnByName(QStringLiteral("TEXT"));
        text->TreeInfo.FieldNameID = QStringLiteral("ID");
        text->TreeInfo.FieldNamePrevID = QStringLiteral("PARENT");
        text->TreeInfo.SetEnabled(true);
        text->SetDisplayType(TwowDBGridDisplay::wowColumnTree);
        // The rows are filled in inside one update block. Append adds a row and the SetAsString
        // calls without a record number then write to that row, so the two must stay together.
        grid.BeginUpdate();
        grid.DataLink().TreeColumn = grid.Columns().TreeColumnPosition();
        for (const auto& r : rows) {
            grid.DataLink().Append();
            grid.DataLink().SetAsString(QStringLiteral("ID"), QString::fromLatin1(r[0]));
            grid.DataLink().SetAsString(QStringLiteral("PARENT"), QString::fromLatin1(r[1]));
            grid.DataLink().SetAsString(QStringLiteral("TEXT"), QString::fromUtf8(r[2]));
        }
        grid.EndUpdate();
    }
    // Lists the tree column by position, so children of a collapsed node and rows without a place
    // in the tree do not appear.
    QStringList shown() const
    {
        QStringList out;
        for (int p = 0; p < grid.Count(); ++p)
            out << grid.GetAsStringByIndex(p, QStringLiteral("TEXT"));
        return out;
    }
};

} // namespace

TEST(GridTree, LevelsExpansionAndDeletion)
{
    TreeGrid t({{"1", "", "Wurzel"}, {"2", "1", "Kind"}, {"3", "2", "Enkel"}, {"4", "1", "Kind 2"}, {"5", "9", "Waise"}});
    TwowDBGridDataLink& link = t.grid.DataLink();
    link.BuildTree(true);
    EXPECT_EQ(t.shown(), (QStringList{"Wurzel", "Kind", "Enkel", "Kind 2"}));  // the orphan is not shown
    // Levels count from 1 at the root. ChildCount counts direct children alone: "Wurzel" has two,
    // although three rows lie below it.
    EXPECT_EQ(link.Nodes[0].Level, 1);
    EXPECT_EQ(link.Nodes[1].Level, 2);
    EXPECT_EQ(link.Nodes[2].Level, 3);
    EXPECT_EQ(link.Nodes[0].ChildCount(), 2);
    EXPECT_EQ(link.ParentOf(2), 1);
    EXPECT_EQ(link.FirstChildOf(0), 1);
    // Record 2 ("Enkel") lies deeper and is passed over, so the sibling after record 1 is record
    // 3.
    EXPECT_EQ(link.NextSiblingOf(1), 3);
    EXPECT_EQ(t.grid.GetLevelByIndex(2), 3);

    link.CollapseRow(0);
    EXPECT_EQ(t.shown(), QStringList{"Wurzel"});
    t.grid.FullExpand();
    EXPECT_EQ(t.grid.Count(), 4);

    // a refusing handler keeps nodes collapsed while the tree is built
    t.grid.FullCollapse();
    t.grid.OnExpandButtonClick = [](TwowCustomDBGrid&, int, TExpand s, bool& allow) { allow = s != TExpand::Expand; };
    // BuildTree(true) expands the nodes, but asks the handler first. As it refuses, the root alone
    // remains visible.
    link.BuildTree(true);
    EXPECT_EQ(t.grid.Count(), 1);
    // With the handler still in place the next BuildTree(true) would come out collapsed again, and
    // "Kind 2" would be missing from the list below.
    t.grid.OnExpandButtonClick = nullptr;

    // deleting a node takes its subtree; the parent counts one child less
    link.BuildTree(true);
    // Record 1 is "Kind" and takes "Enkel" with it, so three of the five records are left. The
    // orphan is one of them, although it is not shown.
    EXPECT_EQ(link.DeleteRecord(1), 0);
    EXPECT_EQ(link.RecordCount(), 3);
    EXPECT_EQ(link.Nodes[0].ChildCount(), 1);
    EXPECT_EQ(t.shown(), (QStringList{"Wurzel", "Kind 2"}));
    // The records have moved up, so record 1 is now "Kind 2". With its last child gone the root
    // loses both its child mark and its expanded state.
    EXPECT_EQ(link.DeleteRecord(1), 0);
    EXPECT_FALSE(link.Nodes[0].HasChildren);
    EXPECT_FALSE(link.Nodes[0].Expanded);
}

TEST(GridTree, SelectionFollowsTheSubtreeAndParents)
{
    TreeGrid t({{"1", "", "A"}, {"2", "1", "A1"}, {"3", "1", "A2"}});
    TwowDBGridDataLink& link = t.grid.DataLink();
    link.BuildTree(true);
    t.grid.SetSelectedByIndex(0, true);
    EXPECT_EQ(t.grid.SelectedCount(), 3);
    t.grid.SelectNone();
    // SyncParentSelection derives the parent's selection from its children. With "A1" alone
    // selected "A" stays unselected; once "A2" is selected as well, "A" follows.
    link.SelectRecord(1, true, false);
    link.SyncParentSelection(1);
    EXPECT_FALSE(link.Nodes[0].Selected);
    link.SelectRecord(2, true, false);
    link.SyncParentSelection(2);
    EXPECT_TRUE(link.Nodes[0].Selected);
}

TEST(GridTree, CreateTreeIdsFromAFlatList)
{
    TwowDBGrid grid;
    for (const char* n : {"ID", "PARENT", "KEY", "REF"})
        grid.Columns().Add()->SetName(QString::fromLatin1(n));
    TwowDBGridDataLink& link = grid.DataLink();
    const char* rows[][2] = {{"A", ""}, {"B", "A"}, {"C", "B"}, {"D", "A"}};
    for (const auto& r : rows) {
        link.Append();
        link.SetAsString(QStringLiteral("KEY"), QString::fromLatin1(r[0]));
        link.SetAsString(QStringLiteral("REF"), QString::fromLatin1(r[1]));
    }
    // a part used twice: each child belongs to the nearest use before it
    const char* wieder[][2] = {{"B", "A"}, {"E", "B"}};
    for (const auto& r : wieder) {
        link.Append();
        link.SetAsString(QStringLiteral("KEY"), QString::fromLatin1(r[0]));
        link.SetAsString(QStringLiteral("REF"), QString::fromLatin1(r[1]));
    }
    // The IDs written are record numbers. "B" occurs as records 1 and 4, so "C" (record 2) gets
    // parent 1, while "E" (record 5) gets 4, the nearest "B" above it. The parent ID goes into the
    // node and into the PARENT column.
    link.CreateTreeIDs(QStringLiteral("ID"), QStringLiteral("PARENT"), QStringLiteral("KEY"), QStringLiteral("REF"));
    EXPECT_EQ(link.Nodes[4].ParentID(), QStringLiteral("0"));
    EXPECT_EQ(link.Nodes[5].ParentID(), QStringLiteral("4"));
    EXPECT_EQ(link.Nodes[2].ParentID(), QStringLiteral("1"));
    EXPECT_EQ(link.Nodes[3].ParentID(), QStringLiteral("0"));
    EXPECT_EQ(link.GetAsStringByRecNo(3, QStringLiteral("PARENT")), QStringLiteral("0"));
    // No row has the key "X", so the reference cannot be resolved. CreateTreeIDs reports this with
    // an exception that names the key, and the test fails if none is thrown.
    link.SetAsStringByRecNo(1, QStringLiteral("REF"), QStringLiteral("X"));
    try {
        link.CreateTreeIDs(QStringLiteral("ID"), QStringLiteral("PARENT"), QStringLiteral("KEY"),
                           QStringLiteral("REF"));
        FAIL();
    } catch (const ComponentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("wowDBGrid - CreateTreeIDs: Fehler in Datenstruktur (X)"));
    }
}

TEST(GridTree, JsonDocumentShownAsTree)
{
    TwowJSON json;
    json.SetValue(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("wert"));
    TwowDBGrid grid;
    PostJSONToGrid(&json, &grid);
    // The document is handed over through a posted event. No event loop runs in the test, so the
    // event has to be delivered by hand before the grid can be read.
    QCoreApplication::sendPostedEvents(&grid);
    // The three lines are the root, the section and the value. The section name appears in upper
    // case in the path, the name below it keeps its case, and PREVID repeats the parent's whole
    // path.
    ASSERT_EQ(grid.Count(), 3);
    EXPECT_EQ(grid.GetAsStringByIndex(0, QStringLiteral("ID")), QStringLiteral("/"));
    EXPECT_EQ(grid.GetAsStringByIndex(1, QStringLiteral("ID")), QStringLiteral("/A/"));
    EXPECT_EQ(grid.GetAsStringByIndex(1, QStringLiteral("PREVID")), QStringLiteral("/"));
    EXPECT_EQ(grid.GetAsStringByIndex(2, QStringLiteral("ID")), QStringLiteral("/A/b/"));
    EXPECT_EQ(grid.GetAsStringByIndex(2, QStringLiteral("BAUM")), QStringLiteral("b"));
    EXPECT_EQ(grid.GetAsStringByIndex(2, QStringLiteral("VALUE")), QStringLiteral("wert"));
    EXPECT_EQ(grid.GetLevelByIndex(2), 3);

    // With false the root line is left out: the paths lose their leading slash and two lines
    // remain.
    grid.ShowJSON(json, false);
    EXPECT_EQ(grid.GetAsStringByIndex(0, QStringLiteral("ID")), QStringLiteral("A/"));
    EXPECT_EQ(grid.Count(), 2);
}
