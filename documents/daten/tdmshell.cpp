/*
 * Serves the program with what a desktop shell knows about files: type icons, file details,
 * standard folders, opening, printing and deleting. The icon methods share two picture lists and a
 * table from extension to index, which fill up as new file types are met; the file list and the
 * file details draw on them. Opening works with ShellExecute-style result codes that are turned
 * into a message at the end. Creating the object also registers the PDF/A converter with the print
 * code, and destroying it takes the converter back.
 */
#include "documents/daten/tdmshell.h"

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTreeWidget>

#include <fcntl.h>
#include <unistd.h>

#include "core/services/dateihilfen.h"
#include "core/services/shellziel.h"
#include "documents/daten/pdfakonverter.h"
#include "documents/shell/dateiname.h"
#include "output/print/druckkanaele.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

// Points to the object created last; the constructor sets it and the destructor clears it.
Tdm_Shell* dm_Shell = nullptr;

namespace {

// A function-local static is built on first use, so the viewer can be set regardless of the order
// in which static objects are initialised.
std::function<bool(const QString&)>& pdfAnzeige()
{
    static std::function<bool(const QString&)> anzeige;
    return anzeige;
}

// Gives the table key of a file type: last dot included, upper case, so a.pdf and B.Pdf both lead
// to .PDF and share one icon. A name without a dot gives an empty text, which is the key of the
// folder icon.
QString extensionVon(const QString& Datei)
{
    const QString name = QFileInfo(Datei.trimmed()).fileName();
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0)
        return QString();
    return name.mid(punkt).trimmed().toUpper();
}

} // namespace

Tdm_Shell::Tdm_Shell(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dm_Shell"));
    dm_Shell = this;
    // index 0 of both lists: the icon of a file of an unknown type
    iconHinzufuegen(QFileIconProvider().icon(QAbstractFileIconProvider::File));
    QString dokumente = _Get_Spezial_Ordner(0, CSIDL_MYDOCUMENTS);
    if (dokumente.trimmed().isEmpty())
        dokumente = _Get_Spezial_Ordner(0, CSIDL_COMMON_DOCUMENTS);
    if (!dokumente.trimmed().isEmpty()) {
        const QString temp = QDir(dokumente).filePath(QStringLiteral("MV_DMS_TMP_FOLDER"));
        QDir().mkpath(temp);
        // The result of mkpath is not looked at; this test decides instead. If the path is not a
        // folder, m_temp keeps its initial value and no folder icon is loaded.
        if (QFileInfo(temp).isDir()) {
            m_temp = temp;
            _Ordner_Icon_Laden(temp);
        }
    }
    // the print dialog makes its PDF files PDF/A through the converter library
    _PDFA_Programm_Merken(this, QStringLiteral("Moltrevo"));
    Druck_PdfAKonverter_Setzen([](const QString& Datei, QString& Fehler) {
        return _Convert_To_PDFA_1_4(Datei, Fehler);
    });
}

Tdm_Shell::~Tdm_Shell()
{
    // Unregistered first, so that the print code no longer calls the converter. dm_Shell is
    // cleared only if it still points here, which leaves a newer object in its place.
    Druck_PdfAKonverter_Setzen(nullptr);
    if (dm_Shell == this)
        dm_Shell = nullptr;
}

// Both lists must grow together: the one index returned is used for the small and the large
// picture alike.
int Tdm_Shell::iconHinzufuegen(const QIcon& icon)
{
    m_il16.append(icon);
    m_il32.append(icon);
    return int(m_il16.size()) - 1;
}

// Compares exactly, so the key has to come in the upper-case form of extensionVon, or empty for
// the folder row.
int Tdm_Shell::zeileVon(const QString& extension) const
{
    for (int i = 0; i < kbmMemTbl_FileExt.size(); ++i)
        if (kbmMemTbl_FileExt[i].Extension == extension)
            return i;
    return -1;
}

