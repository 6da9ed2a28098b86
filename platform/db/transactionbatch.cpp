/*
 * Lets short transactions share one database transaction per connection, each framed by a
 * savepoint. Batches of a thread form a chain from t_current through m_outer, and a Shared entry
 * holds the common handle of a connection and its current rider. join sets the savepoint and lends
 * the handle, leave turns the rider's commit or rollback into savepoint statements, and finish or
 * databaseClosing ends the shared transaction itself. Not locked anywhere, so a batch must be
 * finished on the thread that created it.
 */
#include "platform/db/transactionbatch.h"

#include <algorithm>
#include <optional>

#include "platform/db/client.h"
#include "platform/db/database.h"
#include "platform/db/trace.h"

using namespace Firebird;

namespace mv::db {

namespace {

thread_local TransactionBatch* t_current = nullptr;

// one savepoint at a time frames the ride
constexpr const char* kSavepoint = "SAVEPOINT MV_SAMMEL";
constexpr const char* kRelease = "RELEASE SAVEPOINT MV_SAMMEL";
constexpr const char* kRollbackTo = "ROLLBACK TO SAVEPOINT MV_SAMMEL";

// Makes parameter lists comparable regardless of case, blanks and order: {"NoWait", "lock_timeout
// = 5"} gives {"lock_timeout=5", "nowait"}. Duplicates are kept, so a list with a repeated entry
// does not match one without it.
QStringList normalized(const QStringList& params)
{
    QStringList out;
    for (const QString& p : params) {
        QString t = p.trimmed().toLower();
        t.remove(QLatin1Char(' '));
        if (!t.isEmpty())
            out << t;
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

QStringList readCommittedParams()
{
    return {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
}

// m_outer is initialised before the body runs, so it still sees the previous head of the chain.
TransactionBatch::TransactionBatch(const QStringList& params) : m_params(normalized(params)), m_outer(t_current)
{
    t_current = this;
}

// Swallows the error of a failed commit; a caller who needs to know must call finish itself.
TransactionBatch::~TransactionBatch()
{
    try {
        finish();
    } catch (...) {
    }
}

TransactionBatch* TransactionBatch::current()
{
    return t_current;
}

// The result points into m_shared and is invalid once an entry is added or erased.
TransactionBatch::Shared* TransactionBatch::sharedOf(const Database* db)
{
    for (Shared& s : m_shared)
        if (s.database == db)
            return &s;
    return nullptr;
}

void TransactionBatch::execute(Shared& s, const char* sql)
{
    fb::call([&](fb::Status& st) {
        s.database->attachment()->execute(&st, s.handle, 0, sql, 3, nullptr, nullptr, nullptr, nullptr);
    });
}

// Returning false leaves the transaction untouched. An exception can come from starting the shared
// transaction or from the savepoint, both before the rider is recorded.
bool TransactionBatch::join(Transaction& t)
{
    if (m_finished || !t.m_batchable || t.m_idleMs > 0 || !t.m_database || !t.m_database->connected()
        || normalized(t.m_params) != m_params)
        return false;
    Shared* s = sharedOf(t.m_database);
    if (!s) {
        m_shared.push_back({t.m_database, nullptr, nullptr});
        s = &m_shared.back();
    }
    if (s->rider)
        return false;
    // Started by the first rider of this connection. If the start throws, the entry stays with a
    // null handle and the next join tries again.
    if (!s->handle) {
        const QByteArray tpb = t.buildTpb();
        fb::call([&](fb::Status& st) {
            s->handle = s->database->attachment()->startTransaction(
                &st, unsigned(tpb.size()), reinterpret_cast<const unsigned char*>(tpb.constData()));
        });
        ++m_started;
        trace::emitIf(s->database, TraceKind::Transaction, [&] {
            return QStringLiteral("Sammeltransaktion: Start (") + m_params.join(QLatin1Char(',')) + QLatin1Char(')');
        });
    }
    execute(*s, kSavepoint);
    // Recorded only after the savepoint exists; otherwise a later rollback would have nothing to
    // go back to.
    s->rider = &t;
    t.m_handle = s->handle;
    t.m_batch = this;
    ++m_riders;
    return true;
}

void TransactionBatch::leave(Transaction& t, Transaction::Action action)
{
    Shared* s = sharedOf(t.m_database);
    if (!s || s->rider != &t)
        throw Error(QStringLiteral("Transaktion gehört nicht zur Sammeltransaktion"));
    // a failing step leaves the transaction running, as a failing commit does
    switch (action) {
    case Transaction::Action::Commit:
        execute(*s, kRelease);
        break;
    case Transaction::Action::Rollback:
        // Rolling back to a savepoint undoes the work but keeps the savepoint, so it is released
        // as well before the next rider sets its own.
        execute(*s, kRollbackTo);
        execute(*s, kRelease);
        break;
    case Transaction::Action::CommitRetaining:
        // The new savepoint moves the rollback point: after a retaining commit, a later rollback
        // undoes only what came after it.
        execute(*s, kRelease);
        execute(*s, kSavepoint);
        return;
    case Transaction::Action::RollbackRetaining:
        // the savepoint stays
        execute(*s, kRollbackTo);
        return;
    }
    // Reached only by a plain commit or rollback whose statements succeeded.
    drop(t);
}

// Only clears the links between rider and batch, without a database call, so the savepoint is left
// as it is.
void TransactionBatch::drop(Transaction& t)
{
    if (Shared* s = sharedOf(t.m_database); s && s->rider == &t)
        s->rider = nullptr;
    t.m_handle = nullptr;
    t.m_batch = nullptr;
}

// The entry is emptied before any database call, so a shared transaction is not ended a second
// time, even if the commit throws.
void TransactionBatch::endShared(Shared& s)
{
    if (!s.handle)
        return;
    ITransaction* handle = s.handle;
    s.handle = nullptr;
    Transaction* rider = s.rider;
    s.rider = nullptr;
    trace::emitIf(s.database, TraceKind::Transaction, [&] {
        return rider ? QStringLiteral("Sammeltransaktion: Commit Retaining (weiter als ") + rider->objectName()
                           + QLatin1Char(')')
                     : QStringLiteral("Sammeltransaktion: Commit");
    });
    // The rider keeps its m_handle and, with m_batch cleared, ends it by itself from now on.
    if (rider) {
        // the rider goes on alone on the shared transaction
        rider->m_batch = nullptr;
        fb::call([&](fb::Status& st) { handle->commitRetaining(&st); });
        return;
    }
    try {
        fb::call([&](fb::Status& st) { handle->commit(&st); });
    } catch (const Error&) {
        // A failed commit leaves the transaction open, so it is rolled back, or at least released
        // if that fails too. The throw below passes on the commit error, not the one from the
        // rollback.
        try {
            fb::call([&](fb::Status& st) { handle->rollback(&st); });
        } catch (const Error&) {
            handle->release();
        }
        throw;
    }
}

void TransactionBatch::finish()
{
    if (m_finished)
        return;
    // Set before the work, so a second call does nothing, also when the first one threw.
    m_finished = true;
    if (t_current == this) {
        t_current = m_outer;
    } else {
        // Finished out of order, while an inner batch is alive: the inner one is linked to this
        // batch's outer one, so the chain does not run through a dead object.
        for (TransactionBatch* b = t_current; b; b = b->m_outer)
            if (b->m_outer == this) {
                b->m_outer = m_outer;
                break;
            }
    }
    std::optional<Error> fehler;
    for (Shared& s : m_shared) {
        try {
            endShared(s);
        } catch (const Error& e) {
            // Keeps the first error and goes on, so one failing connection does not leave the
            // others uncommitted.
            if (!fehler)
                fehler = e;
        }
    }
    m_shared.clear();
    if (fehler)
        throw *fehler;
}

// Walks the chain of the calling thread, as each nested batch may hold its own shared transaction
// on this connection.
void TransactionBatch::databaseClosing(Database* db)
{
    for (TransactionBatch* b = t_current; b; b = b->m_outer) {
        Shared* s = b->sharedOf(db);
        if (!s)
            continue;
        // a rider whose end failed is forgotten: the connection goes
        if (s->rider)
            b->drop(*s->rider);
        try {
            b->endShared(*s);
        } catch (const Error& e) {
            trace::emitIf(db, TraceKind::Error, [&] { return QStringLiteral("Sammeltransaktion: ") + e.message(); });
        }
        // The pointer is turned into an index for erase; s is invalid afterwards and is looked up
        // anew in the next batch.
        b->m_shared.erase(b->m_shared.begin() + (s - b->m_shared.data()));
    }
}

} // namespace mv::db
