/*
 * Runs one Firebird transaction through its whole life, from a textual parameter list to the end
 * of the handle. start turns the parameters into a parameter block and obtains the handle; the
 * commit and rollback methods, the idle timer, the destructor and databaseClosing all go through
 * endWith, which closes datasets and guests before it calls the database. A set m_handle is what
 * active means. A joined transaction carries its host's handle without owning it, so code that
 * ends or releases a handle looks at m_host first.
 */
#include "platform/db/transaction.h"

#include <QTimer>

#include "platform/db/client.h"
#include "platform/db/database.h"
#include "platform/db/dbobject.h"

using namespace Firebird;

namespace mv::db {

Transaction::Transaction(QObject* parent) : QObject(parent) {}

// A retaining default action would leave the transaction open, so it is replaced by its plain
// counterpart here. Errors stop in the destructor, because an exception leaving it would terminate
// the program.
Transaction::~Transaction()
{
    try {
        if (active())
            endWith(m_defaultAction == Action::CommitRetaining ? Action::Commit
                    : m_defaultAction == Action::RollbackRetaining ? Action::Rollback
                                                                   : m_defaultAction);
    } catch (...) {
        // Only an own handle is released. The handle of a guest belongs to its host, which goes on
        // using it.
        if (m_handle && !m_host)
            m_handle->release();
        m_handle = nullptr;
    }
    // Still set when closing the datasets threw before leaveHost could unlink this guest;
    // otherwise the host would keep a dangling pointer.
    if (m_host)
        m_host->m_guests.removeAll(this);
    // Guests normally left in endWith. Any that remain after a failed end lose the handle here,
    // since it is gone with this object.
    for (Transaction* g : m_guests) {
        g->m_handle = nullptr;
        g->m_host = nullptr;
    }
    for (DbObject* d : m_dataSets)
        d->m_transaction = nullptr;
    if (m_database)
        m_database->detachTransaction(this);
}

// Setting the same database again does nothing, even while active. A real change needs an inactive
// transaction, because the handle belongs to the attachment of the old database. nullptr only
// detaches.
void Transaction::setDefaultDatabase(Database* db)
{
    if (m_database == db)
        return;
    if (active())
        throw Error(QStringLiteral("Die Datenbank einer aktiven Transaktion kann nicht geändert werden"));
    if (m_database)
        m_database->detachTransaction(this);
    m_database = db;
    if (m_database)
        m_database->attachTransaction(this);
}

// Entries are trimmed and blank ones dropped. The list is read when the parameter block is built,
// so a change during a running transaction counts from the next start.
void Transaction::setParams(const QStringList& params)
{
    m_params.clear();
    for (const QString& p : params) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            m_params << t;
    }
}

// Creating the timer does not start it; the countdown begins with the next touch. A value of 0 or
// less removes the timer altogether.
void Transaction::setIdleTimer(int ms)
{
    m_idleMs = ms;
    if (ms <= 0) {
        delete m_idle;
        m_idle = nullptr;
        return;
    }
    if (!m_idle) {
        m_idle = new QTimer(this);
        m_idle->setSingleShot(true);
        connect(m_idle, &QTimer::timeout, this, [this] {
            if (!active())
                return;
            // The callback runs while the transaction is still active, before the default action
            // ends it. If that action is retaining, the single-shot timer stays quiet until the
            // next touch.
            if (onIdleTimer)
                onIdleTimer(*this);
            endWith(m_defaultAction);
        });
    }
    m_idle->setInterval(ms);
}

void Transaction::touch()
{
    // Starting a running QTimer restarts its countdown: with 5000 ms and a touch after 3000 ms, it
    // fires 8000 ms after the first start.
    if (m_idle && active())
        m_idle->start();
}

