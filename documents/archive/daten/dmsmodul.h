#pragma once
// The document archive module (TDM_DMS, program-wide instance DM_DMS): its
// settings from Haupt.ini, the connection to the archive's own database
// (made on demand, counted, so that routines calling each other share it),
// the document classes, the groups and registers of the main database, the
// documents of groups, their index data and files, the filing of documents
// through the inbox and the print dialog's archive channel, and the
// clipboard's reorganisation text.
//
// The archive database is reached with [DMS_DATENBANK] USER and its
// password from the file [DMS_DATENBANK] PASSWORT_DATEI (readable by its
// owner only) or else from the desktop's keyring (service "Moltrevo DMS",
// key "<USER>@<DB>"). The module is made when the main window is first
// shown; its constructor touches no database.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include <QPointer>

#include "core/data/ergebnis.h"
#include "output/print/druckkanaele.h"

namespace mv::db {
class Database;
class Query;
class Transaction;
}
class TDMSIndexDaten;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// one row of a result: its values by upper-case column name (the rows of
// one result share the names; a name given twice is its last column)
class TDMSZeile {
public:
    TDMSZeile() = default;
    TDMSZeile(std::shared_ptr<const QHash<QString, int>> Spalten, QVariantList Werte)
        : m_spalten(std::move(Spalten)), m_werte(std::move(Werte))
    {
    }
    // invalid when the row has no such column
    QVariant value(const QString& Spalte) const
    {
        if (!m_spalten)
            return QVariant();
        const auto it = m_spalten->constFind(Spalte);
        return it == m_spalten->cend() ? QVariant() : m_werte.value(*it);
    }

private:
    std::shared_ptr<const QHash<QString, int>> m_spalten;
    QVariantList m_werte;
};
using TDMSZeilen = QList<TDMSZeile>;

// a document class as the module keeps it
struct TDMSKlasse {
    int Nummer = 0;
    QString System_Typ, Name, Beschreibung, Ctrl_Duplikate_Delete;
    int Archivierungsdauer = 0;
    QString Revisionssicher, Dokument_Name_Maske;
    QString Extension_List;   // normalised, one ".EXT" per line
};

// the result of a check-out (only Success and Status are reset at each
// call; the rest keeps an earlier call's values until a check-out fills it)
struct TCheckOutData {
    bool Success = false;
    // 0 unknown, 1 refused, 2 the user's existing check-out, 3 another user
    // writes, 4 new read check-out, 5 new write check-out
    int Status = 0;
    QString KindText;
    int CheckOutNumber = 0;
    int DocumentNumber = 0;
    QString UserName, KindCode;
    QDateTime CheckOutTime, CheckInTime;
    QString Deleted, ArchiveSubDir, ArchiveName;
    int VersionCounter = 0;
    QString CheckOutFolder, CheckOutName, DocumentExtension;
    // the start of the copy with the verb (open, print, explore): its
    // answer, for the window to show; done when nothing was started
    TErgebnis<> Gestartet;
};

// one open check-out of the user (a row of the check-out list)
struct TCheckOutZeile {
    int INT_NUMMER = 0;
    int NUMMER = 0;
    int NUMMER_DOKUMENTE = 0;
    QString CHECKOUT_ART;
    QDateTime CHECKOUT_ZEITPUNKT, DOK_LAST_WRITE_TIME;
    QString DMS_DOK_SUB_DIR, DMS_DOKUMENT_NAME, CHECKOUT_DOKUMENT_DIR, CHECKOUT_DOKUMENT_NAME, DOK_EXTENSION;
    int DOK_VERSION_ZAEHLER = 0;
    bool DO_CHECKIN = false;
    QString VERSION_INFO, CHECKOUT_DOKUMENT_LOCAL_DIR;
    bool DO_VERWERFEN = false;
    // the check-out copy's full path
    QString kopie() const;
};

// A write check-out's index data, read for its check-in before anything is
// registered (_CheckIn_Vorbereiten), for the window's indexing dialog; the
// check-in files it only while the document's current version is still the
// one read here.
struct TCheckInVorlage {
    int CheckOutNr = 0;
    // the current version of the document's line when read (number, counter)
    int AktuelleNummer = 0;
    int AktuellerZaehler = 0;
    std::shared_ptr<TDMSIndexDaten> Daten;
};

