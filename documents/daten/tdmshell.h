#pragma once
// The shell services of the document archive and of every window that
// lists, opens or prints files (module Tdm_Shell, made first of all modules):
// a cache of file-type icons, the information of one file, starting a file
// with a verb (open, print, explore) with German error texts, silent
// deletion, the in-use test, the size text, a folder's files in a list, the
// special folders and the cleaning of a file name. Made, it creates the
// archive's local temporary folder "MV_DMS_TMP_FOLDER" and installs the
// PDF/A converter as the print dialog's.
//
// On this system the desktop stands in for the Windows shell: files open
// with the desktop's handler (only targets _Shell_Ziel_Erlaubt allows,
// never a program), print through CUPS ("lp"), special folders come from
// QStandardPaths.
#include <functional>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

class QTreeWidget;

// the names of one file
struct TShell_FileName {
    QString DisplayName;
    QString ShortName;
    QString Extension;   // with its dot, as written
    QString LongName;    // the file name without folder
    QString Path;        // the folder, without a trailing delimiter
    QString TypeName;    // at most 80 characters
};

// the information of one file
struct TShell_FileInfo {
    bool Found = false;
    TShell_FileName Name;
    int SysIconIndex = 0;
    int LinkKind = -1;   // 1 for a ".LNK" file
    qint64 Size = 0;
    QDateTime Created, LastWrite, LastAccess;
};

// special folders by their shell numbers (the ones the program asks for)
enum : int {
    CSIDL_PERSONAL = 0x0005,
    CSIDL_MYDOCUMENTS = 0x000C,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_COMMON_DOCUMENTS = 0x002E,
    CSIDL_APPDATA = 0x001A,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
};

class Tdm_Shell : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Tdm_Shell(QObject* owner = nullptr);
    ~Tdm_Shell() override;

    // the icon index of a file's type in the 16 (Size 0) or 32 (Size 1)
    // pixel list; 0 (the generic icon) for a blank name, a name without
    // extension, or an uncached extension whose file is missing
    Q_INVOKABLE int _Get_Icon_Index(const QString& FileName, int Size);
    // adds the icon of an existing folder as the folder row (empty extension)
    bool _Ordner_Icon_Laden(const QString& Path);
    // false (Found false) when no such file exists
    bool _Get_File_Info(const QString& FileName, TShell_FileInfo& Info);
    // a Windows file time (100 ns steps since 1601-01-01 UTC) as local time
    static QDateTime _FileTime_To_DateTime(qint64 FileTime);
    // Operation 0 nothing, 1 open, 2 print, 3 explore (the folder); any
    // other value opens. A failed start answers Fehler with the error box's
    // text (_Shell_Meldungstext); the window shows it.
    Q_INVOKABLE TErgebnis<> _Datei_Ausfuehren(int Operation, const QString& FileName, const QString& Parameters,
                                              const QString& Directory, int ShowCmd);
    // deletes a file or a folder with its contents, without asking
    Q_INVOKABLE bool _Datei_Loeschen(const QString& Path);
    // the file cannot be opened for writing (locked, read-only, missing)
    Q_INVOKABLE bool _Datei_In_Benutzung(const QString& FileName);
    // "1023 Bytes", "1 KB", "1024 KB", "1 MB" … up to " TB"
    Q_INVOKABLE static QString _Dateigroesse_Text(qint64 Size);
    // the items of the list (columns: name, size, type, changed, full path)
    // become the plain files of the folder
    void _Dateien_Anzeigen(const QString& Folder, QTreeWidget* ListView);
    // the folder exists and holds nothing; a missing folder is not empty
    Q_INVOKABLE static bool _Ordner_Ist_Leer(const QString& Folder);
    // the path of a special folder (CSIDL number), empty when unknown
    Q_INVOKABLE static QString _Get_Spezial_Ordner(int Handle, int FolderId);
    // replaces each of " * / : < > ? \ | in the name by the replacement
    static void _Dateiname_Bereinigen(QString& Name, const QString& Replacement);
    Q_INVOKABLE static QString _Dateiname_Bereinigt(const QString& Name, const QString& Replacement);

    // the German text of a shell result (32 and below); empty for success
    static QString _Shell_Fehlertext(int Code);
    // the error box's text of a failed start
    static QString _Shell_Meldungstext(const QString& Fehler, const QString& Datei, const QString& Parameter,
                                       const QString& Verzeichnis, const QString& Verb);
    // where a PDF goes that the desktop has no program for (the program's own
    // viewer, set when its window is registered); true when it is shown
    static void _PDF_Anzeige_Setzen(std::function<bool(const QString& Datei)> Anzeige);

    // the archive's local temporary folder (empty when it could not be made)
    QString TempOrdner() const { return m_temp; }
    const QList<QIcon>& IL_WinSys_16() const { return m_il16; }
    const QList<QIcon>& IL_WinSys_32() const { return m_il32; }

private:
    struct Zeile {
        QString Extension;
        int Index16 = 0;
        int Index32 = 0;
    };
    int zeileVon(const QString& extension) const;
    int iconHinzufuegen(const QIcon& icon);

    QList<Zeile> kbmMemTbl_FileExt;
    QList<QIcon> m_il16, m_il32;
    QString m_temp;
};

// the program-wide instance (nullptr before it is made)
extern Tdm_Shell* dm_Shell;