// The disk is consulted only for a type not yet in the table. With two pictures loaded, a first
// a.pdf adds the third and gets index 2, and a later b.pdf gets 2 as well, even if it does not
// exist. Index 0, the unknown type, answers for an empty name, no extension, a missing file of a
// new type or a Size other than 0 and 1.
int Tdm_Shell::_Get_Icon_Index(const QString& FileName, int Size)
{
    if (FileName.trimmed().isEmpty())
        return 0;
    const QString ext = extensionVon(FileName);
    if (ext.isEmpty())
        return 0;
    int z = zeileVon(ext);
    if (z < 0) {
        // the first file met decides its type's picture
        const QFileInfo info(mv::win::localPath(FileName.trimmed()));
        if (!info.exists())
            return 0;
        const int i = iconHinzufuegen(QFileIconProvider().icon(info));
        kbmMemTbl_FileExt.append({ext, i, i});
        z = int(kbmMemTbl_FileExt.size()) - 1;
    }
    if (Size == 0)
        return kbmMemTbl_FileExt[z].Index16;
    if (Size == 1)
        return kbmMemTbl_FileExt[z].Index32;
    return 0;
}

bool Tdm_Shell::_Ordner_Icon_Laden(const QString& Path)
{
    const QFileInfo info(mv::win::localPath(Path));
    if (!info.exists())
        return false;
    const int i = iconHinzufuegen(QFileIconProvider().icon(info));
    const int z = zeileVon(QString());
    // The folder row is replaced, not doubled. The former picture stays in the lists, since
    // removing it would shift the indices already given out.
    if (z >= 0)
        kbmMemTbl_FileExt[z] = {QString(), i, i};
    else
        kbmMemTbl_FileExt.append({QString(), i, i});
    return true;
}

bool Tdm_Shell::_Get_File_Info(const QString& FileName, TShell_FileInfo& Info)
{
    // Reset first, so that a missing file does not leave the details of an earlier one in the
    // caller's record.
    Info = TShell_FileInfo();
    const QFileInfo f(mv::win::localPath(FileName));
    if (!f.exists())
        return false;
    Info.Found = true;
    Info.Name.LongName = f.fileName();
    Info.Name.ShortName = f.fileName();
    Info.Name.DisplayName = f.fileName();
    const int punkt = f.fileName().lastIndexOf(QLatin1Char('.'));
    Info.Name.Extension = punkt >= 0 ? f.fileName().mid(punkt) : QString();
    Info.Name.Path = QDir::toNativeSeparators(f.absolutePath());
    Info.Name.TypeName = f.isDir() ? QStringLiteral("Dateiordner")
                                   : QMimeDatabase().mimeTypeForFile(f).comment().left(80);
    // Can add a picture to the lists when the file is the first of its type; folders get 0.
    Info.SysIconIndex = f.isDir() ? 0 : _Get_Icon_Index(f.absoluteFilePath(), 0);
    Info.LinkKind = Info.Name.Extension.compare(QLatin1String(".LNK"), Qt::CaseInsensitive) == 0 ? 1 : -1;
    Info.Size = f.isDir() ? 0 : f.size();
    // Some file systems record no creation time; the time of the last metadata change then stands
    // in for it.
    Info.Created = f.birthTime().isValid() ? f.birthTime().toLocalTime() : f.metadataChangeTime().toLocalTime();
    Info.LastWrite = f.lastModified().toLocalTime();
    Info.LastAccess = f.lastRead().toLocalTime();
    return true;
}

QDateTime Tdm_Shell::_FileTime_To_DateTime(qint64 FileTime)
{
    // 100 ns steps since 1601-01-01 UTC; 11644473600 s lie between 1601 and 1970
    const qint64 ms = FileTime / 10000 - Q_INT64_C(11644473600000);
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toLocalTime();
}

QString Tdm_Shell::_Shell_Fehlertext(int Code)
{
    // As with ShellExecute, values above 32 mean success; _Datei_Ausfuehren recognises success by
    // this empty text.
    if (Code > 32)
        return QString();
    switch (Code) {
    case 2:
        return QStringLiteral("Datei nicht gefunden. (ERROR_FILE_NOT_FOUND)");
    case 3:
        return QStringLiteral("Datei nicht gefunden. (ERROR_PATH_NOT_FOUND)");
    case 5:
        return QStringLiteral("Das Betriebssystem verweigert den Zugriff auf die Datei. (SE_ERR_ACCESSDENIED)");
    case 8:
        return QStringLiteral("Zu wenig Arbeitsspeicher. (SE_ERR_OOM)");
    case 11:
        return QStringLiteral("Die ausführbare Datei ist fehlerhaft. (ERROR_BAD_FORMAT)");
    case 26:
        return QStringLiteral("Sharing-Fehler aufgetreten. (SE_ERR_SHARE)");
    case 27:
        return QStringLiteral("Dokumentenverbindung ungültig. (SE_ERR_ASSOCINCOMPLETE)");
    case 31:
        return QStringLiteral("Verknüpfung zur ausführbaren Anwendung ist ungültig. (SE_ERR_NOASSOC)");
    case 32:
        return QStringLiteral("DLL nicht gefunden. (SE_ERR_DLLNOTFOUND)");
    default:
        return QStringLiteral("Allgemeiner Fehler aufgetreten: Fehlercode: (") + QString::number(Code)
            + QLatin1Char(')');
    }
}

