// The threaded query: normal opens, threaded opens with and without waiting,
// events on the right threads, errors.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "core/threadquery/threadquery.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

// Gives each test a table of 250 articles and a query on it that starts out unopened, with message
// boxes recorded instead of shown.
class ThreadQueryTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table ART (NR integer, NAME varchar(30), PREIS numeric(15,2), "
                            "TEXT blob sub_type text)"));
        // Row i gets the price i * 1.5, and a text only when i is a multiple of 50. Row 50 thus
        // has 75.00 and "Text 50", row 51 has 76.50 and null, so both filled and empty blobs are
        // fetched.
        exec(QStringLiteral("execute block as declare i integer = 1; begin "
                            "while (i <= 250) do begin "
                            "insert into ART values (:i, 'Artikel ' || :i, :i * 1.5, "
                            "iif(mod(:i, 50) = 0, 'Text ' || :i, null)); i = i + 1; end end"));
        q = std::make_unique<TwowibQuery>(m_db.get(), m_tr.get());
        q->setObjectName(QStringLiteral("qryArtikel"));
        q->setSql(QStringLiteral("select NR, NAME, PREIS, TEXT from ART where NR >= :VON order by NR"));
        q->paramByName(QStringLiteral("VON")).setAsInteger(1);
        mv::vcl::setMessageAnswerer([this](const mv::vcl::MessageRecord& r) {
            shown << r.text;
            return int(mv::vcl::mrOk);
        });
    }
    void TearDown() override
    {
        // The answerer captures this fixture and must be gone before the fixture is.
        mv::vcl::setMessageAnswerer(nullptr);
        // The query was built on the base class's connection and transaction, so it is destroyed
        // before the base tears down.
        q.reset();
        DatabaseTest::TearDown();
    }

    // processes events until `done` or 20 s
    static bool waitFor(const std::function<bool()>& done)
    {
        // Events have to be processed here because an open that is not waited for finishes with
        // work on the main thread. The condition is evaluated once more after the loop, so one met
        // right at the time limit still counts.
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }

    // Compares each row with the formulas used in SetUp. It needs VON = 1 and the order by NR,
    // since the running count n doubles as the expected number.
    void expectAllRows()
    {
        ASSERT_TRUE(q->active());
        EXPECT_EQ(q->recordCount(), 250);
        int n = 0;
        for (q->first(); !q->eof(); q->next()) {
            ++n;
            ASSERT_EQ(q->fieldByName("NR").asInteger(), n);
            ASSERT_EQ(q->fieldByName("NAME").asString(), QStringLiteral("Artikel %1").arg(n));
            ASSERT_DOUBLE_EQ(q->fieldByName("PREIS").asDouble(), n * 1.5);
            if (n % 50 == 0)
                ASSERT_EQ(q->fieldByName("TEXT").asString(), QStringLiteral("Text %1").arg(n));
            else
                ASSERT_TRUE(q->fieldByName("TEXT").isNull());
        }
        EXPECT_EQ(n, 250);
    }

    std::unique_ptr<TwowibQuery> q;
    QStringList shown;
};

TEST_F(ThreadQueryTest, NormalModeIsAnOrdinaryOpen)
{
    EXPECT_EQ(q->QueryType(), qtNormal);
    EXPECT_TRUE(q->WaitForThread());
    EXPECT_TRUE(q->ThreadReady());
    int starts = 0;
    // Counts worker starts; a normal open must leave this at 0.
    q->OnThreadStart = [&](TwowibQuery&, TwowDataThread&) { ++starts; };
    q->OpenQuery();
    expectAllRows();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(q->database(), m_db.get());  // no private connection
    EXPECT_EQ(q->transaction(), m_tr.get());
}

