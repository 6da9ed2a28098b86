#include "platform/db/client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/text/win1252.h"

namespace mv::db::fb {

namespace {

QString g_root;

QString findRoot()
{
    // a root named with ".." or a link is handed on in its plain form: the
    // engine fails to load its plugins from a root with ".." in its path
    const QByteArray env = qgetenv("FIREBIRD");
    if (!env.isEmpty()) {
        const QString root = QString::fromLocal8Bit(env);
        const QString plain = QDir(root).canonicalPath();
        return plain.isEmpty() ? root : plain;
    }
    QStringList candidates;
    const QByteArray own = qgetenv("MV_FBROOT");
    if (!own.isEmpty())
        candidates << QString::fromLocal8Bit(own);
    QString appDir;
    if (QCoreApplication::instance())
        appDir = QCoreApplication::applicationDirPath();
    else
        appDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (!appDir.isEmpty()) {
        candidates << appDir + QStringLiteral("/fbroot") << appDir + QStringLiteral("/../fbroot")
                   << appDir + QStringLiteral("/../share/moltrevo/fbroot");
    }
    for (const QString& c : candidates) {
        if (QFileInfo::exists(c + QStringLiteral("/firebird.conf"))
            && QFileInfo::exists(c + QStringLiteral("/intl/fbintl.conf")))
            return QDir(c).canonicalPath();
    }
    return QString();
}

} // namespace

Firebird::IMaster* master()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_root = findRoot();
        if (!g_root.isEmpty() && qgetenv("FIREBIRD") != g_root.toLocal8Bit())
            setenv("FIREBIRD", g_root.toLocal8Bit().constData(), 1);
    });
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

namespace {

// the status objects a thread has given back
struct StatusPool {
    std::vector<Firebird::IStatus*> free;
    StatusPool() = default;
    StatusPool(const StatusPool&) = delete;
    StatusPool& operator=(const StatusPool&) = delete;
    ~StatusPool();
};

// set once the thread's pool is destroyed: the thread's objects destroyed
// after it (at program end the static ones, as a benchmark's database) take
// and give back their status objects without it. A plain flag, so it stays
// readable while the thread's other objects are destroyed.
thread_local bool t_poolDestroyed = false;

StatusPool::~StatusPool()
{
    t_poolDestroyed = true;
    for (Firebird::IStatus* s : free)
        s->dispose();
}

StatusPool* statusPool()
{
    if (t_poolDestroyed)
        return nullptr;
    thread_local StatusPool pool;
    return &pool;
}

} // namespace

Firebird::IStatus* takeStatus()
{
    StatusPool* pool = statusPool();
    if (!pool || pool->free.empty())
        return master()->getStatus();
    Firebird::IStatus* s = pool->free.back();
    pool->free.pop_back();
    return s;
}

void giveBackStatus(Firebird::IStatus* status)
{
    if (StatusPool* pool = statusPool())
        pool->free.push_back(status);
    else
        status->dispose();
}

Firebird::IUtil* util()
{
    return master()->getUtilInterface();
}

QString firebirdRoot()
{
    master();
    return g_root;
}

Error toError(Firebird::IStatus* status)
{
    char buf[2048];
    util()->formatStatus(buf, sizeof buf, status);
    const ISC_STATUS* errors = status->getErrors();
    const int sqlCode = int(isc_sqlcode(errors));
    const long gds = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    QString text = mv::text::fromWin1252(buf, qsizetype(strlen(buf)));
    return Error(text.trimmed(), sqlCode, gds);
}

void raise(const Firebird::FbException& e)
{
    throw toError(e.getStatus());
}

} // namespace mv::db::fb
