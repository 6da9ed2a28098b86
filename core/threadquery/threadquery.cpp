/*
 * Runs a query's statement on a worker thread and lets the query open itself from the worker's
 * rows on the main thread. OpenQuery prepares the connection and the worker's statement, then
 * starts a thread that makes two blocking calls into the main thread, one before the statement
 * runs and one to hand over. Between them the worker runs the statement and fills a block of rows;
 * afterwards internalFetch reads both on the main thread. Because of these calls the main thread
 * must keep processing events until Done is true. Errors travel as flag and text in the query.
 */
#include "core/threadquery/threadquery.h"

#include <QCoreApplication>
#include <cstring>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using mv::db::Error;

// --- thread -------------------------------------------------------------------

TwowQueryThread::TwowQueryThread(TwowibQuery* query) : m_query(query) {}

void TwowQueryThread::Execute()
{
    TwowibQuery* q = m_query;
    try {
        // An exception that left the thread function would end the program, so whatever a handler
        // throws is dropped, here and at OnThreadEnd.
        if (OnThreadStart)
            OnThreadStart(*q, *this);
    } catch (...) {
    }
    // The lambda may write to this local by reference because the blocking call returns only after
    // the lambda has run.
    bool goOn = false;
    QMetaObject::invokeMethod(
        q, [q, &goOn] { goOn = q->beforeOpenOnMain(); }, Qt::BlockingQueuedConnection);
    if (goOn)
        q->workerOpen();
    // in every case: the query takes over on the main thread
    QMetaObject::invokeMethod(q, [q] { q->handOver(); }, Qt::BlockingQueuedConnection);
    try {
        if (OnThreadEnd)
            OnThreadEnd(*q, *this);
    } catch (...) {
    }
    // Set before the empty call is posted: a waiter that woke first and still read false would go
    // back to sleep with no further event to wake it.
    m_done.store(true);
    // wakes a caller that waits in the event loop
    QMetaObject::invokeMethod(q, [] {}, Qt::QueuedConnection);
}

// --- query --------------------------------------------------------------------

TwowibQuery::TwowibQuery(QObject* parent) : mv::db::Query(parent)
{
    m_privateDb = new mv::db::Database(this);
    m_privateDb->setObjectName(QStringLiteral("ThreadDatabase"));
    m_privateTr = new mv::db::Transaction(this);
    m_privateTr->setObjectName(QStringLiteral("ThreadTransaction"));
    m_privateTr->setDefaultDatabase(m_privateDb);
}

TwowibQuery::TwowibQuery(mv::db::Database* db, mv::db::Transaction* t, QObject* parent) : TwowibQuery(parent)
{
    setDatabase(db);
    setTransaction(t);
}

