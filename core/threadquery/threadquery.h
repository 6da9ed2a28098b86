#pragma once
// A query that can open its result set on a worker thread, so that a slow
// query does not freeze the window while it runs.
//
// qtNormal (default): OpenQuery is open(), nothing else.
// qtThread: the first threaded open copies the query's connection into a
// private connection and transaction (kept for the life of the query) and
// binds the query to them. Each threaded open then runs the statement and
// fetches its first rows on a worker thread (TwowQueryThread) through a
// statement of its own on the private connection; BeforeOpen runs on the
// main thread before, and on the main thread afterwards the rows are handed
// to the query, which goes into the browse state and fires AfterOpen; the
// remaining rows are fetched on demand as usual. With WaitForThread the
// caller waits (the event loop keeps running); without it OpenQuery returns
// at once and ThreadReady turns true when the thread has finished.
//
// While ThreadReady is false, only the BeforeOpen and AfterOpen handlers may
// touch the query. OnThreadStart and OnThreadEnd run on the worker thread
// and must not touch the user interface.
//
// A failing open on the worker leaves the query closed (AfterOpen does not
// fire): with WaitForThread, OpenQuery raises the error; without it, an
// error box shows the message. ThreadError() keeps the message.
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/query.h"

namespace mv::db {
class Database;
class Transaction;
class Statement;
}

class TwowibQuery;

enum TwowQueryType { qtNormal, qtThread };

// A worker thread with start and end events (both run on the thread).
class TwowDataThread : public QThread {
    Q_OBJECT
public:
    using ThreadEvent = std::function<void(TwowibQuery& sender, TwowDataThread& thread)>;
    using QThread::QThread;

    ThreadEvent OnThreadStart;
    ThreadEvent OnThreadEnd;
};

// Opens one query's result set (see TwowibQuery).
class TwowQueryThread : public TwowDataThread {
    Q_OBJECT
public:
    // created, not started; done flag false
    explicit TwowQueryThread(TwowibQuery* query);

    bool WaitFor() const { return m_wait; }
    void setWaitFor(bool on) { m_wait = on; }
    bool Done() const { return m_done.load(); }

protected:
    void run() override { Execute(); }
    void Execute();

private:
    TwowibQuery* m_query;
    bool m_wait = true;
    std::atomic<bool> m_done{false};
};

class TwowibQuery : public mv::db::Query {
    Q_OBJECT
public:
    explicit TwowibQuery(QObject* parent = nullptr);
    TwowibQuery(mv::db::Database* db, mv::db::Transaction* t, QObject* parent = nullptr);
    // waits for a running thread (keeping the event loop running)
    ~TwowibQuery() override;

    TwowQueryType QueryType() const { return m_queryType; }
    void setQueryType(TwowQueryType t) { m_queryType = t; }
    bool WaitForThread() const { return m_waitForThread; }
    void setWaitForThread(bool on) { m_waitForThread = on; }
    // false while a threaded open runs
    bool ThreadReady() const { return m_threadReady.load(); }

    TwowDataThread::ThreadEvent OnThreadStart;
    TwowDataThread::ThreadEvent OnThreadEnd;

    // opens the query in the mode QueryType; a threaded open while another
    // one runs raises "Multiple Threadquery"
    void OpenQuery();

    // the message of the last failed threaded open (empty after success)
    QString ThreadError() const { return m_threadError; }

    // rows the worker fetches before it hands the result over
    static constexpr int kErsterBlock = 100;

protected:
    void internalOpen() override;
    void internalClose() override;
    bool internalFetch(mv::db::RecordValues& r) override;

private:
    friend class TwowQueryThread;
    void preparePrivateConnection();
    // worker side: runs the statement, fetches the first block
    void workerOpen();
    // main thread: BeforeOpen, close when open; false stops the open
    bool beforeOpenOnMain();
    // main thread: hands the fetched rows over and fires AfterOpen
    void handOver();
    void threadFinished(TwowQueryThread* thread);

    TwowQueryType m_queryType = qtNormal;
    bool m_waitForThread = true;
    std::atomic<bool> m_threadReady{true};

    mv::db::Database* m_privateDb = nullptr;
    mv::db::Transaction* m_privateTr = nullptr;
    bool m_privatePrepared = false;
    TwowQueryThread* m_thread = nullptr;

    // result of the worker
    std::unique_ptr<mv::db::Statement> m_workerStmt;
    std::vector<mv::db::RecordValues> m_block;
    QString m_threadError;
    bool m_workerFailed = false;
    bool m_aborted = false;
    bool m_destroying = false;
    // the hand-over open is running / rows still come from the worker's
    // statement
    bool m_handingOver = false;
    bool m_streaming = false;
    size_t m_blockPos = 0;
};
