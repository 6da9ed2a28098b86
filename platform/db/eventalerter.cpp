/*
 * Subscribes to database events and turns the server's running counters into alerts with a number
 * of new posts. registerEvents() splits the names into blocks and queues each one with its own
 * callback. A result arrives on a library thread, is copied and posted to the main thread, and
 * deliver() compares it with the block's last counts, queues the block again and then raises the
 * alerts. Blocks belong to the main thread; the callback's handler is shared between threads and
 * guarded by a mutex.
 */
#include "platform/db/eventalerter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/db/client.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

using namespace Firebird;

namespace mv::db {

namespace {

// Event parameter buffer: version byte, then per event a length byte, the
// name and a 4-byte little-endian count.
QByteArray buildEpb(const QStringList& names, const std::vector<quint32>& counts)
{
    // For one event "AB" with count 258 the bytes are 1, 2, 'A', 'B', 2, 1, 0, 0.
    QByteArray epb;
    epb.append(char(1));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray n = names[i].toLatin1();
        epb.append(char(n.size()));
        epb.append(n);
        const quint32 c = counts[size_t(i)];
        epb.append(char(c & 0xff));
        epb.append(char((c >> 8) & 0xff));
        epb.append(char((c >> 16) & 0xff));
        epb.append(char((c >> 24) & 0xff));
    }
    return epb;
}

// Reads the layout written by buildEpb(), starting after the version byte. A truncated buffer
// gives fewer than n counts, which deliver() notices by comparing sizes.
std::vector<quint32> parseCounts(const QByteArray& buf, int n)
{
    std::vector<quint32> out;
    qsizetype p = 1;
    for (int i = 0; i < n && p < buf.size(); ++i) {
        // The unsigned cast keeps a name length above 127 from turning negative.
        const int len = static_cast<unsigned char>(buf[p]);
        p += 1 + len;
        if (p + 4 > buf.size())
            break;
        const auto* u = reinterpret_cast<const unsigned char*>(buf.constData() + p);
        out.push_back(quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24);
        p += 4;
    }
    return out;
}

} // namespace

// Reference-counted receiver for the client library, which may still hold it after the alerter has
// let go. That is why it deletes itself in release() and is not owned by a unique_ptr.
class Callback : public IEventCallbackImpl<Callback, CheckStatusWrapper> {
public:
    void setHandler(std::function<void(QByteArray)> h)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handler = std::move(h);
    }

    void addRef() override { ++m_refs; }
    int release() override
    {
        if (--m_refs == 0) {
            delete this;
            return 0;
        }
        return 1;
    }
    void eventCallbackFunction(unsigned length, const ISC_UCHAR* events) override
    {
        // The lock is held during the handler call, so setHandler(nullptr) waits for a running
        // callback, and after it no further result is posted.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_handler)
            m_handler(QByteArray(reinterpret_cast<const char*>(events), int(length)));
    }

private:
    std::mutex m_mutex;
    std::function<void(QByteArray)> m_handler;
    // Starts at 1 for the alerter's own reference, which unregisterEvents() gives back.
    std::atomic<int> m_refs{1};
};

// One queued request: names and counts share their index, and primed turns true once a first
// result has set the baseline.
struct EventAlerter::Block {
    QStringList names;
    std::vector<quint32> counts;
    bool primed = false;
    Callback* callback = nullptr;
    IEvents* events = nullptr;
};

EventAlerter::EventAlerter(QObject* parent) : QObject(parent) {}

EventAlerter::~EventAlerter()
{
    unregisterEvents();
}

void EventAlerter::setEvents(const QStringList& names)
{
    // A live registration is taken down and rebuilt, because the blocks hold copies of the old
    // names. Names are trimmed, and blanks and duplicates dropped.
    const bool was = registered();
    if (was)
        unregisterEvents();
    m_events.clear();
    for (const QString& n : names) {
        const QString t = n.trimmed();
        if (!t.isEmpty() && !m_events.contains(t))
            m_events << t;
    }
    if (was)
        registerEvents();
}

void EventAlerter::registerEvents()
{
    if (registered())
        return;
    if (!m_database || !m_database->connected())
        throw Error(QStringLiteral("Ereignisse: Datenbank ist nicht verbunden"));
    trace::emitIf(m_database, TraceKind::Misc,
                  [&] { return QStringLiteral("Ereignisse registrieren: ") + m_events.join(QStringLiteral(", ")); });
    // 32 names give blocks of 15, 15 and 2. An empty list gives no block, so registered() stays
    // false.
    for (qsizetype start = 0; start < m_events.size(); start += 15) {
        auto block = std::make_unique<Block>();
        block->names = m_events.mid(start, 15);
        block->counts.assign(size_t(block->names.size()), 0);
        block->callback = new Callback;
        Block* raw = block.get();
        // The queued call may run after the alerter is gone; the QPointer is then null and the
        // result is dropped.
        QPointer<EventAlerter> self(this);
        block->callback->setHandler([self, raw](QByteArray result) {
            // runs on the client library's thread
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, raw, result] {
                    if (self)
                        self->deliver(raw, result);
                },
                Qt::QueuedConnection);
        });
        const QByteArray epb = buildEpb(block->names, block->counts);
        fb::call([&](fb::Status& st) {
            block->events = m_database->attachment()->queEvents(
                &st, block->callback, unsigned(epb.size()), reinterpret_cast<const unsigned char*>(epb.constData()));
        });
        m_blocks.push_back(std::move(block));
    }
}

void EventAlerter::deliver(Block* block, const QByteArray& result)
{
    // The result may have been queued before unregisterEvents() freed the block, so the pointer is
    // only compared until it is found in the list.
    bool known = false;
    for (const auto& b : m_blocks)
        known = known || b.get() == block;
    if (!known || result.isEmpty() || !m_database || !m_database->connected())
        return;
    const std::vector<quint32> now = parseCounts(result, int(block->names.size()));
    if (now.size() != block->counts.size())
        return;
    std::vector<std::pair<QString, int>> fired;
    // The first result only sets the baseline. If it reports 7, nothing fires; a later 9 then
    // fires with count 2.
    if (block->primed) {
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] > block->counts[i])
                fired.emplace_back(block->names[qsizetype(i)], int(now[i] - block->counts[i]));
    }
    block->primed = true;
    block->counts = now;
    // A queued request reports once, so the used handle is released and a new request made with
    // the updated counts.
    if (block->events) {
        block->events->release();
        block->events = nullptr;
    }
    const QByteArray epb = buildEpb(block->names, block->counts);
    fb::call([&](fb::Status& st) {
        block->events = m_database->attachment()->queEvents(
            &st, block->callback, unsigned(epb.size()), reinterpret_cast<const unsigned char*>(epb.constData()));
    });
    // Runs from a local list after the block has been queued again, so a handler may call
    // unregisterEvents() without pulling the data from under this loop.
    for (const auto& [name, count] : fired) {
        if (onEventAlert)
            onEventAlert(name, count);
        emit eventAlert(name, count);
    }
}

void EventAlerter::unregisterEvents()
{
    for (auto& b : m_blocks) {
        if (b->events) {
            fb::Status st;
            try {
                // Cancelling needs a live connection; without one, or when cancel fails, the
                // handle is just released.
                if (m_database && m_database->connected())
                    b->events->cancel(&st);
                else
                    b->events->release();
            } catch (const FbException&) {
                b->events->release();
            }
            b->events = nullptr;
        }
        b->callback->setHandler(nullptr);
        b->callback->release();
    }
    m_blocks.clear();
}

} // namespace mv::db
