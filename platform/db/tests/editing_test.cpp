// Writing through Query: insert, modify and delete statements with OLD_
// parameters, refresh, cached updates, events and data links.
#include <gtest/gtest.h>

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

// Gives each test a table K with the rows 1 to 3, named K1 to K3. The trigger counts updates in
// GEAENDERT, which neither the insert nor the modify statement names, so a new count reaches an
// open query through the refresh statement.
class EditingTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table K (ID integer not null primary key, NAME varchar(20), "
                            "BEMERKUNG blob sub_type text, GEAENDERT integer default 0)"));
        exec(QStringLiteral("create generator GEN_K"));
        exec(QStringLiteral("create trigger K_BU for K before update as begin new.GEAENDERT = old.GEAENDERT + 1; end"));
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("insert into K (ID, NAME) values (%1, 'K%1')").arg(i));
    }

    // The modify statement finds the row by OLD_ID and may set a new ID; the refresh then looks
    // for the new one. Ordering by ID fixes the row positions that the tests rely on.
    void prepare(Query& q)
    {
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        q.setSql(QStringLiteral("select * from K order by ID"));
        q.setInsertSql(QStringLiteral("insert into K (ID, NAME, BEMERKUNG) values (:ID, :NAME, :BEMERKUNG)"));
        q.setModifySql(QStringLiteral("update K set ID = :ID, NAME = :NAME, BEMERKUNG = :BEMERKUNG where ID = :OLD_ID"));
        q.setDeleteSql(QStringLiteral("delete from K where ID = :OLD_ID"));
        q.setRefreshSql(QStringLiteral("select * from K where ID = :ID"));
    }
    // Sees committed rows and not the pending work of m_tr, so tests commit before they count what
    // was written.
    int count() { return scalar(QStringLiteral("select count(*) from K")).toInt(); }
};

} // namespace

TEST_F(EditingTest, PostWritesThroughTheStatements)
{
    Query q;
    prepare(q);
    q.open();
    q.edit();
    q.fieldByName("ID").setAsInteger(10);  // the key itself changes: OLD_ID finds the row
    q.fieldByName("NAME").setAsString(QStringLiteral("Änderung"));
    q.fieldByName("BEMERKUNG").setAsString(QStringLiteral("lang\r\ntext"));
    // The old value stays readable while the edit is open; it is what OLD_ID is bound from.
    EXPECT_EQ(q.fieldByName("ID").oldValue().toInt(), 1);
    q.post();
    // the refresh statement brought back what the trigger wrote
    EXPECT_EQ(q.fieldByName("GEAENDERT").asInteger(), 1);
    // Commits so that scalar() sees the row, yet leaves the query open for the append that
    // follows.
    m_tr->commitRetaining();
    EXPECT_EQ(scalar(QStringLiteral("select NAME from K where ID = 10")).toString(), QStringLiteral("Änderung"));
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNG from K where ID = 10")).toString(), QStringLiteral("lang\r\ntext"));

    q.append();
    q.fieldByName("ID").setAsInteger(4);
    q.fieldByName("NAME").setAsString(QStringLiteral("neu"));
    q.post();
    // Record numbers start at 1, so the row appended after three others is number 4.
    EXPECT_EQ(q.recNo(), 4);
    q.first();
    q.deleteRecord();
    // The edited row kept its first place although its ID is now 10. Deleting it moves on to the
    // next row, ID 2; 3 rows + 1 appended - 1 deleted leaves 3.
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 2);
    m_tr->commit();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from K where ID = 10")).toInt(), 0);
}

TEST_F(EditingTest, FailedPostStaysInEditState)
{
    Query q;
    prepare(q);
    q.open();
    q.insert();
    q.fieldByName("ID").setAsInteger(2);  // duplicate key
    EXPECT_THROW(q.post(), Error);
    // The rejected record is still being inserted, so correcting the key and posting again is
    // enough.
    EXPECT_EQ(q.state(), DataSetState::Insert);
    q.fieldByName("ID").setAsInteger(20);
    q.post();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    m_tr->commit();
    EXPECT_EQ(count(), 4);
}

TEST_F(EditingTest, CancelRestoresTheRecordAndReadOnlyQueriesRefuseEdits)
{
    Query q;
    prepare(q);
    q.open();
    q.edit();
    q.fieldByName("NAME").setAsString(QStringLiteral("weg"));
    q.cancel();
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("K1"));
    // Cancelling an insert takes the new record out again, so the count returns to 3.
    q.insert();
    q.cancel();
    EXPECT_EQ(q.recordCount(), 3);

    // Has a select but no write statements, which makes it read-only: both edit() and a direct
    // field assignment must throw.
    Query ro(m_db.get(), m_tr.get());
    ro.setSql(QStringLiteral("select * from K"));
    ro.open();
    EXPECT_FALSE(ro.canModify());
    EXPECT_THROW(ro.edit(), Error);
    EXPECT_THROW(ro.fieldByName("NAME").setAsString(QStringLiteral("x")), Error);
}

TEST_F(EditingTest, CachedUpdatesAreAppliedInOneTransaction)
{
    Query q;
    prepare(q);
    // With cached updates a post or delete changes the dataset and its change log; the write
    // statements run in applyUpdates().
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    q.fieldByName("NAME").setAsString(QStringLiteral("geändert"));
    q.post();
    q.next();
    q.deleteRecord();
    q.append();
    q.fieldByName("ID").setAsInteger(7);
    q.post();
    q.append();  // inserted and deleted again: nothing to write
    q.fieldByName("ID").setAsInteger(8);
    q.post();
    q.deleteRecord();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(count(), 3);  // nothing written yet

    q.applyUpdates();
    EXPECT_FALSE(q.updatesPending());
    // not visible to others before the transaction commits
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from K where ID = 7")).toInt(), 0);
    m_tr->commit();
    // Row 1 is renamed, 2 deleted, 7 added, and 8 cancels itself out, which leaves 1, 3 and 7. The
    // inner select orders the IDs before they are joined.
    EXPECT_EQ(scalar(QStringLiteral("select list(ID, ',') from (select ID from K order by ID)")).toString(),
              QStringLiteral("1,3,7"));
    EXPECT_EQ(scalar(QStringLiteral("select NAME from K where ID = 1")).toString(), QStringLiteral("geändert"));
}