QString Tdm_Shell::_Shell_Meldungstext(const QString& Fehler, const QString& Datei, const QString& Parameter,
                                       const QString& Verzeichnis, const QString& Verb)
{
    return Fehler + QStringLiteral("\r\n\r\nDokument: ") + Datei + QStringLiteral("\r\nParameter: ") + Parameter
        + QStringLiteral("\r\nVerzeichnis: ") + Verzeichnis + QStringLiteral("\r\nOperation: ") + Verb;
}

// Operation 0 does nothing and succeeds, 2 prints, 3 shows the folder, and any other value opens
// the file. Each branch only sets the code; the message is built in one place at the end. Showing
// a folder is the one branch that runs without the check by _Shell_Ziel_Erlaubt, since it passes
// on a folder, not the file itself.
TErgebnis<> Tdm_Shell::_Datei_Ausfuehren(int Operation, const QString& FileName, const QString& Parameters,
                                         const QString& Directory, int ShowCmd)
{
    Q_UNUSED(ShowCmd);
    if (Operation == 0)
        return {};
    const QString verb = Operation == 2 ? QStringLiteral("print")
                         : Operation == 3 ? QStringLiteral("explore")
                                          : QStringLiteral("open");
    const QString datei = mv::win::localPath(FileName);
    int code = mv::win::ShellOk;
    QString grund;
    if (verb == QLatin1String("explore")) {
        // the folder itself, or the folder the file lies in
        const QFileInfo info(datei);
        const QString ordner = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        code = QFileInfo(ordner).isDir() ? _Shell_Dokument_Oeffnen(ordner) : int(mv::win::ShellPathNotFound);
    } else if (!_Shell_Ziel_Erlaubt(datei, &grund)) {
        // programs and scripts are never started from here
        code = Shell_Ziel_Verweigert;
    } else if (verb == QLatin1String("print")) {
        // A missing file is reported more precisely: if its folder exists, the file was not found,
        // otherwise the path.
        if (!QFileInfo::exists(datei))
            code = QFileInfo(QFileInfo(datei).absolutePath()).isDir() ? int(mv::win::ShellFileNotFound)
                                                                      : int(mv::win::ShellPathNotFound);
        else
            code = mv::win::startProgram(QStringLiteral("lp"), {QStringLiteral("--"), datei}, Directory);
    } else {
        code = _Shell_Dokument_Oeffnen(datei);
        // a PDF without a program of the desktop is shown in the program's own viewer
        if (code == mv::win::ShellNoAssociation && datei.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
            && pdfAnzeige() && pdfAnzeige()(datei))
            code = mv::win::ShellOk;
    }
    // The message shows the path as the caller gave it, not the converted local one.
    const QString fehler = _Shell_Fehlertext(code);
    if (!fehler.isEmpty())
        return TErgebnis<>::Fehler(_Shell_Meldungstext(fehler, FileName, Parameters, Directory, verb));
    return {};
}

// An empty function switches the built-in viewer off, because the viewer is tested before it is
// called.
void Tdm_Shell::_PDF_Anzeige_Setzen(std::function<bool(const QString& Datei)> Anzeige)
{
    pdfAnzeige() = std::move(Anzeige);
}

bool Tdm_Shell::_Datei_Loeschen(const QString& Path)
{
    const QString pfad = mv::win::localPath(Path);
    const QFileInfo info(pfad);
    // exists() follows a link, so a link whose target is gone looks missing; the second test lets
    // it be deleted all the same.
    if (!info.exists() && !info.isSymLink())
        return false;
    // A link to a folder is left to QFile::remove, which takes away the link alone. Without the
    // link test the contents of the folder it points to would be deleted. A real folder goes with
    // everything in it.
    if (info.isDir() && !info.isSymLink())
        return QDir(pfad).removeRecursively();
    return QFile::remove(pfad);
}