TwowibQuery::~TwowibQuery()
{
    // From here on beforeOpenOnMain refuses the open, handOver discards the rows and
    // threadFinished shows no message. The loop must process events, because the worker may be
    // blocked in a call to this thread.
    m_destroying = true;
    // (a thread that was not waited for may end and be freed meanwhile)
    while (m_thread && !m_thread->Done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    // Closing here, not in the base destructor, still reaches this class's internalClose. Nothing
    // may be thrown out of a destructor.
    try {
        close();
    } catch (...) {
    }
    m_workerStmt.reset();
}

void TwowibQuery::preparePrivateConnection()
{
    mv::db::Transaction* t = transaction();
    if (!t)
        throw Error(QStringLiteral("%1: Keine Transaktion zugewiesen").arg(componentName()));
    // The transaction's default database takes precedence over the query's own.
    mv::db::Database* source = t->defaultDatabase() ? t->defaultDatabase() : effectiveDatabase();
    if (!source)
        throw Error(QStringLiteral("%1: Keine Datenbank zugewiesen").arg(componentName()));
    close();
    m_privateDb->setDatabaseName(source->databaseName());
    m_privateDb->setParams(source->params());
    m_privateTr->setParams(t->params());
    setDatabase(m_privateDb);
    m_privateDb->open();
    setTransaction(m_privateTr);
    if (!m_privateTr->active())
        m_privateTr->start();
    // Set last, so that a throw on the way makes the next threaded open prepare the connection
    // again.
    m_privatePrepared = true;
}

void TwowibQuery::OpenQuery()
{
    if (m_queryType == qtNormal) {
        open();
        return;
    }
    // The wait loop below processes events, so a handler can call OpenQuery again while a run is
    // under way; the flag turns that call away.
    if (!m_threadReady.load())
        throw Error(QStringLiteral("Multiple Threadquery"));
    m_threadReady.store(false);
    try {
        if (!m_privatePrepared)
            preparePrivateConnection();
        if (!m_privateTr->active())
            m_privateTr->start();
        // the worker's statement: the query's text and parameter values
        m_workerStmt = std::make_unique<mv::db::Statement>(m_privateDb, m_privateTr);
        m_workerStmt->setObjectName(componentName());
        m_workerStmt->setParamCheck(paramCheck());
        m_workerStmt->setSql(sql());
        // Values are matched by parameter name; a parameter the query does not know keeps the
        // statement's initial value.
        for (int i = 0; i < m_workerStmt->params().count(); ++i) {
            mv::db::Param& p = m_workerStmt->params()[i];
            if (const mv::db::Param* mine = params().find(p.name()))
                p.setValue(mine->value());
        }
    } catch (...) {
        // No thread exists yet that could set the flag back, so it has to happen here or every
        // later threaded open would be refused.
        m_workerStmt.reset();
        m_threadReady.store(true);
        throw;
    }
    m_threadError.clear();
    m_workerFailed = false;
    m_aborted = false;
    m_block.clear();

    auto* thread = new TwowQueryThread(this);
    thread->setWaitFor(m_waitForThread);
    thread->OnThreadStart = OnThreadStart;
    thread->OnThreadEnd = OnThreadEnd;
    m_thread = thread;
    // Connected only when nobody waits: the waiting path deletes the thread itself, and
    // threadFinished would delete it a second time.
    if (!m_waitForThread)
        connect(thread, &QThread::finished, this, [this, thread] { threadFinished(thread); });
    thread->start();
    if (!m_waitForThread)
        return;
    // A plain wait() would deadlock, since the worker blocks until this thread has run its calls.
    while (!thread->Done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Done turns true shortly before run() returns, and a QThread must not be deleted while it
    // still runs.
    thread->wait();
    delete thread;
    m_thread = nullptr;
    m_threadReady.store(true);
    // The worker's error is raised again on the caller's thread. An Abort from beforeOpen sets
    // only m_aborted and so returns without an exception.
    if (m_workerFailed)
        throw Error(m_threadError);
}

void TwowibQuery::threadFinished(TwowQueryThread* thread)
{
    // The finished signal is emitted just before the thread really ends, so it is joined before
    // the delete.
    thread->wait();
    if (m_thread == thread)
        m_thread = nullptr;
    delete thread;
    m_threadReady.store(true);
    // The box comes last: the thread is gone and the flag is set again before a modal dialog lets
    // other handlers run.
    if (m_workerFailed && !m_destroying)
        mv::vcl::messageDlg(m_threadError, mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

bool TwowibQuery::beforeOpenOnMain()
{
    if (m_destroying)
        return false;
    try {
        if (beforeOpen)
            beforeOpen(*this);
        if (active())
            close();
        return true;
    } catch (const mv::db::Abort&) {
        // An Abort stops the open silently; m_workerFailed stays false, so no message follows.
        m_aborted = true;
    } catch (const Error& e) {
        m_workerFailed = true;
        m_threadError = e.message();
    } catch (const std::exception& e) {
        m_workerFailed = true;
        m_threadError = QString::fromLocal8Bit(e.what());
    }
    return false;
}

void TwowibQuery::workerOpen()
{
    try {
        m_workerStmt->execQuery();
        // Known only after execution, so a statement without a result set has already taken effect
        // when this error is raised.
        if (m_workerStmt->fieldCount() == 0)
            throw Error(QStringLiteral("%1: Die Anweisung liefert keine Datenmenge").arg(componentName()));
        // The loop leaves the statement on the first row not yet taken. With 250 rows the block
        // holds 100 and internalFetch later reads the other 150 straight from the statement.
        while (!m_workerStmt->eof() && int(m_block.size()) < kErsterBlock) {
            if (const mv::db::RecordValues* v = m_workerStmt->activeValues())
                m_block.push_back(v->clone());
            m_workerStmt->next();
        }
    } catch (const Error& e) {
        m_workerFailed = true;
        m_threadError = e.message();
    } catch (const std::exception& e) {
        m_workerFailed = true;
        m_threadError = QString::fromLocal8Bit(e.what());
    }
}

void TwowibQuery::handOver()
{
    if (m_workerFailed || m_aborted || m_destroying) {
        if (m_workerStmt)
            m_workerStmt->close();
        m_block.clear();
        return;
    }
    // BeforeOpen has run already
    Event savedBeforeOpen = std::move(beforeOpen);
    // A moved-from function object need not be empty, so it is cleared explicitly; otherwise
    // open() could fire the handler a second time.
    beforeOpen = nullptr;
    m_handingOver = true;
    try {
        open();
    } catch (const Error& e) {
        m_workerFailed = true;
        m_threadError = e.message();
    } catch (const std::exception& e) {
        m_workerFailed = true;
        m_threadError = QString::fromLocal8Bit(e.what());
    } catch (...) {
        m_workerFailed = true;
        m_threadError = QStringLiteral("%1: Unbekannter Fehler beim Öffnen").arg(componentName());
    }
    m_handingOver = false;
    beforeOpen = std::move(savedBeforeOpen);
}

void TwowibQuery::internalOpen()
{
    // An ordinary open takes the base path. During the hand-over the record layout comes from the
    // worker's statement, which has already been executed.
    if (!m_handingOver) {
        m_streaming = false;
        mv::db::Query::internalOpen();
        return;
    }
    // the layout of the worker's statement
    std::vector<mv::db::FieldLayout> layouts;
    QStringList names;
    unsigned size = 0;
    for (int i = 0; i < m_workerStmt->fieldCount(); ++i) {
        const mv::db::Field& f = m_workerStmt->field(i);
        const mv::db::FieldLayout& l = f.layout();
        const unsigned bytes = l.sqlType == mv::db::kSqlVarying ? l.length + 2 : l.length;
        // The record must reach past the end of each value and each null indicator. A varying text
        // of length 30 at offset 4 ends at 36; with its indicator at 36 the size is 38, rounded up
        // to 40.
        size = std::max({size, l.offset + bytes, l.nullOffset + unsigned(sizeof(short))});
        layouts.push_back(l);
        names << f.fieldName();
    }
    size = (size + 7) / 8 * 8;
    // Rows are copied byte by byte in internalFetch, so the record must not be smaller than the
    // worker's rows.
    if (!m_block.empty())
        size = std::max(size, m_block.front().size);
    setRecordSize(size);
    setLayout(std::move(layouts), names);
    m_blockPos = 0;
    m_streaming = true;
}

void TwowibQuery::internalClose()
{
    if (m_streaming) {
        m_streaming = false;
        m_block.clear();
        m_blockPos = 0;
        if (m_workerStmt)
            m_workerStmt->close();
    }
    mv::db::Query::internalClose();
}

bool TwowibQuery::internalFetch(mv::db::RecordValues& r)
{
    if (!m_streaming)
        return mv::db::Query::internalFetch(r);
    auto copy = [&r](const mv::db::RecordValues& src) {
        // The smaller of both sizes limits the copy, so neither buffer is overrun.
        std::memcpy(r.buf.get(), src.buf.get(), std::min(r.size, src.size));
        for (size_t i = 0; i < r.blobs.size() && i < src.blobs.size(); ++i)
            r.blobs[i] = src.blobs[i];
    };
    // The block goes first to keep the row order, and its memory is released with its last row.
    if (m_blockPos < m_block.size()) {
        copy(m_block[m_blockPos++]);
        if (m_blockPos == m_block.size()) {
            m_block.clear();
            m_blockPos = 0;
        }
        return true;
    }
    if (m_workerStmt && !m_workerStmt->eof()) {
        if (const mv::db::RecordValues* v = m_workerStmt->activeValues()) {
            // The statement already stands on the next unread row, so it is copied before moving
            // on.
            copy(*v);
            m_workerStmt->next();
            return true;
        }
    }
    m_streaming = false;
    return false;
}
