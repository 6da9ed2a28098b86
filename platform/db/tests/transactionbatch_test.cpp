// The transaction batch: short transactions ride on one database
// transaction, each keeping its own outcome.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transactionbatch.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

// Given both to the batch and to the transactions meant to ride on it; a transaction with other
// parameters starts its own, as WhoDoesNotRideStartsItsOwn checks.
const QStringList kKurz = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};

// Fixture with an empty table B whose IDs record which inserts survived. Tests make transactions
// with kurz(), write through einfuegen() and compare what vonAussen() sees before and after the
// batch finishes.
class TransactionBatchTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table B (ID integer not null primary key)"));
    }

    // Returns the transaction idle; it starts by start() or with the first statement run in it.
    // The tests create these before the batch, so they outlive it.
    std::unique_ptr<Transaction> kurz(const QStringList& params = kKurz)
    {
        auto t = std::make_unique<Transaction>();
        t->setDefaultDatabase(m_db.get());
        t->setParams(params);
        return t;
    }

    // the engine's number of the transaction `t` runs in (started when idle)
    static qint64 nummer(Database* db, Transaction& t)
    {
        Statement s(db, &t);
        s.setSql(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
        s.execQuery();
        // Taken before close(), while the statement still stands on its row.
        const qint64 n = s.field(0).asInt64();
        s.close();
        return n;
    }

    // Leaves the transaction running, so the caller decides whether the row is committed or rolled
    // back.
    static void einfuegen(Database* db, Transaction& t, int id)
    {
        Statement s(db, &t);
        s.setSql(QStringLiteral("insert into B (ID) values (:ID)"));
        s.paramByName(QStringLiteral("ID")).setAsInteger(id);
        s.execQuery();
        s.close();
    }

    // the IDs of B as a second connection sees them (read only: it never rides)
    QList<int> vonAussen() const
    {
        // A connection of its own sees only what the database really committed, not what a rider
        // has merely handed to the shared transaction.
        auto db = openSecondConnection();
        Transaction t;
        t.setDefaultDatabase(db.get());
        t.setParams(kKurz + QStringList{QStringLiteral("read")});
        Statement s(db.get(), &t);
        s.setSql(QStringLiteral("select ID from B order by ID"));
        QList<int> ids;
        // execQuery() already stands on the first row, so eof() is tested before each read and an
        // empty table gives an empty list.
        for (s.execQuery(); !s.eof(); s.next())
            ids << s.field(0).asInteger();
        s.close();
        t.commit();
        return ids;
    }
};

} // namespace

// Equal transaction numbers prove the sharing: a runs and commits, then b starts and still gets
// the number a had.
TEST_F(TransactionBatchTest, ShortTransactionsInARowShareOneDatabaseTransaction)
{
    auto a = kurz();
    auto b = kurz();
    TransactionBatch batch(kKurz);
    a->start();
    EXPECT_TRUE(a->batched());
    const qint64 na = nummer(m_db.get(), *a);
    a->commit();
    EXPECT_FALSE(a->active());
    const qint64 nb = nummer(m_db.get(), *b);
    EXPECT_EQ(na, nb);
    b->commit();
    batch.finish();
    // Two riders, a and b, on one database transaction.
    EXPECT_EQ(batch.riders(), 2);
    EXPECT_EQ(batch.sharedTransactions(), 1);
    // after the batch each starts its own again
    const qint64 danach = nummer(m_db.get(), *a);
    EXPECT_FALSE(a->batched());
    EXPECT_NE(danach, na);
    a->commit();
}

// IDs 1 and 3 are committed and 2 is rolled back, so the count inside the batch is 2. The second
// connection sees nothing until finish(), then exactly 1 and 3.
TEST_F(TransactionBatchTest, EachRiderKeepsItsOwnOutcomeAndOthersSeeItAfterTheBatch)
{
    auto a = kurz();
    auto b = kurz();
    auto c = kurz();
    TransactionBatch batch(kKurz);
    einfuegen(m_db.get(), *a, 1);
    a->commit();
    einfuegen(m_db.get(), *b, 2);
    b->rollback();
    einfuegen(m_db.get(), *c, 3);
    c->commit();
    // a rider sees what an earlier one committed
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from B")).toInt(), 2);
    // another connection sees it once the batch committed
    EXPECT_TRUE(vonAussen().isEmpty());
    batch.finish();
    EXPECT_EQ(vonAussen(), (QList<int>{1, 3}));
}

// Row 1 is kept by commitRetaining(), rows 2 and 3 are each undone by the rollbackRetaining()
// after them, and row 4 goes in with the final commit, leaving 1 and 4. The query stays open
// through the retaining calls and closes only at that commit.
TEST_F(TransactionBatchTest, RetainingKeepsDatasetsAndUndoesOnlySinceTheLastRetaining)
{
    auto a = kurz();
    TransactionBatch batch(kKurz);
    Query q(m_db.get(), a.get());
    q.setSql(QStringLiteral("select * from RDB$DATABASE"));
    q.open();
    einfuegen(m_db.get(), *a, 1);
    a->commitRetaining();
    EXPECT_TRUE(q.active());
    einfuegen(m_db.get(), *a, 2);
    a->rollbackRetaining();
    einfuegen(m_db.get(), *a, 3);
    a->rollbackRetaining();
    EXPECT_TRUE(q.active());
    einfuegen(m_db.get(), *a, 4);
    a->commit();
    EXPECT_FALSE(q.active());
    batch.finish();
    EXPECT_EQ(vonAussen(), (QList<int>{1, 4}));
}

