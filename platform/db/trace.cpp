/*
 * Keeps the list of living trace monitors and decides which database calls they hear about.
 * Constructing a monitor registers it and destroying it removes it; wanted() asks whether the
 * connection and some monitor both take a kind, and report() then hands the text to the monitors
 * that do.
 */
#include "platform/db/trace.h"

#include <QList>
#include <atomic>

#include "platform/db/database.h"

namespace mv::db {

namespace {

QList<TraceMonitor*>& monitors()
{
    // Built on first use, so a monitor that is itself a static object finds it ready.
    static QList<TraceMonitor*> list;
    return list;
}

// monitors alive: checked before anything else, so that an untraced call
// costs one load
std::atomic<int> g_monitorCount{0};

} // namespace

QString traceKindName(TraceKind kind)
{
    switch (kind) {
    case TraceKind::Prepare: return QStringLiteral("Prepare");
    case TraceKind::Execute: return QStringLiteral("Execute");
    case TraceKind::Fetch: return QStringLiteral("Fetch");
    case TraceKind::Error: return QStringLiteral("Fehler");
    case TraceKind::Connect: return QStringLiteral("Verbindung");
    case TraceKind::Transaction: return QStringLiteral("Transaktion");
    case TraceKind::Blob: return QStringLiteral("Blob");
    case TraceKind::Service: return QStringLiteral("Dienst");
    case TraceKind::Misc: return QStringLiteral("Sonstiges");
    }
    // Reached for a value that is not a single named kind, such as two flags combined.
    return QString();
}

TraceMonitor::TraceMonitor()
{
    monitors().append(this);
    ++g_monitorCount;
}

TraceMonitor::~TraceMonitor()
{
    monitors().removeAll(this);
    --g_monitorCount;
}

namespace trace {

bool wanted(const Database* db, TraceKind kind)
{
    if (g_monitorCount.load(std::memory_order_relaxed) == 0 || !db || !db->traceFlags().testFlag(kind))
        return false;
    for (const TraceMonitor* m : monitors())
        if (m->enabled() && m->kinds().testFlag(kind) && m->onTrace)
            return true;
    return false;
}

void report(TraceKind kind, const QString& text)
{
    // a monitor may go away while another one is told
    const QList<TraceMonitor*> list = monitors();
    // The copy may hold a monitor destroyed by an earlier callback, so the live list is searched
    // by pointer before it is used.
    for (TraceMonitor* m : list)
        if (monitors().contains(m) && m->enabled() && m->kinds().testFlag(kind) && m->onTrace)
            m->onTrace(kind, text);
}

bool isSecretName(const QString& name)
{
    // Upper case makes the match ignore case: db_Passwort contains PASSW, while PWDATUM matches
    // nothing.
    const QString n = name.toUpper();
    return n.contains(QLatin1String("KENNW")) || n.contains(QLatin1String("PASSW")) || n == QLatin1String("PWD")
           || n.endsWith(QLatin1String("_PWD"));
}

} // namespace trace

} // namespace mv::db