// an open archive window as the refresh sees it: the groups it shows and
// the reload of one of them
class TDMSArchivBeobachter {
public:
    virtual ~TDMSArchivBeobachter() = default;
    virtual QStringList _Beobachtete_Gruppen() const = 0;
    virtual void _Gruppe_Nachladen(int Gruppe, const TDMSZeilen& Dokumente) = 0;
};

class TDM_DMS : public QObject, public TDruckArchivKanal {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_DMS(QObject* owner = nullptr);
    ~TDM_DMS() override;

    // --- settings and connection ------------------------------------------------------
    bool ArchiveConnected = false;
    QString DatabaseName, DatabaseUser, PasswordFile, ArchiveFolder, InboxFolder, MaintenanceState, CheckOutFolder,
        DrawingArchiveFolder, MarkerFolder;
    int RefreshInterval = 5000;
    QString DragDropFolder, PersonalExportFolder, LastExportFolder;
    int ActivePageIndex = 0;
    // the archiving dialog for loose files is open (its window keeps it)
    bool ArchiveDialogOpen = false;
    QStringList RecentFolders;

    // the Haupt.ini read (default: the program's)
    QString IniDatei;
    // the client's number in the change markers (drawn on first use)
    int ClientId();

    void _DMS_Einstellungen_Lesen();
    // On: one more user of the connection (opened by the first, after the
    // maintenance switch and the settings were read); Off: one user less
    // (closed by the last). Done when connected; under maintenance refused
    // with the maintenance note; an archive database that cannot be opened
    // is the error "Auf die DMS-Datenbank kann nicht zugegriffen werden:"
    // with the database's text; a later user of a connection that failed
    // is stopped (the first one was answered why). Off: done, or the error
    // of a transaction left open that could not be committed (rolled back;
    // the connection is closed either way).
    TErgebnis<> _Verbinden(bool On);
    // how many routines hold the connection now
    int Verbindungsnutzer() const { return m_nutzer; }
    mv::db::Database* IB_DMS_DB() const { return m_db.get(); }
    mv::db::Transaction* IBTrans_Temp() const { return m_trans; }
    mv::db::Transaction* IBTrans_Temp_MV() const { return m_transMv; }

    QString _Get_Scan_Ablage_Verzeichnis();
    // the installation's search and export program ([DMS_RECHERCHE]
    // PROGRAMM) started, for a program without the search window; refused
    // with the reason when it cannot be started
    TErgebnis<> _Recherche_Export_Starten();
    bool _OLE_DnD_Verzeichnis_Anlegen();
    QString _Get_DMS_Export_Verzeichnis();
    static bool _Verzeichnis_Sicherstellen(const QString& Ordner);
    QString _Get_Lokales_Datenverzeichnis(const QString& Name);
    void _Verzeichnis_Merken(const QString& Ordner);

    // --- classes ---------------------------------------------------------------------------
    TErgebnis<> _Lese_Dokumentenklassen();
    const QList<TDMSKlasse>& MemTbl_Dok_Klassen() const { return m_klassen; }
    static QString _Extension_Liste_Normieren(const QString& Text);
    // the name of the document class; a connection that failed stops (it
    // told why), a failed read is the error "Die DMS-Dokumentenklasse
    // konnten nicht ermittelt werden:" with the database's text (shown
    // under the label "_Get_Dok_Klasse_Name()")
    TErgebnis<QString> _Get_Dok_Klasse_Name(int KlassenNr);
    // true when the abbreviation names a class with a file name default
    TErgebnis<bool> _Get_Dok_Klasse_Nr_DateiNameVorgabe(const QString& Kuerzel, int& KlassenNr, QString& DateiNameVorgabe);
    // The classes read afresh as "name TAB number" lines; Index: the
    // position of "ALLGEMEIN". The class lookups below read them the same
    // way. When they cannot be read, the answer of _Lese_Dokumentenklassen
    // (no list of an earlier read is used instead).
    TErgebnis<QString> _Get_MapList_DokKlasse_Nummer(int& Index, bool MitLeer);
    TErgebnis<QStringList> _Get_MapList_DokKlasse_Nummer();
    // the name of the class (empty when there is none of the number)
    TErgebnis<QString> _Get_DokKlasseName_ByNummer(int KlassenNr);
    // the number of the class of the name, case ignored (-1 when there is none)
    TErgebnis<int> _Get_DokKlasseNr_ByName(const QString& Name);
    int _Get_DokKlasseNr_ByExtension(const QString& Extension) const;
    // the extensions of the classes whose documents are drawings for the
    // export, one a line, upper case; stopped when the archive could not be
    // reached (it told why), a failed read is the error "Die
    // DMS-Dokumentenklassen (Export) konnten nicht eingelesen werden:" with
    // the database's text (shown under the label "_Lese_Extension_List_Export")
    TErgebnis<QString> _Lese_Extension_List_Export();