TEST_F(ThreadQueryTest, AWaitedThreadedOpenHasRunItsEventsAndHoldsTheRows)
{
    QThread* mainThread = QThread::currentThread();
    QStringList order;
    QThread* startThread = nullptr;
    QThread* endThread = nullptr;
    bool openEventsOnMain = true;
    // The start and end handlers run on the worker. They may write plain local variables because
    // the test reads these only after OpenQuery has waited for the thread.
    q->OnThreadStart = [&](TwowibQuery& sender, TwowDataThread&) {
        startThread = QThread::currentThread();
        EXPECT_EQ(&sender, q.get());
    };
    q->OnThreadEnd = [&](TwowibQuery&, TwowDataThread&) { endThread = QThread::currentThread(); };
    q->beforeOpen = [&](DataSet&) {
        order << QStringLiteral("before");
        openEventsOnMain = openEventsOnMain && QThread::currentThread() == mainThread;
        // The query already counts as busy when beforeOpen runs.
        EXPECT_FALSE(q->ThreadReady());
    };
    q->afterOpen = [&](DataSet& d) {
        order << QStringLiteral("after");
        openEventsOnMain = openEventsOnMain && QThread::currentThread() == mainThread;
        EXPECT_TRUE(d.active());
        // The handler finds the query positioned on its first row.
        EXPECT_EQ(d.fieldByName("NR").asInteger(), 1);
    };
    q->setQueryType(qtThread);
    q->OpenQuery();
    EXPECT_TRUE(q->ThreadReady());
    EXPECT_EQ(order, (QStringList{"before", "after"}));
    EXPECT_TRUE(openEventsOnMain);
    ASSERT_NE(startThread, nullptr);
    EXPECT_NE(startThread, mainThread);
    EXPECT_EQ(endThread, startThread);
    expectAllRows();  // more rows than the worker's first block

    // the query now runs on its private connection, kept for later opens
    Database* privateDb = q->database();
    EXPECT_NE(privateDb, m_db.get());
    EXPECT_EQ(privateDb->databaseName(), m_db->databaseName());
    EXPECT_TRUE(q->transaction()->active());
    // The threaded open left the main transaction untouched; only the private one was started.
    EXPECT_FALSE(m_tr->active());

    // an open query is opened afresh, with the current parameters
    q->afterOpen = [&](DataSet&) { order << QStringLiteral("after"); };
    // Both handlers are replaced because the old afterOpen expects NR 1, while the next open
    // starts at 201.
    q->beforeOpen = [&](DataSet&) { order << QStringLiteral("before"); };
    q->paramByName(QStringLiteral("VON")).setAsInteger(201);
    q->OpenQuery();
    EXPECT_EQ(q->database(), privateDb);
    // Rows 201 to 250 remain, which shows that the changed parameter reached the worker.
    EXPECT_EQ(q->recordCount(), 50);
    q->first();
    EXPECT_EQ(q->fieldByName("NR").asInteger(), 201);
    // Two entries from each of the two opens.
    EXPECT_EQ(order.size(), 4);

    // and normal opens use it too
    q->close();
    // Going back to normal mode does not return the query to the main connection.
    q->setQueryType(qtNormal);
    q->OpenQuery();
    EXPECT_EQ(q->recordCount(), 50);
    EXPECT_EQ(q->database(), privateDb);
}

TEST_F(ThreadQueryTest, WithoutWaitingASecondOpenIsRefused)
{
    q->setQueryType(qtThread);
    q->setWaitForThread(false);
    int afterOpens = 0;
    q->afterOpen = [&](DataSet&) { ++afterOpens; };
    // the worker holds on until the second open has been tried
    std::atomic<bool> go{false};
    // Blocks the worker, not the main thread, so the first open is certain to be unfinished when
    // the second is tried. The flag is atomic because both threads use it.
    q->OnThreadStart = [&](TwowibQuery&, TwowDataThread&) {
        while (!go.load())
            QThread::msleep(5);
    };
    q->OpenQuery();  // returns at once
    EXPECT_FALSE(q->ThreadReady());
    EXPECT_FALSE(q->active());
    try {
        q->OpenQuery();
        ADD_FAILURE() << "second open not refused";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Multiple Threadquery"));
    }
    // Set only after the refusal has been checked; until then the worker cannot finish.
    go.store(true);
    ASSERT_TRUE(waitFor([&] { return q->ThreadReady(); }));
    // The refused open fired no afterOpen and did not disturb the first one, whose rows are
    // complete.
    EXPECT_EQ(afterOpens, 1);
    expectAllRows();
}

