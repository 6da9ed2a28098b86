// Transactions: parameters, retaining, closing datasets, conflicts, idle timer.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

class TransactionTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table A (ID integer not null primary key, WERT integer)"));
        exec(QStringLiteral("insert into A values (1, 10)"));
    }
};

} // namespace

TEST_F(TransactionTest, RetainingKeepsDatasetsOpenHardEndsCloseThem)
{
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from A"));
    q.open();
    EXPECT_TRUE(m_tr->active());
    m_tr->commitRetaining();
    EXPECT_TRUE(m_tr->active());
    EXPECT_TRUE(q.active());
    m_tr->rollbackRetaining();
    EXPECT_TRUE(q.active());
    m_tr->commit();
    EXPECT_FALSE(m_tr->active());
    EXPECT_FALSE(q.active());
    q.open();  // starts the transaction again
    EXPECT_TRUE(m_tr->active());
    m_tr->rollback();
    EXPECT_FALSE(q.active());
    EXPECT_THROW(m_tr->commit(), Error);
    EXPECT_THROW(m_tr->rollbackRetaining(), Error);
}

TEST_F(TransactionTest, RollbackUndoesAndCommitKeeps)
{
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("update A set WERT = 11"));
    s.execQuery();
    m_tr->rollback();
    EXPECT_EQ(scalar(QStringLiteral("select WERT from A")).toInt(), 10);
    s.execQuery();
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select WERT from A")).toInt(), 11);
}

TEST_F(TransactionTest, NowaitUpdateConflictRaisesAtOnce)
{
    Transaction other;
    other.setDefaultDatabase(m_db.get());
    other.setParams({"read_committed", "rec_version", "nowait"});
    Statement a(m_db.get(), m_tr.get());
    a.setSql(QStringLiteral("update A set WERT = 20 where ID = 1"));
    a.execQuery();
    Statement b(m_db.get(), &other);
    b.setSql(QStringLiteral("update A set WERT = 30 where ID = 1"));
    // a waiting transaction would block here for good (the holder is this
    // thread): the conflict reported at once is the nowait
    try {
        b.execQuery();
        FAIL() << "no conflict";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << qPrintable(e.message());
    }
    other.rollback();
    m_tr->commit();
}

TEST_F(TransactionTest, ReadCommittedSeesOthersCommitsConcurrencyDoesNot)
{
    Transaction snapshot;
    snapshot.setDefaultDatabase(m_db.get());
    snapshot.setParams({"concurrency", "nowait", "read"});
    Query rc(m_db.get(), m_tr.get());
    rc.setSql(QStringLiteral("select WERT from A"));
    Query sn(m_db.get(), &snapshot);
    sn.setSql(QStringLiteral("select WERT from A"));
    sn.open();
    rc.open();
    exec(QStringLiteral("update A set WERT = 99"));
    rc.close();
    rc.open();
    EXPECT_EQ(rc.field(0).asInteger(), 99);
    sn.close();
    sn.open();
    EXPECT_EQ(sn.field(0).asInteger(), 10);
    // a read-only transaction refuses writes
    Statement w(m_db.get(), &snapshot);
    w.setSql(QStringLiteral("update A set WERT = 1"));
    EXPECT_THROW(w.execQuery(), Error);
}

TEST_F(TransactionTest, UnknownParameterIsRefused)
{
    Transaction t;
    t.setDefaultDatabase(m_db.get());
    t.setParams({"read_committed", "sometimes"});
    EXPECT_THROW(t.start(), Error);
    EXPECT_FALSE(t.active());
}

TEST_F(TransactionTest, IdleTimerRunsTheDefaultAction)
{
    m_tr->setDefaultAction(Transaction::Action::CommitRetaining);
    m_tr->setIdleTimer(100);
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("update A set WERT = 42"));
    s.execQuery();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000 && scalar(QStringLiteral("select WERT from A")).toInt() != 42) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_EQ(scalar(QStringLiteral("select WERT from A")).toInt(), 42);
    EXPECT_TRUE(m_tr->active());  // commit retaining keeps it open
}

TEST_F(TransactionTest, DestroyingAnActiveTransactionUsesItsDefaultAction)
{
    {
        Transaction t;
        t.setDefaultDatabase(m_db.get());
        t.setDefaultAction(Transaction::Action::Rollback);
        Statement s(m_db.get(), &t);
        s.setSql(QStringLiteral("update A set WERT = 5"));
        s.execQuery();
    }
    EXPECT_EQ(scalar(QStringLiteral("select WERT from A")).toInt(), 10);
    {
        Transaction t;
        t.setDefaultDatabase(m_db.get());
        Statement s(m_db.get(), &t);
        s.setSql(QStringLiteral("update A set WERT = 6"));
        s.execQuery();
    }
    EXPECT_EQ(scalar(QStringLiteral("select WERT from A")).toInt(), 6);
}

