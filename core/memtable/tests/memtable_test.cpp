// The plain memory table: loading without insert events, the change log and
// its cancel.
#include <gtest/gtest.h>

#include "core/memtable/memtable.h"

using namespace mv::db;

namespace {

void fill(MemoryDataSet& m, std::initializer_list<int> numbers)
{
    for (int n : numbers) {
        m.append();
        m.fieldByName("NR").setAsInteger(n);
        m.fieldByName("NAME").setAsString(QStringLiteral("Satz %1").arg(n));
        m.post();
    }
}

struct Events {
    explicit Events(DataSet& d)
    {
        d.beforeInsert = [this](DataSet&) { ++inserts; };
        d.afterInsert = [this](DataSet&) { ++inserts; };
        d.onNewRecord = [this](DataSet&) { ++inserts; };
        d.beforePost = [this](DataSet&) { ++posts; };
        d.afterPost = [this](DataSet&) { ++posts; };
        d.afterOpen = [this](DataSet&) { ++opens; };
    }
    int inserts = 0, posts = 0, opens = 0;
};

TEST(TqvMemTable, LoadingReplacesTheRowsWithoutInsertEvents)
{
    MemoryDataSet source;
    source.addFieldDef(QStringLiteral("NR"), FieldType::Integer);
    source.addFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    source.createDataSet();
    fill(source, {1, 2, 3});

    TqvMemTable t;
    Events ev(t);
    bool sawLoading = false;
    t.afterScroll = [&](DataSet&) { sawLoading = sawLoading || t.Loading(); };
    t.LoadFromDataSet(source);
    EXPECT_EQ(t.recordCount(), 3);
    source.first();
    source.deleteRecord();
    t.LoadFromDataSet(source);  // a second load keeps nothing of the first
    EXPECT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.fieldByName("NR").asInteger(), 2);
    EXPECT_FALSE(t.updatesPending());  // the loaded rows are the base
    EXPECT_EQ(ev.inserts, 0);
    EXPECT_EQ(ev.posts, 0);
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(t.Loading());
    EXPECT_TRUE(t.TransactionActive());
}

TEST(TqvMemTable, CancelUndoesTheEditsSinceOpenButNotAfterAnApply)
{
    TqvMemTable t;
    t.addFieldDef(QStringLiteral("NR"), FieldType::Integer);
    t.addFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    t.createDataSet();
    Events ev(t);
    fill(t, {1, 2});
    t.first();
    t.edit();
    t.fieldByName("NAME").setAsString(QStringLiteral("geändert"));  // still being edited
    EXPECT_GT(ev.inserts, 0);  // outside a load the events fire
    t.CancelUpdates();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(t.updatesPending());

    // the transaction goes on after a cancel
    fill(t, {3});
    t.CancelUpdates();
    EXPECT_TRUE(t.isEmpty());

    fill(t, {4, 5});
    EXPECT_EQ(t.ApplyUpdates(), 0);
    EXPECT_FALSE(t.TransactionActive());
    t.CancelUpdates();  // no transaction until the next open
    EXPECT_EQ(t.recordCount(), 2);

    t.close();
    t.open();
    EXPECT_TRUE(t.TransactionActive());
}

} // namespace
