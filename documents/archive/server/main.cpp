// moltrevo-archivdienst: files the archive inbox's hand-overs, pass after
// pass (or once with --einmal), with the settings of an installation's
// Haupt.ini. Log lines go to the standard error output (the journal).
// One service per installation: it holds a lock on its inbox folder while it
// runs, and a second start ends at once (status 0) with a message. SIGTERM
// and SIGINT end it after the hand-over in work, with status 0.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include "documents/archive/server/archivdienst.h"
#include "platform/text/localzone.h"

namespace {

// the stop signals, blocked in every thread (the database library's threads
// included, which start later) and taken only where the service waits or
// between two hand-overs
sigset_t stopSignale()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    return s;
}

// waits up to `sekunden` for a stop signal; true when one came
bool warten(int sekunden)
{
    const sigset_t s = stopSignale();
    timespec t{sekunden, 0};
    for (;;) {
        const int sig = sigtimedwait(&s, nullptr, &t);
        if (sig > 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool stopAngefordert()
{
    sigset_t offen;
    sigemptyset(&offen);
    if (sigpending(&offen) != 0)
        return false;
    return sigismember(&offen, SIGTERM) == 1 || sigismember(&offen, SIGINT) == 1;
}

} // namespace

int main(int argc, char** argv)
{
    // (a start in the background of a shell inherits SIGINT ignored)
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    const sigset_t stop = stopSignale();
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    mv::text::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString ini;
    bool einmal = false;
    int intervall = 5;
    const QStringList a = app.arguments();
    for (qsizetype i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--ini") && i + 1 < a.size())
            ini = a[++i];
        else if (a[i] == QLatin1String("--einmal"))
            einmal = true;
        else if (a[i] == QLatin1String("--intervall") && i + 1 < a.size())
            intervall = std::max(1, a[++i].toInt());
        else {
            err << "Aufruf: moltrevo-archivdienst --ini HAUPT.INI [--einmal] [--intervall SEKUNDEN]\n";
            return 2;
        }
    }
    if (ini.isEmpty()) {
        err << "Es fehlt --ini HAUPT.INI\n";
        return 2;
    }
    const TArchivdienstEinstellungen e = TArchivdienst::ausIni(ini);
    // the lock: an exclusive flock on the inbox folder, released by the
    // system when the process ends however it ends
    const int sperre = e.Eingang.isEmpty()
                           ? -1
                           : ::open(QFile::encodeName(e.Eingang).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sperre < 0) {
        err << "Der Dokumenteneingang " << e.Eingang
            << " ([DMS_DOKUMENTENEINGANG] DIR_USER) ist kein Ordner; der Archivdienst startet nicht.\n";
        return 2;
    }
    if (::flock(sperre, LOCK_EX | LOCK_NB) != 0) {
        err << "Der Archivdienst läuft für den Dokumenteneingang " << e.Eingang
            << " schon; dieser Start endet.\n";
        return 0;
    }
    TArchivdienst dienst(e);
    dienst.Protokollieren = [&](const QString& z) {
        err << z << '\n';
        err.flush();
    };
    dienst.Beenden = stopAngefordert;
    for (;;) {
        try {
            dienst.Durchlauf();
        } catch (const std::exception& ex) {
            err << "FEHLER " << QString::fromUtf8(ex.what()) << '\n';
            err.flush();
            if (einmal)
                return 1;
        }
        if (einmal)
            return 0;
        if (stopAngefordert() || warten(intervall)) {
            err << "Der Archivdienst endet.\n";
            return 0;
        }
    }
}
