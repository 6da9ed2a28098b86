/*
 * Turns a file path, a web address or a program name into a launch and reports the outcome as a
 * shell code. shellOpen sorts its target into address or local path; openLocal then starts a
 * program file or hands anything else to the desktop, while startProgram and startProgramWatched
 * first let programFile find and check the program. Every launch goes through shellLauncher(), so
 * a launcher set beforehand receives it in place of the desktop. Missing files and folders are
 * reported before the launcher is asked.
 */
#include "platform/win/shell.h"

#include "platform/win/files.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace mv::win {

namespace {

class DesktopLauncher : public ShellLauncher {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                       qint64* pid) override
    {
        return QProcess::startDetached(program, arguments, workingFolder, pid);
    }
    bool startWatched(const QString& program, const QStringList& arguments, int waitMs, int* exitCode) override
    {
        if (exitCode)
            *exitCode = -1;
        // the process object lives on while the program runs (its end frees it)
        auto* p = new QProcess;
        p->setProgram(program);
        p->setArguments(arguments);
        // Without pipes, a program that outlives the wait cannot stall on output that nobody
        // reads.
        p->setStandardInputFile(QProcess::nullDevice());
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        // A failed start sends no finished signal, so the object is freed here; a crash sends both
        // signals and is left to finished.
        QObject::connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                p->deleteLater();
        });
        QEventLoop warten;
        QObject::connect(p, &QProcess::finished, &warten, &QEventLoop::quit);
        QObject::connect(p, &QProcess::errorOccurred, &warten, &QEventLoop::quit);
        QTimer::singleShot(waitMs, &warten, &QEventLoop::quit);
        p->start();
        // A start that failed at once has already sent its signal, and the loop would then wait
        // out the full waitMs. User input is held back during the wait, so a click cannot re-enter
        // the caller, while timers and other events still run.
        if (p->state() != QProcess::NotRunning)
            warten.exec(QEventLoop::ExcludeUserInputEvents);
        if (p->state() != QProcess::NotRunning)
            return true;
        // Exit code 0 gives true, exit code 3 gives false with 3 in *exitCode, and a crash or a
        // failed start gives false with -1.
        const bool gestartet = p->error() != QProcess::FailedToStart;
        const int code = gestartet && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        if (exitCode)
            *exitCode = code;
        return code == 0;
    }
};

ShellLauncher*& currentLauncher()
{
    static ShellLauncher* launcher = nullptr;
    return launcher;
}

// The execute permission alone does not decide, because documents can carry it too; such a file
// goes to its handler instead of being run.
bool isProgramFile(const QFileInfo& info)
{
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    return head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!");
}

// For "/a/b/x.txt" the answer is ShellFileNotFound when "/a/b" is a folder, otherwise
// ShellPathNotFound.
int missingCode(const QString& path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? ShellFileNotFound : ShellPathNotFound;
}

int openLocal(const QString& rawPath, const QStringList& parameters, const QString& workingFolder)
{
    const QString path = localPath(rawPath);
    const QFileInfo info(path);
    if (!info.exists())
        return missingCode(path);
    // A program opened this way runs in its own folder by default, whereas startProgram called
    // with an empty folder keeps the current one.
    if (isProgramFile(info))
        return startProgram(info.absoluteFilePath(), parameters,
                            workingFolder.isEmpty() ? info.absolutePath() : workingFolder);
    return shellLauncher().openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? ShellOk : ShellNoAssociation;
}

// the program's file (a name without a folder looked up in PATH): ShellOk
// with its absolute path, else why not
int programFile(const QString& program, QString& path)
{
    path = localPath(program.trimmed());
    if (path.isEmpty())
        return ShellFileNotFound;
    if (!path.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(path);
        if (path.isEmpty())
            return ShellFileNotFound;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return missingCode(path);
    // A folder exists too, but cannot be started, and ends here.
    if (!info.isFile() || !info.isExecutable())
        return ShellAccessDenied;
    path = info.absoluteFilePath();
    return ShellOk;
}

} // namespace

ShellLauncher& shellLauncher()
{
    static DesktopLauncher desktop;
    return currentLauncher() ? *currentLauncher() : desktop;
}

void setShellLauncher(ShellLauncher* launcher)
{
    currentLauncher() = launcher;
}

int shellOpen(const QString& target, const QStringList& parameters, const QString& workingFolder)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return ShellFileNotFound;
    // a scheme of two or more letters ("C:\…" is a drive, not a scheme)
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(t);
    if (m.hasMatch()) {
        const QUrl url(t);
        // "file:" addresses join the route for plain paths, so a program behind one is started and
        // gets the parameters.
        if (url.isLocalFile())
            return openLocal(url.toLocalFile(), parameters, workingFolder);
        if (!url.isValid())
            return ShellFileNotFound;
        return shellLauncher().openUrl(url) ? ShellOk : ShellNoAssociation;
    }
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return shellLauncher().openUrl(QUrl(QStringLiteral("http://") + t)) ? ShellOk : ShellNoAssociation;
    return openLocal(t, parameters, workingFolder);
}

int startProgramWatched(const QString& program, const QStringList& arguments, int waitMs, int* exitCode)
{
    // Set first, so that the caller finds a defined value even when the program is not found.
    if (exitCode)
        *exitCode = -1;
    QString path;
    const int code = programFile(program, path);
    if (code != ShellOk)
        return code;
    return shellLauncher().startWatched(path, arguments, waitMs, exitCode) ? ShellOk : ShellAccessDenied;
}

int startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder, qint64* pid)
{
    QString path;
    const int code = programFile(program, path);
    if (code != ShellOk)
        return code;
    const QFileInfo info(path);
    QString folder;
    if (!workingFolder.isEmpty()) {
        folder = localPath(workingFolder);
        // Checked here so that a missing folder is told apart from a program that fails to start.
        if (!QFileInfo(folder).isDir())
            return ShellPathNotFound;
    }
    return shellLauncher().startDetached(info.absoluteFilePath(), arguments, folder, pid) ? ShellOk
                                                                                         : ShellAccessDenied;
}

} // namespace mv::win
