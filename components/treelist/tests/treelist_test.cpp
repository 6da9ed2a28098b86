/*
 * Exercises the tree builder and the column store. The tree tests fill an in-memory dataset
 * through Rows, point a TqvTreeList at it with setUp, load it and compare the IDs in its lists,
 * which shows order as well as content. The store test is one long sequence on the same object, so
 * each expectation depends on the rows written or deleted before it.
 */
#include <gtest/gtest.h>

#include "components/treelist/qvtreelist.h"
#include "components/treelist/qvvirtualtreedata.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/messages.h"

using namespace mv::comp;

namespace {

// rows of (ID, PARENT, NAME, INFO)
struct Rows {
    mv::db::MemoryDataSet ds;
    // Defines the four fields, creates the dataset and posts one record per list, so the records
    // keep the order of the argument. That order matters to the tests, since the tree depends on
    // which row is read first.
    explicit Rows(const QList<QStringList>& rows)
    {
        ds.addFieldDef(QStringLiteral("ID"), mv::db::FieldType::String, 10);
        ds.addFieldDef(QStringLiteral("PARENT"), mv::db::FieldType::String, 10);
        ds.addFieldDef(QStringLiteral("NAME"), mv::db::FieldType::String, 40);
        ds.addFieldDef(QStringLiteral("INFO"), mv::db::FieldType::String, 40);
        ds.createDataSet();
        for (const QStringList& r : rows) {
            ds.append();
            // A shorter list leaves the remaining fields unset; rows with three values write
            // nothing to INFO. More than four values would run past the name list.
            for (int i = 0; i < r.size(); ++i)
                ds.fieldByName(QStringList{"ID", "PARENT", "NAME", "INFO"}[i]).setAsString(r[i]);
            ds.post();
        }
    }
};

// Names just the three required fields. The Data names stay empty and are therefore not checked
// unless a test sets them.
void setUp(TqvTreeList& tree, mv::db::DataSet& ds)
{
    tree.SetDataSet(&ds);
    tree.FieldName_ID = QStringLiteral("ID");
    tree.FieldName_ParentID = QStringLiteral("PARENT");
    tree.FieldName_Name = QStringLiteral("NAME");
}

QStringList ids(const QList<TqvTreeItem*>& items)
{
    QStringList out;
    for (const TqvTreeItem* i : items)
        out << i->ID;
    return out;
}

} // namespace

// Rows 1 and 2 come before their parent 7 and have to wait, 8 comes after it and is attached at
// once, and 9 names 99, which does not exist. Rows 10 and 11 are roots through a padded "0" and an
// empty parent ID.
TEST(TreeList, ChildBeforeParentAndParentsThatNeverCome)
{
    Rows rows({{"1", "7", "Kind"},
               {"2", "7", "Kind 2"},
               {"7", "0", "Halle"},
               {"8", "7", "Kind 3"},
               {"9", "99", "Waise"},
               {"10", " 0 ", "Wurzel"},
               {"11", "", "Wurzel 2"}});
    TqvTreeList tree;
    setUp(tree, rows.ds);
    tree.FieldName_Data2 = QStringLiteral("INFO");
    ASSERT_TRUE(tree.LoadFromDataSet(0, true));
    EXPECT_EQ(ids(tree.Items()), (QStringList{"1", "2", "7", "8", "9", "10", "11"}));
    EXPECT_TRUE(tree.PendingItems().isEmpty());
    // roots in reading order, the orphan last
    EXPECT_EQ(ids(tree.RootItems()), (QStringList{"7", "10", "11", "9"}));
    TqvTreeItem* halle = tree.FindItem(QStringLiteral("7"));
    ASSERT_NE(halle, nullptr);
    // waiting children come in reverse order, later ones in row order
    EXPECT_EQ(ids(halle->Children), (QStringList{"2", "1", "8"}));
    EXPECT_EQ(tree.FindItem(QStringLiteral("1"))->Name, QStringLiteral("Kind"));
    // Loading trims the IDs but FindItem does not trim its argument, so the leading blank prevents
    // a match.
    EXPECT_EQ(tree.FindItem(QStringLiteral(" 7")), nullptr);
    EXPECT_TRUE(rows.ds.active());

    // an item destroyed takes its children and leaves the lists
    delete halle;
    // Of the seven items, 7 and its children 2, 1 and 8 are gone, which leaves three.
    EXPECT_EQ(ids(tree.Items()), (QStringList{"9", "10", "11"}));
    EXPECT_EQ(ids(tree.RootItems()), (QStringList{"10", "11", "9"}));
}