// One transaction rides and stays running while four others start, each with a different reason
// not to join it. Each must show a number other than the shared one.
TEST_F(TransactionBatchTest, WhoDoesNotRideStartsItsOwn)
{
    auto reiter = kurz();
    auto zweiter = kurz();
    auto anders = kurz({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    auto mitTimer = kurz();
    mitTimer->setIdleTimer(2000);
    auto eigene = kurz();
    eigene->setBatchable(false);
    TransactionBatch batch(kKurz);
    // nummer() starts reiter and leaves it running, which is what makes the batch occupied for
    // zweiter in the first case.
    const qint64 geteilt = nummer(m_db.get(), *reiter);
    struct Fall {
        const char* name;
        Transaction* t;
    } faelle[] = {{"a second one while one rides", zweiter.get()},
                  {"other parameters", anders.get()},
                  {"an idle timer", mitTimer.get()},
                  {"one marked as one of its own", eigene.get()}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_NE(nummer(m_db.get(), *f.t), geteilt);
        EXPECT_FALSE(f.t->batched());
        f.t->commit();
    }
    reiter->commit();
    // Only reiter counts; the four that started on their own do not.
    EXPECT_EQ(batch.riders(), 1);
}

// Finishing the batch under a running rider must commit the earlier rider's row without ending the
// running one or closing its dataset.
TEST_F(TransactionBatchTest, ARiderStillRunningAtTheEndGoesOnAlone)
{
    auto a = kurz();
    auto b = kurz();
    TransactionBatch batch(kKurz);
    einfuegen(m_db.get(), *a, 1);
    a->commit();
    Query q(m_db.get(), b.get());
    q.setSql(QStringLiteral("select * from RDB$DATABASE"));
    q.open();
    batch.finish();
    // the first one's work is committed; the open one goes on with its dataset
    EXPECT_EQ(vonAussen(), (QList<int>{1}));
    EXPECT_TRUE(b->active());
    EXPECT_FALSE(b->batched());
    EXPECT_TRUE(q.active());
    // Row 2 is written after the batch is over, so the rollback takes back just that row and 1
    // remains.
    einfuegen(m_db.get(), *b, 2);
    b->rollback();
    EXPECT_FALSE(q.active());
    EXPECT_EQ(vonAussen(), (QList<int>{1}));
}

// Closing must not lose work: a has already committed row 1 and b still rides with row 2, and both
// are there afterwards.
TEST_F(TransactionBatchTest, ClosingTheConnectionCommitsWhatTheRidersCommitted)
{
    auto a = kurz();
    auto b = kurz();
    TransactionBatch batch(kKurz);
    einfuegen(m_db.get(), *a, 1);
    a->commit();
    // one still riding ends with its default action (commit) as on any close
    einfuegen(m_db.get(), *b, 2);
    m_db->close();
    EXPECT_FALSE(b->active());
    EXPECT_EQ(vonAussen(), (QList<int>{1, 2}));
    // the batch goes on with a shared transaction of the new connection
    m_db->open();
    einfuegen(m_db.get(), *a, 3);
    a->commit();
    batch.finish();
    // One shared transaction before the close and one after the reopening.
    EXPECT_EQ(batch.sharedTransactions(), 2);
    EXPECT_EQ(vonAussen(), (QList<int>{1, 2, 3}));
}

// While two batches are nested the inner one takes the rider, and its finish() makes row 1 visible
// outside although the outer batch is still going.
TEST_F(TransactionBatchTest, TheInnermostBatchTakesTheRiders)
{
    auto a = kurz();
    TransactionBatch aussen(kKurz);
    {
        TransactionBatch innen(kKurz);
        EXPECT_EQ(TransactionBatch::current(), &innen);
        einfuegen(m_db.get(), *a, 1);
        a->commit();
        innen.finish();
        EXPECT_EQ(innen.riders(), 1);
        EXPECT_EQ(vonAussen(), (QList<int>{1}));
    }
    // With the inner batch gone the outer one is current again, and the same transaction object
    // can now ride on it.
    EXPECT_EQ(TransactionBatch::current(), &aussen);
    einfuegen(m_db.get(), *a, 2);
    a->commit();
    EXPECT_EQ(aussen.riders(), 1);
    aussen.finish();
    // finish() is enough to end its role as the current batch; the object itself still lives here.
    EXPECT_EQ(TransactionBatch::current(), nullptr);
    EXPECT_EQ(vonAussen(), (QList<int>{1, 2}));
}