// Translates the parameters in list order into Firebird's binary parameter block. Case and blanks
// around the equals sign do not matter: "Lock_Timeout = 10" becomes the key "lock_timeout" and the
// value 10. An unknown key throws, quoting the entry as it was set.
QByteArray Transaction::buildTpb() const
{
    return fb::call([&](fb::Status& st) {
        IXpbBuilder* b = fb::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        for (const QString& raw : m_params) {
            const QString p = raw.trimmed().toLower();
            const qsizetype eq = p.indexOf(QLatin1Char('='));
            const QString key = eq < 0 ? p : p.left(eq).trimmed();
            const QString value = eq < 0 ? QString() : p.mid(eq + 1).trimmed();
            if (key == QLatin1String("read_committed")) b->insertTag(&st, isc_tpb_read_committed);
            else if (key == QLatin1String("rec_version")) b->insertTag(&st, isc_tpb_rec_version);
            else if (key == QLatin1String("no_rec_version")) b->insertTag(&st, isc_tpb_no_rec_version);
            else if (key == QLatin1String("nowait")) b->insertTag(&st, isc_tpb_nowait);
            else if (key == QLatin1String("wait")) b->insertTag(&st, isc_tpb_wait);
            else if (key == QLatin1String("concurrency")) b->insertTag(&st, isc_tpb_concurrency);
            else if (key == QLatin1String("consistency")) b->insertTag(&st, isc_tpb_consistency);
            else if (key == QLatin1String("read")) b->insertTag(&st, isc_tpb_read);
            else if (key == QLatin1String("write")) b->insertTag(&st, isc_tpb_write);
            else if (key == QLatin1String("autocommit")) b->insertTag(&st, isc_tpb_autocommit);
            else if (key == QLatin1String("no_auto_undo")) b->insertTag(&st, isc_tpb_no_auto_undo);
            else if (key == QLatin1String("lock_timeout")) b->insertInt(&st, isc_tpb_lock_timeout, value.toInt());
            else {
                // The builder is not freed by leaving the lambda, so it is disposed of before the
                // throw as well as on the normal path.
                b->dispose();
                throw Error(QStringLiteral("Unbekannter Transaktionsparameter '%1'").arg(raw));
            }
        }
        // The bytes are copied out first, because the buffer belongs to the builder and ends with
        // dispose.
        QByteArray out(reinterpret_cast<const char*>(b->getBuffer(&st)), int(b->getBufferLength(&st)));
        b->dispose();
        return out;
    });
}

// Opens the database when needed, so starting a transaction can also fail with a connection error.
// An unknown parameter is thrown by buildTpb ahead of the try block and is therefore not traced as
// a failed start.
void Transaction::start()
{
    if (active())
        throw Error(QStringLiteral("Transaktion ist bereits aktiv"));
    if (!m_database)
        throw Error(QStringLiteral("Transaktion hat keine Datenbank"));
    if (!m_database->connected())
        m_database->open();
    const QByteArray tpb = buildTpb();
    try {
        fb::call([&](fb::Status& st) {
            m_handle = m_database->attachment()->startTransaction(
                &st, unsigned(tpb.size()), reinterpret_cast<const unsigned char*>(tpb.constData()));
        });
    } catch (const Error& e) {
        trace::emitIf(m_database, TraceKind::Error, [&] { return objectName() + QStringLiteral(": Start: ") + e.message(); });
        throw;
    }
    trace::emitIf(m_database, TraceKind::Transaction, [&] {
        return objectName() + QStringLiteral(": Start (") + m_params.join(QLatin1Char(',')) + QLatin1Char(')');
    });
    touch();
}

void Transaction::join(Transaction& host)
{
    if (active())
        throw Error(QStringLiteral("Transaktion ist bereits aktiv"));
    // A host must not be a guest itself. That keeps joining one level deep, which endWith relies
    // on: it ends its direct guests and looks no further.
    if (!host.active() || host.m_host || host.m_database != m_database || &host == this)
        throw Error(QStringLiteral("Transaktion kann nicht mitlaufen"));
    m_handle = host.m_handle;
    m_host = &host;
    host.m_guests << this;
    trace::emitIf(m_database, TraceKind::Transaction,
                  [&] { return objectName() + QStringLiteral(": Start in ") + host.objectName(); });
    touch();
}

