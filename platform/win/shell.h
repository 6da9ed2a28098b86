#pragma once
// Opening files and addresses with the desktop's handler and starting
// programs, in place of the Windows shell. Results are numbered as the
// Windows shell numbers them (above 32 is success), so that callers can
// keep their German error texts per code.
//
// Everything goes through one ShellLauncher; tests install one that records
// the calls, so that no handler or program is started.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace mv::win {

enum ShellCode : int {
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,   // not a program, or it could not be started
    ShellNoAssociation = 31, // the desktop has no handler / refused it
    ShellOk = 42,
};

class ShellLauncher {
public:
    virtual ~ShellLauncher() = default;
    // hands the address to the desktop's handler
    virtual bool openUrl(const QUrl& url) = 0;
    // starts the program without a shell and without waiting for it
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder, qint64* pid) = 0;
    // starts the program and watches it for up to `waitMs` (events run
    // meanwhile): true when it still runs then or ended with exit code 0;
    // false when it could not start or ended with another code (in
    // *exitCode, -1 when it did not start). By default it is started
    // detached and not watched.
    virtual bool startWatched(const QString& program, const QStringList& arguments, int waitMs, int* exitCode)
    {
        Q_UNUSED(waitMs);
        if (exitCode)
            *exitCode = 0;
        return startDetached(program, arguments, QString(), nullptr);
    }
};

// The launcher in use: the desktop's (QDesktopServices, QProcess) unless
// one was set. nullptr restores the desktop's; the caller keeps ownership.
ShellLauncher& shellLauncher();
void setShellLauncher(ShellLauncher* launcher);

// Opens a file, folder or address as a double click does:
// - an address with a scheme ("http://…", "mailto:…") or beginning with
//   "www." goes to the desktop's handler; "file:" addresses are files;
// - a file path ("\" or "/", any case) that does not exist gives
//   ShellFileNotFound, or ShellPathNotFound when its folder is missing;
// - a program file (executable, and a binary or a "#!" script) is started
//   with the parameters, in the working folder (default: its own folder);
// - any other file or folder goes to the desktop's handler.
int shellOpen(const QString& target, const QStringList& parameters = {}, const QString& workingFolder = {});

// Starts a program directly (no shell; each argument passed as it is).
// A name without a folder is looked up in PATH. An empty working folder is
// the current one. Codes as shellOpen; the process id when asked for.
int startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {},
                 qint64* pid = nullptr);

// Starts a program found as startProgram finds it and watches it for up to
// `waitMs` (a program that hands its work to another and ends at once, such
// as xdg-email): ShellOk when it still runs then or ended with exit code 0;
// ShellAccessDenied when it ended with another code (*exitCode holds it)
// or could not start; ShellFileNotFound when there is no such program.
int startProgramWatched(const QString& program, const QStringList& arguments, int waitMs, int* exitCode = nullptr);

} // namespace mv::win
