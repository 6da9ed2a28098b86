/*
 * Puts a document's hand-over into the inbox and, on the receiving side, reads inbox files back.
 * The functions share no state and work on the names they are given, so the order is the caller's:
 * marker first, then document and index, then the marker removed. Writing goes through an atomic
 * file write, while reading checks the opened file itself before any content is taken.
 */
#include "core/services/archiveingang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/win1252.h"
#include "platform/win/files.h"

namespace archiveingang {

// Only the last extension is replaced and the folder is kept as given: "ein/a.b.pdf" with
// ".idx_dms" becomes "ein/a.b.idx_dms". A dot at the very start counts as part of the name, so
// ".pdf" becomes ".pdf.idx_dms".
QString mitEndung(const QString& Datei, const QString& Endung)
{
    const QFileInfo info(Datei);
    const QString name = info.fileName();
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString basis = punkt > 0 ? name.left(punkt) : name;
    const QString ordner = Datei.left(Datei.size() - name.size());
    return ordner + basis + Endung;
}

QString indexDatei(const QString& Datei) { return mitEndung(Datei, QStringLiteral(".idx_dms")); }

QString markerDatei(const QString& Datei) { return mitEndung(Datei, QStringLiteral(".prv_dms")); }

bool indexSchreiben(const QString& Datei, const QString& Text, QString* Fehler)
{
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // A text that ends with a line break splits into one empty piece too many: "A\r\nB\r\n" gives
    // "A", "B" and "". Without this step the file would end with a blank line.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    QByteArray inhalt;
    for (const QString& z : zeilen) {
        inhalt += mv::text::toWin1252(z);
        inhalt += "\r\n";
    }
    return mv::win::writeFileAtomically(Datei, inhalt, Fehler);
}

bool markerAnlegen(const QString& Datei)
{
    const QFileInfo info(Datei);
    if (info.exists() || !info.absoluteDir().exists())
        return false;
    // NewOnly makes the creation fail if another process created the marker after the check above.
    QFile f(Datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    f.close();
    return true;
}

void markerEntfernen(const QString& Datei)
{
    if (QFileInfo::exists(Datei))
        QFile::remove(Datei);
}

bool kopieren(const QString& Quelle, const QString& Ziel, int Versuche, int PauseMs, QString* Fehler,
              const std::function<void(int)>& Warten)
{
    QString letzter;
    // At least one attempt is made, even for 0 or a negative count; three attempts mean at most
    // two pauses.
    for (int i = 0; i < std::max(1, Versuche); ++i) {
        if (i > 0) {
            if (Warten)
                Warten(PauseMs);
            else
                QThread::msleep(static_cast<unsigned long>(PauseMs));
        }
        // The source is opened anew in each attempt, so one that is still locked or missing can
        // succeed later.
        QFile quelle(Quelle);
        if (!quelle.open(QIODevice::ReadOnly)) {
            letzter = quelle.errorString();
            continue;
        }
        // written beside the target and renamed over it: a half-written
        // document never carries the inbox name
        QString fehler;
        if (mv::win::writeFileAtomically(Ziel, quelle.readAll(), &fehler) && QFileInfo::exists(Ziel)) {
            if (Fehler)
                Fehler->clear();
            return true;
        }
        letzter = fehler;
    }
    if (Fehler)
        *Fehler = letzter;
    return false;
}

bool gewoehnlicheDatei(const QString& Datei)
{
    // lstat looks at the entry itself; stat would follow a link and report its target.
    struct stat st {};
    return ::lstat(QFile::encodeName(Datei).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool eingangLesen(const QString& Datei, QByteArray& Inhalt, QString* Fehler)
{
    Inhalt.clear();
    const auto fehler = [&](const QString& grund) {
        if (Fehler)
            *Fehler = grund;
        return false;
    };
    // O_NONBLOCK: a pipe put there must not hold the reader at its opening
    const int fd = ::open(QFile::encodeName(Datei).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fehler(errno == ELOOP ? QStringLiteral("Die Datei ist ein Verweis und wird nicht gelesen.")
                                     : QString::fromLocal8Bit(std::strerror(errno)));
    // The checks use the open descriptor, not the name, so an exchange of the file after opening
    // cannot change what was checked.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fehler(QStringLiteral("Die Datei ist keine gewöhnliche Datei und wird nicht gelesen."));
    }
    // a second name of a file elsewhere (a hard link) is a link as well
    if (st.st_nlink != 1) {
        ::close(fd);
        return fehler(QStringLiteral("Die Datei hat weitere Namen (ein harter Verweis) und wird nicht gelesen."));
    }
    QFile f;
    // With AutoCloseHandle the QFile owns the descriptor from here on and closes it on every later
    // return.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fehler(f.errorString());
    }
    Inhalt = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fehler(f.errorString());
    if (Fehler)
        Fehler->clear();
    return true;
}

} // namespace archiveingang