// Item 1 names itself, and 2 and 3 name each other. Reading 3 hangs it below the waiting 2; the
// attempt to put 2 below 3 is then refused, so 2 becomes a root. Item 4 hangs below 3 as usual.
TEST(TreeList, CyclesStayFiniteAndDestructible)
{
    Rows rows({{"1", "1", "selbst"}, {"2", "3", "a"}, {"3", "2", "b"}, {"4", "3", "c"}});
    auto tree = std::make_unique<TqvTreeList>();
    setUp(*tree, rows.ds);
    ASSERT_TRUE(tree->LoadFromDataSet(0, false));
    EXPECT_TRUE(tree->PendingItems().isEmpty());
    EXPECT_TRUE(tree->RootItems().contains(tree->FindItem(QStringLiteral("1"))));
    EXPECT_TRUE(tree->FindItem(QStringLiteral("1"))->Children.isEmpty());
    // of the two naming each other, one hangs below the other
    TqvTreeItem* a = tree->FindItem(QStringLiteral("2"));
    TqvTreeItem* b = tree->FindItem(QStringLiteral("3"));
    // The two results must differ: equal ones would mean a closed circle or no link at all.
    EXPECT_TRUE(a->HasAncestor(b) != b->HasAncestor(a));
    EXPECT_EQ(tree->Items().size(), 4);
    tree.reset();  // no endless recursion
}

TEST(TreeList, MissingFieldsAreReported)
{
    Rows rows({{"1", "0", "x"}});
    TqvTreeList tree;
    tree.setObjectName(QStringLiteral("tlLager"));
    setUp(tree, rows.ds);
    // An optional field counts as required once it has a name, so this one makes the load fail
    // although ID, PARENT and NAME exist.
    tree.FieldName_Data3 = QStringLiteral("FEHLT");
    QStringList shown;
    // Catches the message boxes so that the test can compare their text. The lambda refers to the
    // local list shown and must be taken out again before that list goes.
    mv::vcl::setMessageAnswerer([&](const mv::vcl::MessageRecord& r) {
        shown << r.text;
        return int(mv::vcl::mrOk);
    });
    EXPECT_FALSE(tree.LoadFromDataSet(0, true));
    // Fails in the same way but without a box, and the load without a dataset returns before the
    // fields are checked; so just one text is recorded.
    EXPECT_FALSE(tree.LoadFromDataSet(0, false));
    tree.SetDataSet(nullptr);
    EXPECT_FALSE(tree.LoadFromDataSet(0, true));
    mv::vcl::setMessageAnswerer(nullptr);
    ASSERT_EQ(shown.size(), 1);
    // The tree has no owner, so nothing stands between the dash and the dot before its object
    // name.
    EXPECT_EQ(shown[0], QStringLiteral("TqvTreeList - .tlLager:\nEines der folgenden Felder ist nicht Teil der Abfrage "
                                       "(ung\u00FCltiges Felddefinition):\n\nID, PARENT, NAME\n\nDie Baumstruktur "
                                       "kann nicht erstellt werden."));
}

TEST(TreeList, ModesOpenAndReopen)
{
    Rows rows({{"1", "0", "x"}});
    rows.ds.close();
    TqvTreeList tree;
    setUp(tree, rows.ds);
    ASSERT_TRUE(tree.LoadFromDataSet(0, false));  // opened
    EXPECT_TRUE(rows.ds.active());
    EXPECT_EQ(tree.Items().size(), 0);  // a memory table opens empty again
    rows.ds.append();
    rows.ds.fieldByName(QStringLiteral("ID")).setAsString(QStringLiteral("5"));
    rows.ds.post();
    // Mode 2 neither opens nor closes the dataset, so the row posted just before is still there to
    // be read.
    ASSERT_TRUE(tree.LoadFromDataSet(2, false));  // left as it is
    EXPECT_EQ(ids(tree.Items()), QStringList{"5"});
}

