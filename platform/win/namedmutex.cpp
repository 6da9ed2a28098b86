/*
 * Turns a name into a lock file and holds an exclusive flock on it while the name is owned. The
 * constructor makes the folder, opens the file, tries the lock without waiting and records the
 * outcome in the state. The open descriptor carries the lock, so closing it frees the name; the
 * file itself stays in the folder.
 */
#include "platform/win/namedmutex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mv::win {

namespace {

QString& folderOverride()
{
    static QString path;
    return path;
}

// a file name for any mutex name: letters, digits, '-' and '.' stay, every
// other character becomes "_" and its code in hexadecimal
QString fileNameFor(const QString& name)
{
    QString out = QStringLiteral("mutex-");
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // "_" is not in the kept set, so it is escaped too and different names cannot share a
        // file: "a_b" becomes "mutex-a_005fb.lock".
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.')
            out += c;
        else
            out += QStringLiteral("_%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
    }
    return out + QStringLiteral(".lock");
}

} // namespace

QString NamedMutex::folder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/moltrevo-mutex");
}

void NamedMutex::setFolder(const QString& path)
{
    folderOverride() = path;
}

NamedMutex::NamedMutex(const QString& name) : m_name(name)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir)) {
        m_error = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(dir);
        return;
    }
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + fileNameFor(name));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(strerror(errno));
        return;
    }
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_state = State::Owned;
        return;
    }
    // Saved first, because close() may overwrite errno.
    const int e = errno;
    ::close(m_fd);
    m_fd = -1;
    // The lock belongs to the open file description, so a second object in the same process is
    // refused as well.
    if (e == EWOULDBLOCK) {
        m_state = State::AlreadyExists;
    } else {
        m_error = QString::fromLocal8Bit(strerror(e));
    }
}

NamedMutex::~NamedMutex()
{
    release();
}

void NamedMutex::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // AlreadyExists and Failed are kept, so the outcome can still be asked after release().
    if (m_state == State::Owned)
        m_state = State::Released;
}

} // namespace mv::win