// Makes no database call, because the work stays in the host's transaction. A retaining end only
// sends the signal and the guest stays joined; otherwise the datasets close first, while the
// handle is still set.
void Transaction::leaveHost(Action a)
{
    const bool retaining = a == Action::CommitRetaining || a == Action::RollbackRetaining;
    if (!retaining) {
        closeDataSets();
        m_host->m_guests.removeAll(this);
        m_host = nullptr;
        m_handle = nullptr;
        if (m_idle)
            m_idle->stop();
    }
    emit ended(a);
}

// A joined transaction counts as active through its host's handle, so this starts nothing for it.
void Transaction::ensureActive()
{
    if (!active())
        start();
}

void Transaction::closeDataSets()
{
    // Iterates over a copy, so that a dataset may detach itself from m_dataSets while it is being
    // told.
    const QList<DbObject*> objects = m_dataSets;
    for (DbObject* d : objects)
        d->transactionEnding();
}

// A plain end closes datasets, then guests, then calls the database. If that call fails, m_handle
// is still set and the caller can roll back, but the datasets are already closed and the guests
// have left.
void Transaction::endWith(Action a)
{
    if (!active())
        throw Error(QStringLiteral("Transaktion ist nicht aktiv"));
    if (m_host) {
        leaveHost(a);
        return;
    }
    const bool retaining = a == Action::CommitRetaining || a == Action::RollbackRetaining;
    if (!retaining) {
        closeDataSets();
        // those inside it end first
        const QList<Transaction*> guests = m_guests;
        // Works on the copy because leaveHost removes each guest from m_guests. Guests report the
        // outcome of the host, whatever their own default action is.
        for (Transaction* g : guests)
            g->leaveHost(a == Action::Commit ? Action::Commit : Action::Rollback);
    }
    // Indexed by the numeric value of Action, so the order must match the enumeration: Rollback is
    // 0, CommitRetaining is 3.
    static const char* const names[] = {"Rollback", "Commit", "Rollback Retaining", "Commit Retaining"};
    const QString was = objectName() + QStringLiteral(": ") + QLatin1String(names[int(a)]);
    Database* const db = m_database;
    trace::emitIf(db, TraceKind::Transaction, [&] { return was; });
    try {
        fb::call([&](fb::Status& st) {
            switch (a) {
            case Action::Commit:
                m_handle->commit(&st);
                m_handle = nullptr;
                break;
            case Action::Rollback:
                m_handle->rollback(&st);
                m_handle = nullptr;
                break;
            case Action::CommitRetaining:
                m_handle->commitRetaining(&st);
                break;
            case Action::RollbackRetaining:
                m_handle->rollbackRetaining(&st);
                break;
            }
        });
    } catch (const Error& e) {
        trace::emitIf(db, TraceKind::Error, [&] { return was + QStringLiteral(": ") + e.message(); });
        throw;
    }
    // After a retaining end the handle is still set, and a timer that is running goes on.
    if (m_idle && !active())
        m_idle->stop();
    // Sent last, when the handle is already cleared after a plain end, so a receiver may start the
    // transaction again.
    emit ended(a);
}

void Transaction::commit() { endWith(Action::Commit); }
void Transaction::commitRetaining() { endWith(Action::CommitRetaining); }
void Transaction::rollback() { endWith(Action::Rollback); }
void Transaction::rollbackRetaining() { endWith(Action::RollbackRetaining); }

void Transaction::databaseClosing()
{
    if (!active())
        return;
    try {
        endWith(m_defaultAction == Action::CommitRetaining || m_defaultAction == Action::Commit ? Action::Commit
                                                                                               : Action::Rollback);
    } catch (...) {
        // The end failed and the connection is going, so an own handle is given up uncommitted; a
        // guest merely forgets the one it borrowed.
        if (m_handle && !m_host)
            m_handle->release();
        m_handle = nullptr;
    }
}

// Adding a dataset twice has no effect, so each is told only once about the end. The dataset's own
// pointer to the transaction is not set here.
void Transaction::attachDataSet(DbObject* d)
{
    if (!m_dataSets.contains(d))
        m_dataSets << d;
}

void Transaction::detachDataSet(DbObject* d)
{
    m_dataSets.removeAll(d);
}

} // namespace mv::db
