/*
 * Small free functions for choosing, listing, testing and creating files and folders, for filing a
 * document into an inbox and for finding this computer's IPv4 address. A caller's path goes
 * through mv::win::localPath before the file system sees it, while listed names keep the caller's
 * own spelling of the folder. The functions share no state except the replaceable driver of the
 * folder dialog. Failures come back as false, an unchanged list or an empty string; filing into
 * the inbox instead answers with a text the user can read.
 */
#include "core/services/dateihilfen.h"

#include "core/services/archiveingang.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>

#include <fcntl.h>
#include <unistd.h>

#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

namespace {

// Returns a reference to a static created at the first call, so the setter and the dialog work on
// the same object; an empty function means the real dialog runs.
std::function<bool(QFileDialog&)>& ordnerTreiber()
{
    static std::function<bool(QFileDialog&)> t;
    return t;
}

QString mitTrenner(const QString& pfad)
{
    // An empty path stays empty, because adding a slash would turn it into the root folder. Either
    // kind of separator counts as already closed: "/a" becomes "/a/", "C:\a\" stays.
    if (pfad.isEmpty() || pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\')))
        return pfad;
    return pfad + QLatin1Char('/');
}

// another process holds a record lock on the file (fcntl or flock style)
bool gesperrtDurchSperre(const QString& pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The braces matter: F_OFD_GETLK demands l_pid 0 and fails otherwise. Asking for a write lock
    // from 0 with length 0 covers the whole file and conflicts with read locks as well as write
    // locks.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    bool gesperrt = false;
    // This call sets no lock; it overwrites fl with a conflicting one, or sets l_type to F_UNLCK
    // when there is none.
    if (::fcntl(fd, F_OFD_GETLK, &fl) == 0)
        gesperrt = fl.l_type != F_UNLCK;
    ::close(fd);
    return gesperrt;
}

} // namespace

bool _Verzeichnis_Auswaehlen(const QString& Titel, const QString& Wurzel, QString& Verzeichnis, bool EditFeld,
                             bool MitDateien, bool NeuerOrdner)
{
    Q_UNUSED(EditFeld);  // the dialog always has its name field
    // A start folder that no longer exists is cleared in the caller's variable too, so it is empty
    // even after a cancel.
    if (!Verzeichnis.isEmpty() && !QFileInfo(mv::win::localPath(Verzeichnis)).isDir())
        Verzeichnis.clear();
    const QString start = Verzeichnis;
    QWidget* besitzer = mv::vcl::Screen::instance().mainForm();
    if (!besitzer)
        besitzer = QApplication::activeWindow();
    QFileDialog dlg(besitzer, Titel);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, !MitDateien);
    dlg.setOption(QFileDialog::ReadOnly, !NeuerOrdner);
    if (!start.isEmpty())
        dlg.setDirectory(mv::win::localPath(start));
    else if (!Wurzel.trimmed().isEmpty())
        dlg.setDirectory(mv::win::localPath(Wurzel.trimmed()));
    // The root is offered in the sidebar and does not confine the user to it.
    if (!Wurzel.trimmed().isEmpty())
        dlg.setSidebarUrls({QUrl::fromLocalFile(mv::win::localPath(Wurzel.trimmed()))});
    dlg.setWindowModality(Qt::ApplicationModal);
    const bool ok = ordnerTreiber() ? ordnerTreiber()(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    const QStringList gewaehlt = dlg.selectedFiles();
    if (gewaehlt.isEmpty() || gewaehlt.first().isEmpty())
        return false;
    Verzeichnis = gewaehlt.first();
    return true;
}

void _Verzeichnis_Dialog_Treiber_Setzen(std::function<bool(QFileDialog&)> Treiber)
{
    ordnerTreiber() = std::move(Treiber);
}

void _Dateien_Auflisten(const QString& Verzeichnis, QStringList& Liste, const QStringList& Muster)
{
    QStringList muster;
    for (const QString& m : Muster) {
        if (!m.trimmed().isEmpty())
            muster << m.trimmed();
    }
    if (muster.isEmpty())
        muster << QStringLiteral("*.*");
    const QDir dir(mv::win::localPath(Verzeichnis));
    if (!dir.exists())
        return;
    // Hits are appended and sorted by name within each pattern. A file matching two patterns
    // appears twice: "r*" and "*.pdf" both add "rechnung.pdf".
    const QString vorne = mitTrenner(Verzeichnis);
    for (const QString& m : muster) {
        // "*.*" names every file, also one without an extension
        const QString filter = m == QLatin1String("*.*") ? QStringLiteral("*") : m;
        const QStringList namen =
            dir.entryList({filter}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QString& n : namen)
            Liste << vorne + n;
    }
}

bool _Datei_Anlegen_Loeschen(const QString& Datei, int Modus)
{
    const QString pfad = mv::win::localPath(Datei);
    const QFileInfo info(pfad);
    switch (Modus) {
    case 0: {
        if (info.exists() || !info.absoluteDir().exists())
            return false;
        QFile f(pfad);
        // NewOnly makes the open fail if the file has appeared since the check above, so existing
        // content is never truncated.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        f.close();
        return true;
    }
    case 1:
        if (!info.exists())
            return false;
        return QFile::remove(pfad);
    default:
        return false;
    }
}

bool _Datei_Ist_Gesperrt(const QString& Datei)
{
    const QString pfad = mv::win::localPath(Datei);
    const QFileInfo info(pfad);
    if (!info.exists() || !info.isFile())
        return false;
    QFile f(pfad);
    // ReadWrite leaves the content untouched. A file this user may not write therefore counts as
    // locked too.
    if (!f.open(QIODevice::ReadWrite))
        return true;
    f.close();
    if (gesperrtDurchSperre(pfad))
        return true;
    // the office suites mark an open document with a lock file beside it
    const QString sperrdatei = info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
    // For "/d/Brief.odt" this looks for "/d/.~lock.Brief.odt#"; its existence alone decides.
    return QFileInfo::exists(sperrdatei);
}

bool _Verzeichnis_Ist_Leer(const QString& Verzeichnis)
{
    const QDir dir(mv::win::localPath(Verzeichnis));
    // The blank test is needed because QDir takes an empty path as the working directory. A
    // missing folder does not count as empty.
    if (Verzeichnis.trimmed().isEmpty() || !dir.exists())
        return false;
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

TErgebnis<> _Dokument_In_DMS_Eingang_Ablegen(const QString& IniDatei, const QString& Dokument, const QString& Index)
{
    const mv::win::IniFile ini(IniDatei);
    const QString eingang = ini.readString(QStringLiteral("DMS_DOKUMENTENEINGANG"), QStringLiteral("DIR_USER"),
                                           QString())
                                .trimmed();
    if (eingang.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es konnte kein gültiger Pfad für den DMS-Dokumenteneingang "
                                                     "ermittelt werden.\r\nBitte lassen Sie die Einstellungen prüfen."));
    const QString ordner = mitTrenner(mv::win::localPath(eingang));
    const QFileInfo dok(mv::win::localPath(Dokument));
    const QString ziel = ordner + dok.fileName();

    // the marker stays: whoever sends the document removes it (the mail dispatch)
    archiveingang::markerAnlegen(archiveingang::markerDatei(ziel));
    const QString indexDatei = archiveingang::indexDatei(ziel);
    archiveingang::indexSchreiben(indexDatei, Index);
    // Problems are collected rather than returned at once, so a missing index does not keep the
    // document from being copied. Index and document are judged by whether the file exists
    // afterwards.
    QStringList probleme;
    if (!QFileInfo::exists(indexDatei))
        probleme << QStringLiteral("Problem beim Erzeugen der DMS-Indexdatei im Dokumenteneingang.");

    // A document that already lies in the inbox is not copied onto itself.
    if (QFileInfo(ziel).absoluteFilePath() != dok.absoluteFilePath())
        archiveingang::kopieren(dok.absoluteFilePath(), ziel, 1, 0);
    if (!QFileInfo::exists(ziel))
        probleme << QStringLiteral("Problem beim Ablegen des Dokumentes im Dokumenteneingang.");
    if (!probleme.isEmpty())
        return TErgebnis<>::Abgelehnt(probleme.join(QStringLiteral("\r\n")));
    return {};
}

void _Get_IP_Adresse(QString& Adresse)
{
    Adresse.clear();
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() != QHostInfo::NoError)
        return;
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            Adresse = a.toString();
    }
}
