#pragma once
// The index data of one document handed to the archive (TDMSIndexDaten):
// who files it, its class, group, case, revision index, index values and key
// words, whether the archive service files it by itself, and its version
// data; the index text written beside the document in the inbox (or sent in
// one line to the scan companion); and the two filing routines that hand a
// document over through the inbox. TDMS_KeyWords collects index values of a
// business form for printing into the archive.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

class TDMSIndexDaten : public QObject {
    Q_OBJECT
public:
    explicit TDMSIndexDaten(QObject* owner = nullptr);

    int Dokument_Nr = -1;
    QString Kennung = QStringLiteral("§#$");
    QString Erstellt_Von_Name;
    int Dokument_Typ_Nr = 1;
    QString Dokument_Nr_Duplikat_Check;
    int Gruppe_Nr = 0;
    QString Gruppe_Nr_Text;
    int Vorgang_ID = 0;
    QString Dokumenten_Name;
    QDateTime Zeitwert;
    QString Aenderungsindex;
    QString Funktion_Data;
    bool AutoArchivierung = false;
    QString DocName;
    QString SubDir;
    bool DoCopyFile = false;
    bool ReIndex = false;
    bool CheckIn_Version = false;
    int CheckIn_Nummer = -1;
    int Version_Stamm_Nummer = 0;
    int Version_Vorgaenger_Nummer = 0;
    int Version_Zaehler = 0;
    QString Version_Info;
    bool Version_Aktuell = false;
    QStringList IndexGruppe_Bezeichner;
    QStringList IndexGruppe_Name;
    QStringList IndexKeyWords;

    // position of the pair (upper-cased, trimmed), -1 when absent
    int _IndexGruppe_Suchen(const QString& Bezeichner, const QString& Wert) const;
    // adds the pair upper-cased and trimmed, when both are set and it is new
    void _IndexGruppe_Hinzufuegen(const QString& Bezeichner, const QString& Wert);
    int _KeyWord_Suchen(const QString& Wort) const;
    void _KeyWord_Hinzufuegen(const QString& Wort);

    // The index text: sections [DOKUMENT] … [VERSIONIERUNG_INFO] (and
    // [FUNKTION] when set), every line ended by CR LF; with the header line
    // (Kennung + "_FILE_ARCHIV" or "_REINDEX_FILE") and an empty line first;
    // TabSeparated turns every CR LF into a tab. A value of one line loses
    // its CR, LF and tab characters, and a line of Version_Info that starts
    // with "[" gets a blank before it, so that no value can open a section.
    QString _Index_Text(bool WithHeader, bool TabSeparated) const;

    // The index text of a document sent by e-mail (an invoice and its
    // kind's abbreviation): the header line and an empty line, then
    // [DOKUMENT] with the creator, document type 1, the abbreviation, the
    // duplicate key, the group, case -1, the name and the time value with
    // the time of day; [INDEX_GRUPPEN] and [INDEX_WORT] as collected; an empty
    // [INDEX_VOLLTEXT]; [ARCHIVIERUNG] without automatic filing and with
    // DocName; [AKTION] copying the file; [REINDEX] off; [VERSIONIERUNG] of
    // no version; [VERSIONIERUNG_INFO]. Lines end with CR LF.
    QString _Index_Text_Versand(const QString& TypKuerzel) const;
    // Keyword names, values and free words as joined texts: each split into
    // lines at every comma and semicolon, names and values paired line by
    // line, upper-cased and trimmed, the words likewise. Every line is kept,
    // equal ones too, unlike _IndexGruppe_Hinzufuegen; a pair or word that
    // is empty is left out.
    void _Schlagworte_Uebernehmen(const QString& Namen, const QString& Werte, const QString& Woerter = QString());

    // Files the document into the inbox: its copy named by the ticket (a new
    // one when Ticket is empty) and the file name, the index file beside it,
    // guarded by the preparation marker. Refused with the reason when the
    // inbox is not set; Abgebrochen when the target exists already (nothing
    // copied, nothing said); Fehler when the copy failed (the index file
    // removed) or no archive number could be drawn (nothing written).
    TErgebnis<> _Dokument_Archivieren(const QString& SourcePath, const QString& Ticket);
    // Hands a document taken out for writing back as a new version (no
    // marker); deletes the source's folder when the copy is there. Refused
    // with the reason when the inbox is not set, the error when no archive
    // number could be drawn, Abgebrochen when nothing arrived.
    TErgebnis<> _Dokument_Einchecken_Archivieren(const QString& SourcePath, const QString& NumberText);

    // Sends the index text (tab-separated, CR LF at its end, Windows-1252) in
    // one line to the scan companion ([SCAN_SNAP_EINSTELLUNGEN] SCANSNAP_HOST
    // and SCANSNAP_PORT, default 127.0.0.1:45678); three tries to connect,
    // then refused with the text the window tells.
    TErgebnis<> _An_ScanSnap_Senden();

    // where the inbox is read from (default: the program's Haupt.ini)
    QString IniDatei;
    // the pauses between failed copy attempts of a filing (default: the
    // message loop runs until the pause is over); a filing that copies at
    // the first attempt waits for nothing
    std::function<void(int)> Warten;
    // the next archive document number (default: the main database's)
    std::function<int()> NeueNummer;

private:
    QString eingang(bool& gesetzt) const;
    TErgebnis<int> neueNummer() const;
    void warten(int ms) const;
};

// Index values collected by a business form.
class TDMS_KeyWords {
public:
    QStringList KeyWords, Bezeichner, Werte;
    // both trimmed; a pair when both are set, a key word when only the value is
    void _Add(const QString& Bezeichner, const QString& Wert);
    // the entries joined by the separator, skipping it while the text so far is blank
    static QString _Liste_Als_Text(const QStringList& Liste, const QString& Separator);
};

