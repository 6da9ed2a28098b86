/*
 * Decides whether a target may be handed to the shell, and opens it if so. A target is first
 * sorted by its form: an address with a scheme is judged by a list of permitted schemes, while
 * file addresses and plain paths go through the program test. That test looks at the extension
 * first and then at the first bytes of the file. Opening repeats the check itself, so its callers
 * need not ask beforehand.
 */
#include "core/services/shellziel.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace {

// programs, scripts, installers, shortcuts and launchers of Windows and of
// the Linux desktops: opening one of these would run code
const QSet<QString>& programmEndungen()
{
    // Entries are in lower case and without the dot, because the lookup uses the lower-cased
    // suffix.
    static const QSet<QString> s = {
        QStringLiteral("exe"),  QStringLiteral("com"),   QStringLiteral("bat"),      QStringLiteral("cmd"),
        QStringLiteral("scr"),  QStringLiteral("pif"),   QStringLiteral("msi"),      QStringLiteral("msp"),
        QStringLiteral("vbs"),  QStringLiteral("vbe"),   QStringLiteral("js"),       QStringLiteral("jse"),
        QStringLiteral("wsf"),  QStringLiteral("wsh"),   QStringLiteral("ps1"),      QStringLiteral("psm1"),
        QStringLiteral("lnk"),  QStringLiteral("url"),   QStringLiteral("hta"),      QStringLiteral("cpl"),
        QStringLiteral("reg"),  QStringLiteral("inf"),   QStringLiteral("jar"),      QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("csh"),   QStringLiteral("zsh"),      QStringLiteral("ksh"),
        QStringLiteral("run"),  QStringLiteral("bin"),   QStringLiteral("appimage"), QStringLiteral("desktop"),
        QStringLiteral("py"),   QStringLiteral("pyw"),   QStringLiteral("pl"),       QStringLiteral("rb"),
        QStringLiteral("command"), QStringLiteral("deb"), QStringLiteral("rpm"),     QStringLiteral("so"),
    };
    return s;
}

const QSet<QString>& erlaubteSchemata()
{
    static const QSet<QString> s = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                    QStringLiteral("mailto")};
    return s;
}

QString verweigert(const QString& ziel)
{
    return QStringLiteral("Die Datei \"") + ziel
           + QStringLiteral("\" ist ein Programm oder Skript und wird aus Verknüpfungen nicht gestartet.");
}

// pfad is the path that is tested, anzeige the text the user knows; for a file address the two
// differ.
bool lokaleDateiErlaubt(const QString& pfad, const QString& anzeige, QString* grund)
{
    if (_Ist_Programmdatei(pfad)) {
        if (grund)
            *grund = verweigert(anzeige);
        return false;
    }
    return true;
}

} // namespace

// The extension decides even when the file does not exist. suffix() is the part after the last
// dot, so "rechnung.pdf.exe" counts as "exe".
bool _Ist_Programmdatei(const QString& Datei)
{
    const QFileInfo info(mv::win::localPath(Datei));
    if (programmEndungen().contains(info.suffix().toLower()))
        return true;
    // Folders and missing files have no content to look at and are no programs.
    if (!info.isFile())
        return false;
    QFile f(info.absoluteFilePath());
    // Without read access the first bytes are unknown, so the execute permission decides.
    if (!f.open(QIODevice::ReadOnly))
        return info.isExecutable();
    const QByteArray kopf = f.read(4);
    // The literal is split because "E" is a hex digit and would otherwise become part of the \x
    // escape.
    if (kopf == QByteArray("\x7f" "ELF", 4) || kopf.startsWith("#!") || kopf.startsWith("MZ"))
        return true;
    return false;
}

// Grund is written only on refusal and may be null.
bool _Shell_Ziel_Erlaubt(const QString& Ziel, QString* Grund)
{
    const QString t = Ziel.trimmed();
    if (t.isEmpty())
        return true;  // the shell reports it as not found
    // The scheme needs at least two characters, so the drive letter in "C:\Daten\a.pdf" is not
    // taken for one and the path goes to the file test at the end.
    static const QRegularExpression schema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = schema.match(t);
    if (m.hasMatch()) {
        const QString s = m.captured(1).toLower();
        if (s == QLatin1String("file")) {
            const QUrl url(t);
            return lokaleDateiErlaubt(url.toLocalFile(), t, Grund);
        }
        if (erlaubteSchemata().contains(s))
            return true;
        if (Grund)
            *Grund = QStringLiteral("Verknüpfungen der Art \"") + m.captured(1)
                     + QStringLiteral(":\" werden nicht geöffnet.");
        return false;
    }
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return true;
    return lokaleDateiErlaubt(t, t, Grund);
}

int _Shell_Dokument_Oeffnen(const QString& Ziel)
{
    // The refusal code 5 lies below 33, so a caller that tests for more than 32 sees a failure.
    if (!_Shell_Ziel_Erlaubt(Ziel))
        return Shell_Ziel_Verweigert;
    return mv::win::shellOpen(Ziel);
}
