#pragma once
// T_dataDoku: the program-wide module of the document filing in the main
// database (made at start, no database in the constructor). Per business
// form class a tree of folders (DOKURUBRIKEN); per folder the documents
// (DOKUMENTE) of the record the form shows, found by the document key: the
// folder's key pattern with "#1" to "#5" replaced by the record's key
// values. A document is a file reference (folder and name) or a note.
//
// The module numbers, counts, copies, cuts and pastes document references
// (its clipboard serves every filing window of the run), moves and deletes
// them, reads the folder tree and the print history for the filing window,
// keeps folders and their linked hard-disk folders, stores a document of the
// details window, builds the overview's statement with bound values, and
// serves the serial-letter templates. Files open through the shell's guard
// (_Shell_Dokument_Oeffnen), never a program.
//
// Every routine that reaches the database answers with a TErgebnis and
// shows nothing: the filing windows show a failure under their routine
// label.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class StoredProcedure;
class Transaction;
}

// One node of the filing trees (folder, document, hard-disk entry, print
// history folder or printed document).
struct TDokuKnoten {
    int FormularNr = 0;
    int RubrikNr = 0;
    QString RubrikBez;
    QString RubrikIdKz;
    bool IstOrdner = false;
    bool PosErlaubt = false;
    int DokuNr = 0;
    QString DokuBez;
    QString DateiArt;
    QString Pos;
    int DelphiTag = 0;
    // a folder's DOKUID column; a print-history folder's RUBRIKART
    QString DokuId;
    // hard-disk folder linked to a folder
    QString Ordner;
    // full path of a hard-disk file or folder
    QString Pfad;
    int DokuArtNr = 0;
    QString Typ;
    int ORubrikNr = 0;
};

// the document clipboard of the run
struct TRecCopyDoku {
    bool Kopiert = false;
    QString DokuBez;
    QString DateiName;
    QString DateiPfad;
    QString HinweisText;
    QString Typ;
    int DokuArtNr = 0;
};

struct TDokuArtDaten {
    int Nummer = 0;
    QString ArtBez;
    QString AblagePfad;
    QString DateiFilter;
    bool Gefunden = false;
};

// one filed document as the details window keeps it; Nummer 0 for a new one
struct TDokument {
    int Nummer = 0;
    int FormularNr = 0;
    int RubrikNr = 0;
    QString DokuId;
    QString DokuBez;
    QString DateiName;
    QString DateiPfad;
    QString Typ;
    QString Bearbeiter;
    QDateTime DatumAblage;
    int DokuArtNr = 0;
    QString Pos;
    QString HinweisText;
    // of its folder (read only)
    QString RubrikBez;
    QString RubrikIdKz;
};

// a new sub-folder (the new-folder dialog)
struct TNeuerOrdner {
    int FormularNr = 0;
    int ElternRubrikNr = 0;
    QString Name;
    // the key pattern base of the new folder
    QString Muster;
    // the key stored for a folder kept for one record
    QString OrdnerDokuId;
    QString Verzeichnis;
    // " Ordner " "zugeordnet" (else "öffentlich"); " Dokumente " "zugeordnet"
    bool OrdnerZugeordnet = false;
    bool DokumenteZugeordnet = false;
};

// the filters of the document overview
struct TDokuFilter {
    int FormularNr = 0;  // 0: any
    int DokuArtNr = 0;   // 0: any
    QString Benutzer;
    QDate Von;
    QDate Bis;
    QString DateiName;
    QString DokuBez;
    QString DokuId;
    // "E", "A", "I", "-" (no type) or empty (any)
    QString Typ;
    QString Sortierung = QStringLiteral("D.DATUMABLAGE");
};

