// The memory dataset: declared fields, editing, loading, change log.
#include <gtest/gtest.h>

#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

TEST(MemoryDataSet, FieldsEditingAndSorting)
{
    MemoryDataSet m;
    m.addFieldDef(QStringLiteral("NR"), FieldType::Integer);
    m.addFieldDef(QStringLiteral("NAME"), FieldType::String, 10);
    m.addFieldDef(QStringLiteral("PREIS"), FieldType::BCD, 2);
    m.addFieldDef(QStringLiteral("AM"), FieldType::DateTime);
    m.addFieldDef(QStringLiteral("NOTIZ"), FieldType::Memo);
    m.createDataSet();
    for (int i = 0; i < 3; ++i) {
        m.append();
        m.fieldByName("NR").setAsInteger(i);
        m.fieldByName("NAME").setAsString(QStringLiteral("ein sehr langer Name %1").arg(i));
        m.fieldByName("PREIS").setAsString(QStringLiteral("12,345"));
        m.fieldByName("AM").setAsString(QStringLiteral("01.02.2026 10:00"));
        m.fieldByName("NOTIZ").setAsString(QString(5000, QLatin1Char('x')));
        m.post();
    }
    EXPECT_EQ(m.recordCount(), 3);
    m.first();
    EXPECT_EQ(m.fieldByName("NAME").asString(), QStringLiteral("ein sehr l"));  // cut to the field size
    EXPECT_DOUBLE_EQ(m.fieldByName("PREIS").asDouble(), 12.35);
    EXPECT_EQ(m.fieldByName("AM").asDateTime(), QDateTime(QDate(2026, 2, 1), QTime(10, 0)));
    EXPECT_EQ(m.fieldByName("NOTIZ").asString().size(), 5000);
    m.edit();
    EXPECT_THROW(m.fieldByName("NR").setAsString(QStringLiteral("zwölf")), Error);
    m.fieldByName("NR").setAsString(QString());  // empty text: NULL
    EXPECT_TRUE(m.fieldByName("NR").isNull());
    m.cancel();
    m.emptyDataSet();
    EXPECT_TRUE(m.isEmpty());
}

TEST(MemoryDataSet, ChangeLogOfCachedUpdates)
{
    MemoryDataSet m;
    m.addFieldDef(QStringLiteral("NR"), FieldType::Integer);
    m.createDataSet();
    for (int i = 1; i <= 3; ++i) {
        m.append();
        m.fieldByName("NR").setAsInteger(i);
        m.post();
    }
    m.setCachedUpdates(true);
    m.first();
    m.edit();
    m.fieldByName("NR").setAsInteger(10);
    m.post();
    EXPECT_EQ(m.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(m.fieldByName("NR").oldValue().toInt(), 1);
    m.cancelUpdates();
    EXPECT_EQ(m.fieldByName("NR").asInteger(), 1);
    EXPECT_FALSE(m.updatesPending());
}

class MemoryLoadTest : public mv::testing::DatabaseTest {};

TEST_F(MemoryLoadTest, LoadFromAQueryTakesItsFieldsAndRecords)
{
    exec(QStringLiteral("create table L (NR integer, NAME varchar(20), BETRAG numeric(15,2))"));
    exec(QStringLiteral("insert into L values (1, 'eins', 1.25)"));
    exec(QStringLiteral("insert into L values (2, 'zwei', 2.5)"));
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from L order by NR"));
    q.open();
    q.next();
    MemoryDataSet m;
    int inserts = 0;
    m.afterInsert = [&](DataSet&) { ++inserts; };
    m.loadFromDataSet(q);
    m.loadFromDataSet(q);  // a second load replaces the first
    EXPECT_EQ(m.recordCount(), 2);
    EXPECT_EQ(inserts, 0);
    EXPECT_FALSE(m.updatesPending());
    EXPECT_EQ(m.fieldByName("NAME").asString(), QStringLiteral("eins"));
    EXPECT_DOUBLE_EQ(m.fieldByName("BETRAG").asDouble(), 1.25);
    EXPECT_EQ(q.fieldByName("NR").asInteger(), 2);  // the source kept its place
}