// Termin is the key column, and the rows are first written through blank and existing keys, then
// read back by column index, by name and through a record.
TEST(VirtualTreeData, RowsByKeyAcrossColumns)
{
    TqvVirtualTreeData data;
    TColumnFields& f = data.ColumnFields();
    f.AddColumn(QStringLiteral("Termin"), 0);
    f.AddColumn(QStringLiteral("Menge"), 1);
    data.SetIndexFieldName(QStringLiteral("Termin"));
    EXPECT_EQ(f.Item(1).DisplayName(), QStringLiteral("Item 1 - Menge"));

    data.SetValues(QString(), QStringLiteral("Termin;Menge"), QVariantList{QStringLiteral("01.02.2024"), 5});
    data.SetValues(QString(), QStringLiteral("Termin;Menge"), QVariantList{QStringLiteral("02.02.2024"), 2.5});
    // The existing key selects row 0 and replaces its "5" with "7"; no row is added.
    data.SetValues(QStringLiteral("01.02.2024"), QStringLiteral("Menge"), 7);
    data.SetValues(QStringLiteral("fehlt"), QStringLiteral("Menge"), 9);  // no such row
    data.SetValues(QString(), QStringLiteral("Unbekannt"), 1);             // a new row, no column
    // The three entries are the overwritten value, 2.5 written with a decimal comma, and the empty
    // text of the row that the unknown column name still appended.
    EXPECT_EQ(f.GetList(QStringLiteral("Menge")), (QStringList{"7", "2,5", ""}));
    EXPECT_EQ(data.GetValueByColumnIndex(1, QStringLiteral("02.02.2024")), QStringLiteral("2,5"));
    // An unknown key and, in the next check, a column index that no column has both give an empty
    // string.
    EXPECT_EQ(data.GetValueByColumnIndex(1, QStringLiteral("03.02.2024")), QString());
    EXPECT_EQ(data.GetValueByColumnIndex(5, QStringLiteral("02.02.2024")), QString());
    EXPECT_EQ(data.GetValueByColumnName(QStringLiteral(" menge "), QStringLiteral("01.02.2024")), QStringLiteral("7"));
    EXPECT_EQ(f.GetPos(QStringLiteral("Termin"), QStringLiteral("02.02.2024")), 1);
    EXPECT_EQ(f.GetPos(QStringLiteral("Termin"), QStringLiteral("x")), -1);
    // Three rows give three line breaks; the last one belongs to the empty third row.
    EXPECT_EQ(f.GetListAsText(QStringLiteral("Menge")), QStringLiteral("7\r\n2,5\r\n\r\n"));

    // The record is created with new and belongs to the caller, so the test holds it in a
    // unique_ptr.
    std::unique_ptr<TItemRecord> rec(data.CreateItemRecord(QStringLiteral("02.02.2024")));
    EXPECT_EQ(rec->GetValue(QStringLiteral("Menge")), QStringLiteral("2,5"));
    f.SetColumnIndex(QStringLiteral("Menge"), 4);
    // Still finds the value after the move to index 4, because the index is looked up from the
    // field name at each call.
    EXPECT_EQ(data.GetFieldValue(QStringLiteral("02.02.2024"), QStringLiteral("Menge")), QStringLiteral("2,5"));

    // a column added later stays aligned; deleting a row deletes it everywhere
    f.AddColumn(QStringLiteral("Info"), 2);
    // The new column gets one empty text for each of the three existing rows.
    EXPECT_EQ(f.GetList(QStringLiteral("Info")).size(), 3);
    f.DeleteRecord(0);
    // The former row 1 is now row 0, followed by the row without a key.
    EXPECT_EQ(f.GetList(QStringLiteral("Termin")), (QStringList{"02.02.2024", ""}));
    EXPECT_EQ(f.GetList(QStringLiteral("Info")).size(), 2);
    // Two rows are left after the deletion, so the new one gets index 2.
    EXPECT_EQ(f.AddNewRecord(), 2);
    f.ClearValues();
    EXPECT_TRUE(f.GetList(QStringLiteral("Termin")).isEmpty());

    TColumnFields empty;
    // Without a column there is no list to hold a row, hence -1.
    EXPECT_EQ(empty.AddNewRecord(), -1);
    TColumnFieldItem copy;
    copy.Assign(f.Item(0));
    EXPECT_EQ(copy.FieldName, QStringLiteral("Termin"));
    EXPECT_EQ(copy.ColumnIndex, 0);
    EXPECT_EQ(data.About(), QStringLiteral("Version 1.1"));
}