    // --- groups, documents, paths, registers ---------------------------------------------
    TErgebnis<> _Get_Stamm_GruppenListe(const QString& GruppenKz, TDMSZeilen& Tabelle);
    // whether the group number is one of a master group (dms_stamm_gruppen);
    // a failed read is the error "Die Prüfung auf DMS-Stammgruppen-Nummer
    // zur Nummer <nr> führte zu einem Fehler:" with the database's text
    // (shown under the label "_Ist_GruppenNummer_Global()")
    TErgebnis<bool> _Ist_GruppenNummer_Global(int GruppenNr);
    TErgebnis<> _Get_Dokumente_From_DMS_Gruppe(const QString& Gruppen, TDMSZeilen& Tabelle, QString& KlassenNummern,
                                        QString& KlassenNamen, bool MitGeloeschten);
    // The current, valid documents of the whole archive (of one class when
    // KlassenNr is above 0) whose name, key or index values hold every word
    // of the text, newest first, at most 500; when the archive could not be
    // read the error "Die Dokumente konnten nicht gesucht werden:" with the
    // database's text (shown under the label "_Dokumente_Suchen").
    TErgebnis<> _Dokumente_Suchen(const QString& Suchtext, int KlassenNr, TDMSZeilen& Treffer);
    // true when the document was found (IndexDaten made when null)
    TErgebnis<bool> _Lese_DokumentenIndexierung(int DokumentNr, TDMSIndexDaten*& IndexDaten);
    // true when the archive names the document's file
    TErgebnis<bool> _Get_DMS_Dokumente_SubDir(int DokumentNr, QString& SubDir, QString& Name);
    // the archived file's path; empty when the archive names none or a name
    // that would lead out of the archive folder; the answer of
    // _Get_DMS_Dokumente_SubDir when that could not be read
    TErgebnis<QString> _Get_DMS_Dokument_Pfad(int DokumentNr);
    QString _Get_Archiv_Dateipfad(const QString& SubDir, const QString& DateiName) const;
    // the registers of the group type and those of every type (-1), not
    // deleted, by order and name; a failed read is the error "Die
    // DMS-Register konnten nicht eingelesen werden:" with the statement and
    // the database's text (shown under the label "_Get_Register_Liste()")
    TErgebnis<> _Get_Register_Liste(int GruppenTyp, TDMSZeilen& Tabelle);
    // marks the register deleted; a failure is the error "Das Register mit
    // der Satznummer "<nr>"  konnte nicht gelöscht werden:" with the
    // database's text (shown under the label "TDM_DMS._Register_Loeschen()")
    TErgebnis<> _Register_Loeschen(int RegisterNr);
    // the archived documents (numbers and names, one a line) registered as
    // documents of the record (its filing kind and key), each committed on
    // its own; the first failure ends it as the error "Das Registrieren von
    // DMS-Dokumente im Artikelstamm führte zu einem Fehler:" with the
    // database's text (shown under the label "DM_DMS._DMS_Dokumente_IU()")
    TErgebnis<> _DMS_Dokumente_IU(const QString& DokumentNummern, const QString& Namen, const QString& DokuId,
                                  const QString& SatzId);