bool Tdm_Shell::_Datei_In_Benutzung(const QString& FileName)
{
    const QString pfad = mv::win::localPath(FileName);
    // Opened for writing without creating or truncating, so the contents stay untouched. Whatever
    // cannot be opened this way counts as in use, including a missing or write-protected file.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    // another program holding it open with a lock
    return _Datei_Ist_Gesperrt(pfad);
}

// Whole-number division, so the size is rounded down: 1536 gives 1 KB. The step to the next unit
// needs more than 1024, so exactly one megabyte shows as 1024 KB, while 5242880 becomes 5120 and
// then 5 MB. The limit on e keeps the index within the four units, and larger sizes stay in TB.
QString Tdm_Shell::_Dateigroesse_Text(qint64 Size)
{
    if (Size < 1024)
        return QString::number(Size) + QStringLiteral(" Bytes");
    static const char* const einheiten[] = {" KB", " MB", " GB", " TB"};
    qint64 wert = Size / 1024;
    int e = 0;
    while (wert > 1024 && e < 3) {
        wert /= 1024;
        ++e;
    }
    return QString::number(wert) + QLatin1String(einheiten[e]);
}

// Clears the list and fills it with the files of the folder, sorted by name without regard to
// case; subfolders are not shown. A blank folder name just empties the list.
void Tdm_Shell::_Dateien_Anzeigen(const QString& Folder, QTreeWidget* ListView)
{
    if (!ListView)
        return;
    ListView->setUpdatesEnabled(false);
    ListView->clear();
    if (!Folder.trimmed().isEmpty()) {
        const QDir dir(mv::win::localPath(Folder));
        const QFileInfoList dateien = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& f : dateien) {
            TShell_FileInfo info;
            // A file can vanish between the listing and this call; it is then skipped.
            if (!_Get_File_Info(f.absoluteFilePath(), info))
                continue;
            // Created with the list as parent, the item is appended to it at once and owned by it.
            auto* item = new QTreeWidgetItem(ListView);
            item->setText(0, info.Name.DisplayName);
            item->setText(1, _Dateigroesse_Text(info.Size));
            item->setText(2, info.Name.TypeName);
            item->setText(3, info.LastWrite.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
            item->setText(4, info.Name.Path + QDir::separator() + info.Name.LongName);
            const int bild = _Get_Icon_Index(f.absoluteFilePath(), 0);
            if (bild >= 0 && bild < m_il16.size())
                item->setIcon(0, m_il16[bild]);
            // The picture index is kept with the item even when no icon could be set.
            item->setData(0, Qt::UserRole, bild);
        }
    }
    // Has to be reached on each way out after updates were turned off, or the list would stop
    // repainting; a return added in between must turn them on again.
    ListView->setUpdatesEnabled(true);
}

bool Tdm_Shell::_Ordner_Ist_Leer(const QString& Folder)
{
    // a folder that does not exist counts as not empty
    return _Verzeichnis_Ist_Leer(Folder);
}

// An empty text means that the folder has no counterpart here, so callers have to test for it
// before building a path.
QString Tdm_Shell::_Get_Spezial_Ordner(int Handle, int FolderId)
{
    Q_UNUSED(Handle);
    switch (FolderId) {
    case CSIDL_PERSONAL:
    case CSIDL_MYDOCUMENTS:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_DESKTOPDIRECTORY:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case CSIDL_LOCAL_APPDATA:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case CSIDL_APPDATA:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case CSIDL_COMMON_APPDATA: {
        const QStringList alle = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        // Qt lists the user's own writable folder first and the shared ones after it, so the last
        // entry is a shared one. With a single entry there is none, and the result is empty.
        return alle.size() > 1 ? alle.last() : QString();
    }
    default:
        return QString();
    }
}

// Changes the name in place, whereas _Dateiname_Bereinigt returns a new one; both use the same
// helper, as does the splitting of PDF files, so the rules for file names stay alike.
void Tdm_Shell::_Dateiname_Bereinigen(QString& Name, const QString& Replacement)
{
    Name = dateinameBereinigt(Name, Replacement);
}

QString Tdm_Shell::_Dateiname_Bereinigt(const QString& Name, const QString& Replacement)
{
    return dateinameBereinigt(Name, Replacement);
}
