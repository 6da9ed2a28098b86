#include "platform/win/shell.h"

#include "platform/win/files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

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
};

ShellLauncher*& currentLauncher()
{
    static ShellLauncher* launcher = nullptr;
    return launcher;
}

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
    if (isProgramFile(info))
        return startProgram(info.absoluteFilePath(), parameters,
                            workingFolder.isEmpty() ? info.absolutePath() : workingFolder);
    return shellLauncher().openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? ShellOk : ShellNoAssociation;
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

int startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder, qint64* pid)
{
    QString path = localPath(program.trimmed());
    if (path.isEmpty())
        return ShellFileNotFound;
    if (!path.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(path);
        if (found.isEmpty())
            return ShellFileNotFound;
        path = found;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return missingCode(path);
    if (!info.isFile() || !info.isExecutable())
        return ShellAccessDenied;
    QString folder;
    if (!workingFolder.isEmpty()) {
        folder = localPath(workingFolder);
        if (!QFileInfo(folder).isDir())
            return ShellPathNotFound;
    }
    return shellLauncher().startDetached(info.absoluteFilePath(), arguments, folder, pid) ? ShellOk
                                                                                         : ShellAccessDenied;
}

} // namespace mv::win