    // --- filing ----------------------------------------------------------------------------
    // files the document through the inbox with its index values (the
    // answer of TDMSIndexDaten::_Dokument_Archivieren; the source removed
    // once filed when QuelleLoeschen)
    TErgebnis<> _Dokument_Archivieren_Mit_Index(const QString& Quelle, const QString& Ticket, int KlassenNr,
                                                int GruppenNr, int VorgangId, const QString& DuplikatSchluessel,
                                                const QString& KeyWords, const QString& Bezeichner,
                                                const QString& Werte, bool QuelleLoeschen);
    // the print dialog's before-archive values: true when the document is to
    // be filed (folder, ticket, file name and class set); the answer of the
    // class lookup or of the number drawn when they failed
    TErgebnis<bool> _RPD_BeforeDokToDMS(const QString& Kuerzel, const QString& DokumentText, QString& Verzeichnis,
                                        QString& Ticket, QString& Dateiname, int& KlassenNr);
    TErgebnis<bool> _RPD_BeforeDokToDMS_Nummer(const QString& Kuerzel, const QString& DokumentText,
                                               QString& Verzeichnis, QString& Ticket, QString& Dateiname,
                                               int& KlassenNr, bool NummerAnhaengen);
    // the printed file filed with its index values (nothing when the file
    // is not there); done, or the refusal or error of the filing
    TErgebnis<> _RPD_AfterDokToDMS(const QString& Ticket, const QString& Datei, int KlassenNr,
                            const QString& DuplikatSchluessel, int VorgangId, int GruppenNr,
                            const QString& KeyWords, const QString& Bezeichner, const QString& Werte);
    // the print dialog's archive channel (installed while the module lives)
    TErgebnis<bool> _Vor_Ablage(TDruckArchivAuftrag& Auftrag) override;
    TErgebnis<> _Nach_Ablage(const TDruckArchivAuftrag& Auftrag, const QString& Pfad, bool Vorhanden) override;
    // the preparation marker of the printed file goes (also when the form's
    // handler filed nothing)
    void _Ablage_Beenden(const TDruckArchivAuftrag& Auftrag, const QString& Pfad) override;

    // files the index data's document from Quelle under the name Name (a
    // copy of that name is handed to the inbox); the index data's own
    // settings hold the rest. Abgebrochen when the source is no file or could
    // not be copied; else the answer of TDMSIndexDaten::_Dokument_Archivieren.
    TErgebnis<> _Datei_Archivieren_Als(const QString& Quelle, const QString& Name, TDMSIndexDaten& Daten);
    // the name a dropped file is filed under: blank gives the original; a
    // changed extension gets the original's appended; characters not
    // allowed in file names become blanks
    static QString _Archiv_Dateiname(const QString& Original, const QString& Neu);
    // the file name of a dropped content stream: its name without any
    // folder part (or "<index>.dat"), cleaned, its base cut to 50 characters
    static QString _Stream_Dateiname(const QString& Name, int Index);

    // --- clipboard and reorganisation ---------------------------------------------------------
    QStringList Zwischenablage;
    bool ZwischenablageGueltig = true;
    int ZwischenablageModus = 0;   // 0 none, 1 copy, 2 move, 3 delete, 4 undelete
    int ZwischenablageZiel = 0;
    // done when the clipboard is valid, not empty and the target a group
    // (remembered when ZielMerken); else refused with the reason
    TErgebnis<> _Zwischenablage_Pruefen(int ZielGruppe, bool ZielMerken);
    QString _Reorg_Text() const;
    void _Zwischenablage_Leeren() { Zwischenablage.clear(); }
    int _Zwischenablage_Anzahl() const { return ZwischenablageGueltig ? int(Zwischenablage.size()) : 0; }
    // The clipboard's reorganisation order for the archive server in the
    // inbox ("{MV_<n>}ReOrgFileName.org_dms", written under its preparation
    // marker); the clipboard is emptied. The file's path; refused with the
    // reason (no inbox, not written) or the error of the number drawn.
    TErgebnis<QString> _Reorg_Datei_Schreiben();
    // the changed index data of an archived document as re-index order
    // ("{MV_<n>}ReIndexFileName.idx_dms"); the path, or why it was not written
    TErgebnis<QString> _ReIndex_Datei_Schreiben(const TDMSIndexDaten& Daten);