class T_dataDoku : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataDoku(QObject* owner = nullptr);
    ~T_dataDoku() override;

    // --- document key and numbers --------------------------------------------------
    // "#1" … "#5" replaced, each at its first place only, by Params[0] … [4]
    static QString _Ersetze_Params(const QStringList& Params, const QString& Muster);
    // the pattern as a LIKE value: "%", "_" and the escape character "\"
    // stand for themselves (compared with ESCAPE '\')
    static QString _Like_Wert(const QString& Schluessel);
    // FORMULARNR of the form's first folder; 0 when it has none
    TErgebnis<int> _Get_Formular_ID(const QString& FormularClassName);
    // the documents of the form's public folders and of the record (IDStr:
    // its key values joined by ","); the sum (the counts 0 when not done)
    TErgebnis<int> _GetAnzahlDokumente(const QString& FClassname, const QString& IDStr, int& AnzahlAllg,
                                       int& AnzahlDS, int& Gesamt);
    // "public/record" for the document button
    static QString _Button_Text(int AnzahlAllg, int AnzahlDS) { return QString::number(AnzahlAllg) + QLatin1Char('/') + QString::number(AnzahlDS); }

    // --- one document ------------------------------------------------------------------
    // a failed read answers with Meldung (a text of its own when empty)
    TErgebnis<bool> _ExistiertDokument(int Nummer, const QString& Meldung = QString());
    TErgebnis<TDokument> _Dokument_Lesen(int Nummer);
    // Stores the document of the details window: refused without type,
    // kind or title (the window's warnings); a new one numbered by
    // DOKUMENTE_NEXTNUMMER, filed today by the login user. Its number.
    TErgebnis<int> _Dokument_Speichern(const TDokument& Dokument);

    // --- clipboard -------------------------------------------------------------------------
    const TRecCopyDoku& Clipboard() const { return m_clipboard; }
    // true when the document was there and is on the clipboard now
    TErgebnis<bool> _Bezug_Kopieren(int Nummer);
    TErgebnis<bool> _Dokument_Kopieren(int Nummer);
    // Pastes the clipboard into the node's folder for the record (Params):
    // its number; Abgebrochen with an empty clipboard. The clipboard stays
    // filled, note included, for a further paste.
    TErgebnis<int> _DokumentErstellen(const QStringList& Params, const TDokuKnoten& Knoten, const QString& Pos);
    TErgebnis<> _Bezug_Verschieben(int Nummer, int RubrikNr, const QString& DokuId, const QString& Pos);
    TErgebnis<> _Dokument_Loeschen(int Nummer);
    TErgebnis<> _Doku_Delete(int Nummer);
    TErgebnis<> _Rubrik_Loeschen(int RubrikNr);

    // --- kinds ------------------------------------------------------------------------------
    // the first kind whose file filter holds the extension; −1 for none
    TErgebnis<int> _Get_DokuArt_Zu_Extension(const QString& Endung);
    // Gefunden false for an unknown kind
    TErgebnis<TDokuArtDaten> _Get_DokuArtDaten(int Nummer);
    // per kind in NUMMER order "ARTBEZ<TAB><picture index>,<NUMMER>"; the
    // pictures (empty for a kind without one) in the same order
    TErgebnis<QStringList> _DokuArten_Liste(QList<QByteArray>* Bilder = nullptr);

    // --- the trees of the filing window ------------------------------------------------
    // every folder of the form (top level: ORubrikNr 0), in RHFLGNR order
    TErgebnis<QList<TDokuKnoten>> _Rubriken_Lesen(const QString& FormularClassName);
    // the documents of the folder whose key is like the resolved pattern
    // (the key's own "%" and "_" match only themselves)
    TErgebnis<QList<TDokuKnoten>> _Dokumente_Lesen(const TDokuKnoten& Ordner, const QStringList& Params);
    // the sub-folders shown below a folder for the record: public ones
    // (stored with the parent's resolved pattern) and the record's own
    TErgebnis<QList<TDokuKnoten>> _Unterordner_Lesen(const TDokuKnoten& Eltern, const QStringList& Params);
    // the hard-disk folder linked to the folder for the record (empty: none)
    TErgebnis<QString> _Verzeichnis_Lesen(int RubrikNr, const QString& Eltern_Muster, const QStringList& Params);
    // false when the folder still holds a document, a sub-folder or a link
    bool _Rubrik_Loeschbar(int RubrikNr);
    // the print-history folders and the documents printed for the record on
    // the days from `Von` to `Bis` (whole days)
    TErgebnis<QList<TDokuKnoten>> _Rave_Rubriken(int FormularNr);
    TErgebnis<QList<TDokuKnoten>> _Rave_Dokumente(const TDokuKnoten& Ordner, const QString& SatzId, const QDate& Von,
                                                  const QDate& Bis);

    // --- folders and linked hard-disk folders ------------------------------------------
    // its RUBRIKNR
    TErgebnis<int> _Ordner_Anlegen(const TNeuerOrdner& Ordner);
    TErgebnis<> _Ordner_Aendern(int RubrikNr, const QString& Name, const QString& Verzeichnis);
    TErgebnis<> _Verzeichnis_Zuordnen(int RubrikNr, const QString& DokuId, const QString& Ordner);
    // true when a link was there and is gone
    TErgebnis<bool> _Verzeichnis_Entfernen(int RubrikNr, const QString& DokuId);

    // --- files ------------------------------------------------------------------------------
    // opens the file with the desktop's program for its type (never a
    // program file); the failure's text
    TErgebnis<> _Datei_Oeffnen(const QString& Datei);
    // A printed document of the print history: a stored path to an existing
    // file opens that file; otherwise the stored content is written to
    // "TMP" beside the program (under a cleaned name) and opened. The file.
    TErgebnis<QString> OpenRaveDokument(int Nummer);

    // --- the overview -----------------------------------------------------------------------
    // the statement of the overview with the filters as bound values
    static QString _Uebersicht_Sql(const TDokuFilter& Filter, QVariantMap& Werte);
    // the documents the filters find
    TErgebnis<QList<QVariantMap>> _Uebersicht_Lesen(const TDokuFilter& Filter);
    // the forms of the filing (NUMMER, FORMULARBEZ, DEFAULTIDKZ) and the login names, by name
    TErgebnis<QList<QVariantMap>> _Formulare();
    TErgebnis<QStringList> _Benutzer();

    // --- serial-letter templates --------------------------------------------------------
    // the folder "Vorlagen" beside the program (with a trailing separator)
    static QString _Vorlagen_Ordner();
    // "Serienbrief" and the smallest number from 1 whose ".odt" is not in the folder
    static QString _Vorlage_Vorschlag(const QString& Ordner);
    // the field name followed by the smallest number from 1 not among the names
    static QString _Feldname_Neu(const QStringList& Vorhandene, const QString& Feld);
    // the fields a serial letter of the form offers: the columns of its
    // table (DOKUFORMULARE.TABELNAME), in their order
    TErgebnis<QStringList> _Serienbrief_Felder(int FormularNr);
    // files a saved template (kind 4) in the folder for the record; its number
    TErgebnis<int> _Vorlage_Ablegen(const TDokuKnoten& Ordner, const QString& DokuId, const QString& Name,
                                    const QString& Dateiname, const QString& Typ);

private:
    // the statement in its own transaction (Fehler with Meldung when it
    // fails); a document's number above 0: its windows are told of it (Art)
    // once committed
    TErgebnis<> ausfuehrenMitErgebnis(const QString& Sql, const QVariantMap& Werte, const QString& Meldung,
                                      int Dokument = 0, int Art = 1);
    // inside the running work: the document's windows are told of it once
    // committed (Art: TAenderung::Art)
    void dokumentMelden(int Nummer, int Art);
    void clipboardFuellen(const QVariantMap& Zeile);

    mv::db::Transaction* ta_Doku = nullptr;
    TRecCopyDoku m_clipboard;
    // the document button counts at every record change: prepared once per connection
    std::unique_ptr<mv::db::StoredProcedure> m_anzahl;
};
