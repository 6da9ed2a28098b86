/*
 * Decides whether a path lies below one of the given roots and opens what it names, part by part.
 * The path is first cleaned and compared as text, which yields a root and the parts below it; then
 * the parts are walked on open folder descriptors, each opened relative to the one before, so the
 * answer comes from the disk and not from the text alone. The functions for folders, files and
 * contents share this walk and report a refusal as a text in Grund. Password files take a separate
 * way without roots, with a check of their permission bits instead.
 */
#include "core/util/pfadpruefung.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pfadpruefung {

namespace {

// a file descriptor closed when it goes
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Two owners of one number would close it twice, the second time perhaps hitting a file opened
    // since.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    // handed over: the caller closes it
    int release()
    {
        // Giving up the number keeps the destructor from closing what the caller now holds.
        const int r = m_fd;
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

// The constant false lets a caller set the reason and fail in one return statement; Grund may be
// null.
bool setzen(QString* Grund, const QString& Text)
{
    if (Grund)
        *Grund = Text;
    return false;
}

// the path and its parts below the root it lies in (the root's real
// folder); false when it lies below none
bool teilen(const QString& Pfad, const QStringList& Wurzeln, QString& Wurzel, QStringList& Teile)
{
    // Each root is tried as written and as its real folder, and the first match in list order
    // wins. If "/data/in" is a link to "/srv/in", the path "/data/in/x/a.edi" gives the root
    // "/srv/in" and the parts "x" and "a.edi". A root that does not exist has no real folder and
    // stays as written.
    const QString p = sauber(Pfad);
    for (const QString& w : Wurzeln) {
        if (w.trimmed().isEmpty())
            continue;
        const QString roh = sauber(w);
        const QString echt = QFileInfo(roh).canonicalFilePath();
        for (const QString& r : {roh, echt}) {
            if (r.isEmpty())
                continue;
            // The separator keeps "/data/input" from counting as below "/data/in"; the root "/"
            // already ends with one.
            const QString mitTrenner = r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/');
            if (p == r || p.startsWith(mitTrenner)) {
                Wurzel = echt.isEmpty() ? roh : echt;
                // For the root itself nothing is left, so the list is empty; oeffnen refuses that,
                // the folder functions accept it.
                Teile = p.mid(r.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
                return true;
            }
        }
    }
    return false;
}

QString ausserhalb(const QString& Pfad)
{
    return QStringLiteral("Der Pfad \"") + Pfad + QStringLiteral("\" liegt außerhalb der freigegebenen Ordner.");
}

// the open folder of the parts, walked from the root without following a
// link; `Anlegen` makes missing folders; `Fehlt` tells a missing part
// (without `Anlegen`), the descriptor then the last one that exists
int gehen(const QString& Wurzel, const QStringList& Teile, bool Anlegen, bool* Fehlt, QString* Grund)
{
    if (Fehlt)
        *Fehlt = false;
    // Links in the root's own path are followed here; the ban on links starts with the first part
    // below it.
    Fd fd(::open(QFile::encodeName(Wurzel).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        setzen(Grund, QStringLiteral("Der Ordner \"") + Wurzel + QStringLiteral("\" ist nicht vorhanden."));
        return -1;
    }
    QString bisher = Wurzel;
    for (const QString& t : Teile) {
        bisher += QLatin1Char('/') + t;
        const QByteArray n = QFile::encodeName(t);
        struct stat st {};
        // Looked up relative to the open parent, so renaming a folder higher up does not divert
        // the walk.
        if (::fstatat(fd.get(), n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                setzen(Grund, QStringLiteral("Der Ordner \"") + bisher + QStringLiteral("\" ist nicht lesbar."));
                return -1;
            }
            if (!Anlegen) {
                // The result is a valid descriptor even here, so a caller that needs the whole
                // path has to look at Fehlt as well.
                if (Fehlt)
                    *Fehlt = true;
                return fd.release();
            }
            // EEXIST means someone else made the entry since the lookup; the openat below still
            // insists on a real folder.
            if (::mkdirat(fd.get(), n.constData(), 0775) != 0 && errno != EEXIST) {
                setzen(Grund, QStringLiteral("Der Ordner \"") + bisher + QStringLiteral("\" kann nicht angelegt werden."));
                return -1;
            }
        } else if (S_ISLNK(st.st_mode)) {
            setzen(Grund, QStringLiteral("\"") + bisher + QStringLiteral("\" ist ein symbolischer Link."));
            return -1;
        } else if (!S_ISDIR(st.st_mode)) {
            setzen(Grund, QStringLiteral("\"") + bisher + QStringLiteral("\" ist kein Ordner."));
            return -1;
        }
        // O_NOFOLLOW is needed despite the lookup above, since the entry can be exchanged between
        // the two calls. Combined with O_DIRECTORY, Linux reports a link as ENOTDIR rather than
        // ELOOP, hence both codes below.
        const int naechster = ::openat(fd.get(), n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (naechster < 0) {
            setzen(Grund, errno == ELOOP || errno == ENOTDIR
                              ? QStringLiteral("\"") + bisher + QStringLiteral("\" ist ein symbolischer Link.")
                              : QStringLiteral("Der Ordner \"") + bisher + QStringLiteral("\" ist nicht lesbar."));
            return -1;
        }
        // The parent may be closed only now, because openat needed it to find the child.
        fd.reset(naechster);
    }
    return fd.release();
}

// the open regular file below a root, or -1 with the reason
int oeffnen(const QString& Pfad, const QStringList& Wurzeln, QString* Grund)
{
    QString wurzel;
    QStringList teile;
    if (!teilen(Pfad, Wurzeln, wurzel, teile) || teile.isEmpty()) {
        setzen(Grund, ausserhalb(Pfad));
        return -1;
    }
    // The walk accepts folders only, so the file name is taken off and checked by itself
    // afterwards.
    const QString name = teile.takeLast();
    bool fehlt = false;
    Fd ordner(gehen(wurzel, teile, false, &fehlt, Grund));
    if (ordner.get() < 0)
        return -1;
    if (fehlt) {
        setzen(Grund, QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist nicht vorhanden."));
        return -1;
    }
    const QByteArray n = QFile::encodeName(name);
    struct stat st {};
    if (::fstatat(ordner.get(), n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        setzen(Grund, QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist nicht vorhanden."));
        return -1;
    }
    if (S_ISLNK(st.st_mode)) {
        setzen(Grund, QStringLiteral("\"") + Pfad + QStringLiteral("\" ist ein symbolischer Link."));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        setzen(Grund, QStringLiteral("\"") + Pfad + QStringLiteral("\" ist keine gewöhnliche Datei."));
        return -1;
    }
    // O_NONBLOCK: a pipe swapped in after the check does not hang the open
    Fd f(::openat(ordner.get(), n.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (f.get() < 0) {
        setzen(Grund, errno == ELOOP ? QStringLiteral("\"") + Pfad + QStringLiteral("\" ist ein symbolischer Link.")
                                     : QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist nicht lesbar."));
        return -1;
    }
    // Repeated on the open descriptor, which can no longer be exchanged; the check by name above
    // served to give a precise reason and to avoid opening special files.
    if (::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        setzen(Grund, QStringLiteral("\"") + Pfad + QStringLiteral("\" ist keine gewöhnliche Datei."));
        return -1;
    }
    // a hard link is a second name of a file that may lie anywhere on the
    // disk (the installation's password file): only files of one name are read
    if (st.st_nlink != 1) {
        setzen(Grund, QStringLiteral("\"") + Pfad + QStringLiteral("\" hat weitere Namen (harte Links)."));
        return -1;
    }
    return f.release();
}

} // namespace

QString sauber(const QString& Pfad, const QString& Basis)
{
    QString p = Pfad.trimmed();
    if (p.isEmpty())
        return QString();
    // A relative Basis is itself resolved against the working folder; the inner call has no Basis,
    // so the recursion ends there. "a/../b" with "/data" becomes "/data/b".
    if (QDir::isRelativePath(p))
        p = QDir(Basis.isEmpty() ? QDir::currentPath() : sauber(Basis)).filePath(p);
    p = QDir::cleanPath(p);
    return p;
}

QString ordnerUnterWurzel(const QString& Pfad, const QStringList& Wurzeln, QString* Grund)
{
    QString wurzel;
    QStringList teile;
    if (Pfad.trimmed().isEmpty() || !teilen(Pfad, Wurzeln, wurzel, teile)) {
        setzen(Grund, ausserhalb(Pfad));
        return QString();
    }
    bool fehlt = false;
    // A missing part ends the walk without an error, as nothing can exist below it; fehlt is
    // therefore not evaluated.
    const int fd = gehen(wurzel, teile, false, &fehlt, Grund);
    if (fd < 0)
        return QString();
    ::close(fd);
    // The path comes back as given, only cleaned, not rewritten to the root's real folder. Nothing
    // stays open, so a later use has to check again, as dateiLesen does.
    return sauber(Pfad);
}

bool ordnerAnlegen(const QString& Pfad, const QStringList& Wurzeln, QString* Grund)
{
    QString wurzel;
    QStringList teile;
    if (Pfad.trimmed().isEmpty() || !teilen(Pfad, Wurzeln, wurzel, teile))
        return setzen(Grund, ausserhalb(Pfad));
    // Missing parts are made, so there is no Fehlt to ask for. Folders made before a later part
    // fails are left in place.
    const int fd = gehen(wurzel, teile, true, nullptr, Grund);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool regulaereDatei(const QString& Pfad, const QStringList& Wurzeln, QString* Grund)
{
    // Success also means that the file could be opened for reading at this moment.
    const int fd = oeffnen(Pfad, Wurzeln, Grund);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool dateiLesen(const QString& Pfad, const QStringList& Wurzeln, QByteArray& Inhalt, QString* Grund, qint64 Hoechstens)
{
    // Emptied first and filled only after a complete read, so a failure never leaves part of the
    // file in it.
    Inhalt.clear();
    Fd fd(oeffnen(Pfad, Wurzeln, Grund));
    if (fd.get() < 0)
        return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return setzen(Grund, QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist nicht lesbar."));
    // Refuses a large file before reading it; a negative Hoechstens means no limit, and a file of
    // exactly that size passes.
    if (Hoechstens >= 0 && st.st_size > Hoechstens)
        return setzen(Grund, QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist zu groß."));
    QByteArray puffer;
    char teil[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), teil, sizeof teil);
        if (n < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR)
                continue;
            return setzen(Grund, QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist nicht lesbar."));
        }
        if (n == 0)
            break;
        puffer.append(teil, n);
        // Checked again because the file can grow after fstat.
        if (Hoechstens >= 0 && puffer.size() > Hoechstens)
            return setzen(Grund, QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist zu groß."));
    }
    Inhalt = puffer;
    return true;
}

bool passwortDateiLesen(const QString& Datei, QString& Passwort, QString* Grund)
{
    Passwort.clear();
    QByteArray inhalt;
    if (!passwortDateiInhalt(Datei, inhalt, Grund))
        return false;
    // trimmed() also drops the CR of a CR LF line end, so "abc\r\nrest" gives "abc", but blanks at
    // either end of a password are lost too. An empty first line still returns true.
    Passwort = QString::fromUtf8(inhalt).section(QLatin1Char('\n'), 0, 0).trimmed();
    return true;
}

bool passwortDateiInhalt(const QString& Datei, QByteArray& inhalt, QString* Grund)
{
    inhalt.clear();
    if (Datei.trimmed().isEmpty())
        return setzen(Grund, QStringLiteral("Es ist keine Passwortdatei angegeben."));
    // O_NOFOLLOW concerns the last part of the path; O_NONBLOCK keeps a pipe from blocking the
    // open before fstat can reject it.
    Fd fd(::open(QFile::encodeName(Datei).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return setzen(Grund, QStringLiteral("Die Passwortdatei \"") + Datei
                                 + QStringLiteral("\" ist nicht vorhanden, nicht lesbar oder keine gewöhnliche Datei."));
    // One bit for group or others is enough to refuse: 0640 fails, 0600 and 0400 pass.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return setzen(Grund, QStringLiteral("Die Passwortdatei \"") + Datei
                                 + QStringLiteral("\" darf nur ihr Eigentümer lesen können (chmod 600)."));
    char teil[4096];
    ssize_t n = 0;
    // The size is tested after each read: with full blocks, sixteen make 65536 bytes and a
    // seventeenth is read but not appended. A longer file is cut, not refused as in dateiLesen.
    while ((n = ::read(fd.get(), teil, sizeof teil)) > 0 && inhalt.size() < 65536)
        inhalt.append(teil, n);
    return true;
}

bool gleicheDatei(const QString& A, const QString& B)
{
    struct stat a {}, b {};
    if (A.isEmpty() || B.isEmpty())
        return false;
    // If either entry is missing the answer is false, even for two equal paths.
    if (::lstat(QFile::encodeName(A).constData(), &a) != 0 || ::lstat(QFile::encodeName(B).constData(), &b) != 0)
        return false;
    // Inode numbers are unique only within one device, so both must match; two hard links to one
    // file count as the same.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace pfadpruefung