    // --- check-out and check-in ------------------------------------------------------------
    // done when the check-out folder is set and exists, else refused with
    // what the user is to be told
    TErgebnis<> _CheckOut_Verzeichnis_Pruefen();
    // Verb: 0 none, 1 open, 2 print the copy afterwards. Done when the copy
    // is there (Data filled, the start's answer in Data.Gestartet);
    // Abgebrochen when the archive refused it (Data.Status says why) or
    // could not be reached; refused with the reason when no copy could be
    // made. A copy already in the check-out folder answers the question
    // whether to overwrite it (the check-out given back) until
    // UeberschreibenBestaetigt. A new copy made and started, whose list of
    // check-outs cannot be read afterwards, answers why (Data.Success).
    TErgebnis<> _Dokument_Auschecken(bool Schreiben, int DokumentNr, bool AktuelleVersion, int Verb,
                                     TCheckOutData& Data, bool UeberschreibenBestaetigt = false);
    // the user's open check-outs read afresh; the connection's answer when
    // the archive cannot be reached
    TErgebnis<> _CheckOut_Liste_Lesen();
    const QList<TCheckOutZeile>& kbmMemTbl_CheckOut_List() const { return m_checkOuts; }
    // Modus 0 registers, 1 unregisters a list view
    void _CheckOut_Liste_Anmelden(QTreeWidget* ListView, int Modus);
    void _CheckOut_Liste_Anzeigen(QTreeWidget* ListView);
    void _CheckOut_Listen_Aktualisieren();
    static void _CheckOut_Eintrag_Status(QTreeWidgetItem* Item);
    void _CheckIn_Vormerken(int CheckOutNr, bool Verwerfen);
    // Step one of a check-in: the index data of the marked write check-outs
    // (not those to be discarded) read into Vorlagen, for the window to show
    // each in the indexing dialog before anything is registered; what the
    // user is to be told of those that cannot be checked in (refusals and
    // errors; Abgebrochen alone when the archive could not be reached).
    QList<TErgebnis<>> _CheckIn_Vorbereiten(QList<TCheckInVorlage>& Vorlagen);
    // Step two: the marked check-outs given back (read ones) or filed as
    // their next version with the index data of their template (write
    // ones; one without a template, its dialog cancelled, stays as it is),
    // each on its own; a write check-out whose document got another
    // current version since its template was read is refused. What the
    // user is to be told of those that were not (refusals and errors, in
    // their order; Abgebrochen alone when the archive could not be reached).
    QList<TErgebnis<>> _Dokumente_Einchecken(const QList<TCheckInVorlage>& Indexiert);
    // deletes a check-out copy's folder: only a real folder strictly below
    // the user's check-out folder (no symbolic link); a missing one counts
    // as deleted. Another folder is refused with the reason; a folder the
    // file system keeps answers Abgebrochen.
    TErgebnis<> _CheckOut_Verzeichnis_Loeschen(const QString& Ordner);
    // Copies a checked-out copy into ZielOrdner (NeuerPfad: the copy there).
    // A copy moved out before answers the question whether to overwrite it
    // (nothing copied) until UeberschreibenBestaetigt; refused with the
    // reason when the check-out is unknown, the copy in use or not copied.
    TErgebnis<> _Dokument_Auslagern(int CheckOutNr, const QString& ZielOrdner, QString& NeuerPfad,
                                    const QString& DokumentText, bool UeberschreibenBestaetigt = false);
    // the check-out's version note; the connection's answer when the archive
    // cannot be reached
    TErgebnis<QString> _Get_Version_Info(int CheckOutNr);
    TErgebnis<> _Set_Version_Info(int CheckOutNr, const QString& Text);
    // the check-out's local copy folder noted; the connection's answer when
    // the archive cannot be reached
    TErgebnis<> _Set_CheckOut_Lokal_Dir(int CheckOutNr, const QString& Pfad);
    // the versions of the document; the connection's answer when the
    // archive cannot be reached
    TErgebnis<> _Liste_Versionen_Lesen(int DokumentNr, TDMSZeilen& Tabelle);
    static QString _CheckOut_Art_Text(const QString& Code);
    // the indexing dialog of a check-in or a re-index, shown by the window
    // (true: OK); unset: the program's side (_Indexierung_Setzen)
    std::function<bool(TDMSIndexDaten&)> Indexieren;
    // the indexing dialog (Indexieren, else the program's side); false
    // without one or when cancelled
    bool indexieren(TDMSIndexDaten& Daten) const;

    // --- change markers, refresh and automatic check-in ---------------------------------------
    // Modus 0 registers, 1 unregisters an archive window
    void _DokuArchiv_Anmelden(TDMSArchivBeobachter* Fenster, int Modus);
    // marker folder and interval anew; the refresh timer stopped (the caller starts it)
    void _Refresh_Einstellungen_Lesen();
    // "<group>.<client>" in the marker folder: this client is up to date for the group
    void _Aenderungsmarke_Setzen(int Gruppe);
    bool _Aenderungsmarke_Vorhanden(int Gruppe);
    // "_<client>.DEL": the client left
    void _Abmeldemarke_Setzen(int Client);
    // the groups whose marker went are read once and handed to the windows showing them
    void _Incremental_Refresh();
    // gives back the user's read check-outs older than AutoCheckInMinuten, on a connection of its own
    void _AutoCheckIn();
    bool _AutoCheckIn_Verbinden(bool On);
    QTimer* Timer_IncrementalRefresh;
    QTimer* Timer_AutoCheckIn;
    int AutoCheckInMinuten = 30;

