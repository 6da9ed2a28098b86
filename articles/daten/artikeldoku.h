#pragma once
// The rules behind the article's drawings, certificates, delivery
// statistics and ident number (the tabs and dialogs of this folder call
// them; everything here runs without a screen):
// - the delivery statistics: delivered quantities (LIEFPOS.LMENGE > 0 of
//   delivery notes by their print date) per month or per year, newest
//   first, with the bar labels "5 / 2023" and "2023";
// - the ident number "part-number": the part taken from an existing ident
//   number or a customer number, and the proposal of the next number (the
//   newest article's number + 1, skipping numbers other articles use);
// - the article's documents (DOKUMENTE rows under DOKUID "Artikel", SATZID
//   the article number): the list, a new row with its defaults, replacing
//   its file, removing the row (the file stays); the document kind by the
//   file's extension; the change index without leading zeros;
// - which stored paths may be opened: a file inside one of the drawing
//   folders (after resolving "..", links and the like), and only as a
//   document handed to the desktop, never started as a program;
// - the certificates picked in the certificate list, assigned in the order
//   they were marked.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// one row of the delivery statistics (Monat 0 in the yearly evaluation)
struct TLieferstatistikZeile {
    double Liefermenge = 0;
    int Monat = 0;
    int Jahr = 0;
    // the bar's label: "3 / 2023" (month without leading zero) or "2023"
    QString Beschriftung() const;
};

// the document kinds of DOKUMENTE.DOKUARTNR
enum TDokuArt : int { daWord = 0, daExcel = 1, daZeichnung = 2, daPdf = 3, daSonstige = 4 };

// a new document row of an article
struct TArtikelDokument {
    QString ArtikelNr;
    // folder and name of the file (the folder with its trailing separator)
    QString Dateipfad;
    QString Dateiname;
    int FormularNr = 0;
    QString Bearbeiter;
    // the settings' report file of drawings (PFADVORGABE_ARTIKEL_REPORTS)
    QString Reportvorgabe;
};

namespace artikeldoku {

inline const QString DokuId_Artikel = QStringLiteral("Artikel");

// --- delivery statistics --------------------------------------------------------
// the statement of the evaluation (parameter :cArtikelNr)
QString lieferstatistikSql(bool jaehrlich);
// runs the evaluation in the transaction (started when it is not running);
// database errors reach the caller
QList<TLieferstatistikZeile> lieferstatistik(mv::db::Transaction* t, const QString& artikelNr, bool jaehrlich);
// "Für Artikel '<nr>' sind keine Lieferungen erfasst worden."
QString keineLieferungenText(const QString& artikelNr);

// --- ident number ----------------------------------------------------------------
// the part shown in the dialog: mode 0 the first three characters of the
// existing ident number, mode 1 the customer number from its third
// character on (10123 gives 123)
QString identTeil(const QString& quelle, int modus);
// the number of an ident number: its characters from the fifth on as an
// integer; -1 when they are none
int identLaufnummer(const QString& identNr);
// The proposal for the part, from the ident numbers of the articles with
// that part, newest article first: the newest one's number + 1, raised
// past every number an article of the part uses, written with at least
// three digits ("046", "1000"). Empty when there is no article or the
// newest one's number is not above 0.
QString identVorschlag(const QString& teil, const QStringList& identNrNeuesteZuerst);
// the ident numbers like the part followed by anything, newest article
// first (what the dialog's list shows); database errors reach the caller
QStringList identNummernZumTeil(mv::db::Transaction* t, const QString& teil);

// --- documents ---------------------------------------------------------------------
// DOKUARTNR by the upper-cased extension: ".DOC" 0, ".XLS" 1, ".DXF" 2,
// ".PDF" 3, anything else 4
int dokuArtNr(const QString& dateiname);
// "007" -> "7", "000" -> "", "A01" stays
QString fuehrendeNullenEntfernen(const QString& text);

// the article's rows, newest first (deleted ones only when asked); the
// statement of the tab's list with its parameters
QString dokumenteSql(bool mitGeloeschten);
// a new DOKUMENTE row with the defaults of an article's drawing; its
// NUMMER (Fehler when it could not be written); the row is committed
TErgebnis<int> dokumentAnlegen(const TArtikelDokument& d);
// replaces the file of a row (kind and name follow the file)
TErgebnis<> dokumentDateiSetzen(int nummer, const QString& dateipfad, const QString& dateiname,
                                const QString& reportvorgabe);
// removes the row (the file stays)
TErgebnis<> dokumentLoeschen(int nummer);

// True when the path may be opened: it names an existing file whose
// resolved path lies inside one of the folders (each resolved too; empty
// ones are skipped). Paths with "..", links out of the folder or outside
// every folder are refused.
bool pfadImOrdner(const QString& pfad, const QStringList& ordner);
// the file kinds a drawing or document may be opened as (suffixes)
QStringList dokumentArten();

// --- certificates ------------------------------------------------------------------
// the numbers of the certificate list's answer (one per line, in mark
// order; lines that are not numbers are skipped)
QList<int> zertifikatNummern(const QString& auswahl);
// assigns them to the article through the article service, in order: the
// number of rows written; after a failed one the others are still tried
// and the answer is the first failure
TErgebnis<int> zertifikateZuordnen(const QString& artikelNr, const QString& auswahl);

} // namespace artikeldoku
