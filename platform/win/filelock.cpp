/*
 * Takes an exclusive flock for the life of the object: the constructor ends either with `m_fd`
 * holding the lock or with an Error and no descriptor left open.
 */
#include "platform/win/filelock.h"

#include "platform/win/error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mv::win {

namespace {

int openFor(const QString& path, int flags)
{
    int fd;
    do {
        // Without O_CLOEXEC a program started meanwhile would inherit the descriptor and could
        // keep the lock held after this object is gone.
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

FileLock::FileLock(const QString& path, const QString& what)
{
    const auto fail = [&](int e) {
        return Error(QStringLiteral("%1 %2 kann nicht gesperrt werden: %3")
                         .arg(what, path, QString::fromLocal8Bit(strerror(e))));
    };
    int fd = openFor(path + QStringLiteral(".lock"), O_RDWR | O_CREAT);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = openFor(path, O_RDONLY);
    if (fd < 0)
        throw fail(errno);
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since close() may change errno; the destructor does not run after a
        // throwing constructor.
        const int e = errno;
        ::close(fd);
        throw fail(e);
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);  // releases the lock
}

} // namespace mv::win