    // the waits of a filing and the number source (tests)
    std::function<void(int)> Warten;
    std::function<int()> NeueNummer;

    // The last failure of a path no user started (the refresh, the
    // automatic check-in, the client's number): kept for the archive window
    // to show when it is next shown or activated (and written to the
    // program's log when no archive window is open); fetching empties it.
    TErgebnis<> _Stoerung_Abholen();

    // The program's side, set once by the archive windows when they are
    // registered (unset in a program without them: no window opened): the
    // indexing dialog of a check-in when Indexieren is unset.
    static void _Indexierung_Setzen(std::function<bool(TDMSIndexDaten& Daten)> Indexierung);

private:
    // the routines' connection, whose end keeps what failed
    friend class TDMSVerbindung;
    // a failure of a path no user started kept (_Stoerung_Abholen); a
    // stopped answer is kept by nobody
    void stoerungMerken(const TErgebnis<>& Ergebnis);
    QString ini() const;
    // the same failure as an answer: the text and the error's text as the
    // message, the text alone as its detail
    static TErgebnis<> fehlerErgebnis(const QString& text, const std::exception& e);
    // the next archive document number (archivnummer::naechste)
    TErgebnis<int> neueNummer();
    TDMSZeilen lesen(mv::db::Query& q);

    // the check-out copy's folder lies strictly below the user's check-out
    // folder and is no symbolic link
    bool imCheckOutOrdner(const QString& Ordner) const;
    void checkOutZurueckgeben(int CheckOutNr);
    // the write check-out filed as the next version with the template's
    // index data: done, refused with the reason, an error, or Abgebrochen
    // (nothing to tell)
    TErgebnis<> checkInSchreiben(TCheckOutZeile& Zeile, const TCheckInVorlage& Vorlage);
    // refused with the reason when the check-out copy cannot be filed now
    TErgebnis<> checkInKopiePruefen(const TCheckOutZeile& Zeile) const;
    // the current version of the document's line (0, 0: none)
    void aktuelleVersion(mv::db::Transaction* t, int DokumentNr, int& Nummer, int& Zaehler);
    // the connection parameters of Haupt.ini on a database (false under maintenance)
    bool verbindungEinrichten(mv::db::Database& Db);
    // an order file of the archive server in the inbox: "{MV_<n>}" + Name, the text written under the marker
    TErgebnis<QString> eingangsauftrag(const QString& Name, const QString& Text);
    QString markerDatei(const QString& Name);

    std::unique_ptr<mv::db::Database> m_db;
    mv::db::Transaction* m_trans = nullptr;
    mv::db::Transaction* m_transCheckIn = nullptr;
    QList<TCheckOutZeile> m_checkOuts;
    QList<QPointer<QTreeWidget>> m_checkOutViews;
    QList<TDMSArchivBeobachter*> m_fenster;
    std::unique_ptr<mv::db::Database> m_dbAutoCheckIn;
    int m_checkOutZaehler = 0;
    mv::db::Transaction* m_transMv = nullptr;
    QList<TDMSKlasse> m_klassen;
    int m_nutzer = 0;
    int m_clientId = -1;
    bool m_clientGezogen = false;
    TErgebnis<> m_stoerung;
};

// the program-wide instance (nullptr before the main window made it)
extern TDM_DMS* DM_DMS;

// holds the archive connection for one routine: on at construction, off at
// the end (also on an error); a disconnect that fails comes after the
// routine's answer and is kept as the failures of the paths no user started
// are (_Stoerung_Abholen)
class TDMSVerbindung {
public:
    explicit TDMSVerbindung(TDM_DMS& dms) : m_dms(dms), m_ergebnis(dms._Verbinden(true)) {}
    ~TDMSVerbindung() { m_dms.stoerungMerken(m_dms._Verbinden(false)); }
    explicit operator bool() const { return m_ergebnis.ok(); }
    // why there is no connection (for the routine to pass up)
    const TErgebnis<>& ergebnis() const { return m_ergebnis; }

private:
    TDM_DMS& m_dms;
    TErgebnis<> m_ergebnis;
};
