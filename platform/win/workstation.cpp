/*
 * Reads the host, the account and the clipboard through Qt and the passwd database; where there is
 * nothing to tell, the functions return an empty string.
 */
#include "platform/win/workstation.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace mv::win {

namespace {

QClipboard* clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

QString computerName()
{
    const QString host = QSysInfo::machineHostName();
    // "pc7.firma.local" gives "pc7"; a dot at place 0 leaves the name whole.
    const qsizetype dot = host.indexOf(QLatin1Char('.'));
    return dot > 0 ? host.left(dot) : host;
}

QString userName()
{
    // The effective user id counts; without a passwd entry, USER decides.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString clipboardText()
{
    QClipboard* c = clipboard();
    return c ? c->text() : QString();
}

void setClipboardText(const QString& text)
{
    if (QClipboard* c = clipboard())
        c->setText(text);
}

} // namespace mv::win