TEST_F(ThreadQueryTest, ASlowOpenKeepsTheEventLoopRunning)
{
    // a second connection holds a row the query has to wait for
    exec(QStringLiteral("create table SPERRT (ID integer)"));
    exec(QStringLiteral("insert into SPERRT values (1)"));
    auto other = openSecondConnection();
    Transaction holder;
    holder.setDefaultDatabase(other.get());
    // This transaction stays open, so its uncommitted update keeps the row locked until the timer
    // rolls it back.
    holder.start();
    {
        Query upd(other.get(), &holder);
        upd.setSql(QStringLiteral("update SPERRT set ID = 2"));
        upd.execSql();
    }
    // the threaded query waits for the lock (its transaction copies the
    // main one's parameters; here: waiting, 2 seconds at most)
    m_tr->setParams({QStringLiteral("concurrency"), QStringLiteral("wait"), QStringLiteral("lock_timeout=3")});
    // A plain select would read the old row version without waiting; "with lock" makes it compete
    // for the row.
    q->setSql(QStringLiteral("select ID from SPERRT with lock"));
    q->setQueryType(qtThread);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The third tick comes after about 300 ms. If OpenQuery blocked the event loop, no tick
        // would arrive, the lock would stay and the open could not succeed.
        if (++ticks == 3)
            holder.rollback();  // the main thread keeps working while the query waits
    });
    timer.start(100);
    q->OpenQuery();
    EXPECT_GE(ticks, 3);
    // The rollback undid the change to 2, so the original value is read.
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 1);
}

TEST_F(ThreadQueryTest, ErrorsOfAThreadedOpen)
{
    q->setSql(QStringLiteral("select * from GIBT_ES_NICHT"));
    q->setQueryType(qtThread);
    int afterOpens = 0;
    q->afterOpen = [&](DataSet&) { ++afterOpens; };
    // waited for: the caller gets the error
    EXPECT_THROW(q->OpenQuery(), Error);
    // The failed open has ended its busy state, so the next one is not refused as a second open.
    EXPECT_TRUE(q->ThreadReady());
    EXPECT_FALSE(q->active());
    EXPECT_TRUE(q->ThreadError().contains(QStringLiteral("GIBT_ES_NICHT")));
    // not waited for: an error box
    q->setWaitForThread(false);
    // Returns without throwing, since the worker's error is not known yet.
    q->OpenQuery();
    ASSERT_TRUE(waitFor([&] { return q->ThreadReady(); }));
    EXPECT_FALSE(q->active());
    // Covers both failed opens above: neither may fire afterOpen.
    EXPECT_EQ(afterOpens, 0);
    // Exactly one box, from the second open; the first reported its error by exception alone.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("GIBT_ES_NICHT")));
    // a later open works
    q->setSql(QStringLiteral("select NR from ART where NR >= :VON"));
    // The new text brings the parameter back, and 250 is the highest number, so a single row is
    // expected.
    q->paramByName(QStringLiteral("VON")).setAsInteger(250);
    q->setWaitForThread(true);
    q->OpenQuery();
    EXPECT_EQ(q->recordCount(), 1);
}

TEST_F(ThreadQueryTest, DestroyingTheQueryWaitsForItsThread)
{
    q->setQueryType(qtThread);
    q->setWaitForThread(false);
    bool ended = false;
    // The handler writes a local variable by reference, which is sound only because the query's
    // destructor does not return while the thread is still running.
    q->OnThreadEnd = [&](TwowibQuery&, TwowDataThread&) { ended = true; };
    q->OpenQuery();
    // No events are processed between the open and this point, so the destructor itself has to see
    // the thread through to its end handler.
    q.reset();
    EXPECT_TRUE(ended);
}

} // namespace