// Every end is told once it happened, with its kind; a failed end is not
// told, and a transaction that ends with itself tells its default action.
TEST_F(TransactionTest, EachEndIsToldAfterItHappened)
{
    QList<Transaction::Action> enden;
    auto t = std::make_unique<Transaction>();
    t->setDefaultDatabase(m_db.get());
    QObject::connect(t.get(), &Transaction::ended, [&](Transaction::Action a) { enden << a; });
    Statement s(m_db.get(), t.get());
    s.setSql(QStringLiteral("update A set WERT = 12"));
    s.execQuery();
    t->commitRetaining();
    t->rollbackRetaining();
    t->commit();
    EXPECT_THROW(t->rollback(), Error);
    t->start();
    t->rollback();
    t->start();
    t->setDefaultAction(Transaction::Action::CommitRetaining);
    t.reset();
    EXPECT_EQ(enden, (QList<Transaction::Action>{Transaction::Action::CommitRetaining,
                                                Transaction::Action::RollbackRetaining, Transaction::Action::Commit,
                                                Transaction::Action::Rollback, Transaction::Action::Commit}));
}

namespace {

// the engine's number of the transaction `t` runs in
qint64 nummer(Database* db, Transaction* t)
{
    Statement s(db, t);
    s.setSql(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
    s.execQuery();
    const qint64 n = s.field(0).asInt64();
    s.close();
    return n;
}

} // namespace

// A joined transaction reads in its host: its end closes its own datasets and
// leaves the host running; the host's end (or its going) ends it first.
TEST_F(TransactionTest, AJoinedTransactionReadsInItsHostAndLeavesItRunning)
{
    Transaction wirt;
    wirt.setDefaultDatabase(m_db.get());
    wirt.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version")});
    Transaction gast;
    gast.setDefaultDatabase(m_db.get());
    EXPECT_THROW(gast.join(wirt), Error);  // the host does not run
    wirt.start();
    gast.join(wirt);
    EXPECT_TRUE(gast.active());
    EXPECT_TRUE(gast.joined());
    EXPECT_EQ(nummer(m_db.get(), &gast), nummer(m_db.get(), &wirt));
    EXPECT_THROW(gast.join(wirt), Error);  // already running

    Query q(m_db.get(), &gast);
    q.setSql(QStringLiteral("select WERT from A"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("WERT")).asInteger(), 10);
    Query imWirt(m_db.get(), &wirt);
    imWirt.setSql(QStringLiteral("select WERT from A"));
    imWirt.open();
    gast.commitRetaining();
    EXPECT_TRUE(q.active());
    gast.commit();
    EXPECT_FALSE(gast.active());
    EXPECT_FALSE(gast.joined());
    EXPECT_FALSE(q.active());
    EXPECT_TRUE(wirt.active());
    EXPECT_TRUE(imWirt.active());

    // the host's end ends the guests in it
    gast.join(wirt);
    q.open();
    wirt.commit();
    EXPECT_FALSE(gast.active());
    EXPECT_FALSE(q.active());
    gast.start();  // on its own again
    EXPECT_FALSE(gast.joined());
    gast.rollback();

    // a guest that goes leaves the host running, a host that goes ends its guest
    wirt.start();
    {
        Transaction kurz;
        kurz.setDefaultDatabase(m_db.get());
        kurz.join(wirt);
    }
    EXPECT_TRUE(wirt.active());
    {
        auto weg = std::make_unique<Transaction>();
        weg->setDefaultDatabase(m_db.get());
        weg->start();
        gast.join(*weg);
    }
    EXPECT_FALSE(gast.active());
    wirt.commit();
}

// A joined transaction that writes writes in its host: in a read-only host
// the engine refuses it.
TEST_F(TransactionTest, AJoinedTransactionCannotWriteInAReadOnlyHost)
{
    Transaction wirt;
    wirt.setDefaultDatabase(m_db.get());
    wirt.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version")});
    wirt.start();
    Transaction gast;
    gast.setDefaultDatabase(m_db.get());
    gast.join(wirt);
    Statement s(m_db.get(), &gast);
    s.setSql(QStringLiteral("update A set WERT = 11"));
    EXPECT_THROW(s.execQuery(), Error);
    gast.rollback();
    wirt.commit();
    EXPECT_EQ(scalar(QStringLiteral("select WERT from A")).toInt(), 10);
}