TEST_F(EditingTest, FailedApplyKeepsTheChangeLog)
{
    Query q;
    prepare(q);
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    q.fieldByName("NAME").setAsString(QStringLiteral("zuerst"));
    q.post();
    q.append();
    // Post accepts the duplicate because nothing reaches the server yet; the key is checked when
    // the log is applied.
    q.fieldByName("ID").setAsInteger(3);  // collides on apply
    q.post();
    EXPECT_THROW(q.applyUpdates(), Error);
    EXPECT_TRUE(q.updatesPending());
    // After the failure the dataset stands on the record that could not be written, so the edit
    // below corrects that one.
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Inserted);
    m_tr->rollbackRetaining();  // drop what the failed apply wrote; the dataset stays open
    q.edit();
    q.fieldByName("ID").setAsInteger(30);
    q.post();
    q.applyUpdates();
    m_tr->commit();
    EXPECT_EQ(count(), 4);
    // The rollback undid the rename of row 1 as well. Finding it here shows that the second apply
    // wrote the whole log again, not just the failed record.
    EXPECT_EQ(scalar(QStringLiteral("select NAME from K where ID = 1")).toString(), QStringLiteral("zuerst"));
}

TEST_F(EditingTest, CancelUpdatesRestoresEverything)
{
    Query q;
    prepare(q);
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    q.fieldByName("NAME").setAsString(QStringLiteral("x"));
    q.post();
    q.last();
    q.deleteRecord();
    q.append();
    q.fieldByName("ID").setAsInteger(9);
    q.post();
    // One change of each kind is pending: row 1 edited, row 3 deleted, row 9 appended. All three
    // must be undone.
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.recordCount(), 3);
    q.first();
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("K1"));
    q.last();
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 3);
}

TEST_F(EditingTest, EventsRunInOrderAndAbortStopsThePost)
{
    Query q;
    prepare(q);
    QStringList log;
    q.beforeInsert = [&](DataSet&) { log << "beforeInsert"; };
    q.onNewRecord = [&](DataSet& ds) {
        log << "newRecord";
        ds.fieldByName("NAME").setAsString(QStringLiteral("vorbelegt"));
    };
    q.afterInsert = [&](DataSet&) { log << "afterInsert"; };
    q.beforePost = [&](DataSet& ds) {
        log << "beforePost";
        // The first post comes without an ID and is stopped here, before anything is written; the
        // record stays in insert state for the second try.
        if (ds.fieldByName("ID").isNull())
            throw Abort();
    };
    q.afterPost = [&](DataSet&) { log << "afterPost"; };
    q.open();
    q.append();
    EXPECT_FALSE(q.modified());  // defaults of a new record do not count as changes
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("vorbelegt"));
    EXPECT_THROW(q.post(), Abort);
    q.fieldByName("ID").setAsInteger(5);
    q.post();
    // beforePost appears twice, for the aborted post and the successful one, but afterPost once.
    EXPECT_EQ(log, (QStringList{"beforeInsert", "newRecord", "afterInsert", "beforePost", "beforePost", "afterPost"}));
}

namespace {

// Stands in for a data-bound control: it logs each notification in order and hands over its
// pending text when the dataset asks through updateData().
struct RecordingLink : DataLink {
    QStringList events;
    QString pending;  // what a control would hold
    void activeChanged() override { events << "active"; }
    void dataSetChanged() override { events << "changed"; }
    void dataSetScrolled() override { events << "scrolled"; }
    void recordChanged(Field* f) override { events << QStringLiteral("record:") + (f ? f->fieldName() : QString()); }
    void editingChanged() override { events << "editing"; }
    void updateData() override
    {
        // Assigning the field raises a recordChanged of its own, so an empty pending text must not
        // be written.
        if (!pending.isEmpty())
            dataSet()->fieldByName("NAME").setAsString(pending);
    }
};

} // namespace

TEST_F(EditingTest, DataLinksHearWhatHappens)
{
    Query q;
    prepare(q);
    DataSource src;
    src.setDataSet(&q);
    RecordingLink link;
    link.setDataSource(&src);
    // Attaching the link may already have logged events; the expected list starts with open().
    link.events.clear();
    q.open();
    q.next();
    EXPECT_TRUE(link.edit());
    link.pending = QStringLiteral("vom Control");
    q.post();  // the link writes its pending text before the post
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("vom Control"));
    // In order: open, next, edit, the pending text written by updateData(), then the end of
    // editing and the changed data from the post.
    EXPECT_EQ(link.events, (QStringList{"active", "scrolled", "editing", "record:NAME", "editing", "changed"}));
    link.events.clear();
    q.disableControls();
    q.next();
    q.next();
    EXPECT_TRUE(link.events.isEmpty());
    q.enableControls();
    // The two moves made while controls were disabled are not replayed as scrolls; links get one
    // general update instead.
    EXPECT_EQ(link.events, (QStringList{"editing", "changed"}));
    src.setAutoEdit(false);
    // Without auto edit a link cannot put the browsing dataset into edit state.
    EXPECT_FALSE(link.edit());
}
