#pragma once
// Tracing of database calls, for the SQL monitor: a connection whose trace
// flags include a kind reports each call of that kind as one line of text to
// every trace monitor that listens to the kind. Nothing is built while no
// monitor listens, so an untraced program pays one check per call.
//
//   mv::db::TraceMonitor monitor;
//   monitor.setKinds(TraceKind::Prepare | TraceKind::Execute);
//   monitor.onTrace = [](TraceKind k, const QString& text) { ... };
//   db.setTraceFlags(TraceKind::Prepare | TraceKind::Execute);
//
// The texts never hold a password: the connection parameters are not
// traced, and the value of a statement parameter whose name speaks of a
// password ("KENNWORT", "PASSWORT", "PASSWORD", "PWD") reads "*****".
// Monitors are called on the thread of the database call.
#include <QFlags>
#include <QString>
#include <functional>

namespace mv::db {

class Database;

// the nine kinds of traced calls
enum class TraceKind : unsigned {
    Prepare = 0x001,      // a statement is prepared
    Execute = 0x002,      // a statement runs (or its cursor is opened)
    Fetch = 0x004,        // a row is fetched
    Error = 0x008,        // the server refused a call
    Connect = 0x010,      // connect and disconnect
    Transaction = 0x020,  // start, commit, rollback
    Blob = 0x040,         // a blob is read or written
    Service = 0x080,      // service calls (dropping the database)
    Misc = 0x100,         // everything else (generators, event registration)
};
Q_DECLARE_FLAGS(TraceKinds, TraceKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TraceKinds)

inline constexpr TraceKinds AllTraceKinds = TraceKinds(0x1ff);

// the kind's short name as the monitor prints it ("Prepare", "Execute" …)
QString traceKindName(TraceKind kind);

class TraceMonitor {
public:
    // listens while it lives (enabled, no kinds yet)
    TraceMonitor();
    ~TraceMonitor();
    TraceMonitor(const TraceMonitor&) = delete;
    TraceMonitor& operator=(const TraceMonitor&) = delete;

    TraceKinds kinds() const { return m_kinds; }
    void setKinds(TraceKinds kinds) { m_kinds = kinds; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    std::function<void(TraceKind kind, const QString& text)> onTrace;

private:
    TraceKinds m_kinds;
    bool m_enabled = true;
};

namespace trace {

// true when a call of this kind on this connection is to be reported (the
// connection's flags hold it and a monitor listens to it)
bool wanted(const Database* db, TraceKind kind);
// reports the text to the listening monitors (the caller checked wanted())
void report(TraceKind kind, const QString& text);
// wanted() and report() in one; the text is built only when wanted
template <class Text>
void emitIf(const Database* db, TraceKind kind, Text&& text)
{
    if (wanted(db, kind))
        report(kind, text());
}
// true when a parameter of that name holds a secret
bool isSecretName(const QString& name);

} // namespace trace

} // namespace mv::db
