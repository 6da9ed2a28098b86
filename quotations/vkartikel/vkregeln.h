#pragma once
// The rules the pre-calculation window applies to the rows of a VK article,
// free of the window so that they run against the database alone: the
// rates an operation takes from its cost centre, the positions of new
// parts, the number proposed for a new sub-part, the calculated purchase
// prices, the work plan read from the external calculation workbook and
// the transfer of a VK article with its parts into the article master.
//
// Each routine that writes runs under the transaction guard of the
// pre-calculation service's module and reports its errors there.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

class T_dataOleOffice;
class T_dataVorkalk;

namespace vkartikel {

// --- operations ----------------------------------------------------------------------

// what an operation takes from its cost centre
struct Kostenstellensaetze {
    QString arbgang;
    double stdsatzRk = 0;
    double stdsatzEk = 0;
    bool rzeitSetzen = false;  // the cost centre has a set-up time default
    double rzeit = 0;
};
// STDSATZ_RK the set-up rate default when above 0, else the hourly rate;
// STDSATZ_EK the hourly rate; with a set-up time default above 0 RZEIT
// takes it and STDSATZ_RK the set-up rate default (also when that is 0)
Kostenstellensaetze saetze(const QString& arbgangtext, double ruestkostenVorgabe, double kstdsatz,
                           double ruestzeitVorgabe);
// the same read from KOSTENST; false when the cost centre does not exist
bool kostenstelleLesen(T_dataVorkalk& vk, int kostSt, Kostenstellensaetze& s, QString* artikelNr = nullptr);

// a typed cost-centre text as a number; 0 for text that is no number
int kostenstelleAusText(const QString& text);

// Appends an operation at the cost centre: NUMMER of the numbering
// procedure, AGPOS the highest + 1, ANZAHL 1, the cost centre's rates and
// text, its values computed. The new NUMMER; refused with "Die angegebene
// Kostenstelle ist nicht vorhanden." when the cost centre does not exist,
// Fehler on an error.
TErgebnis<int> arbeitsgangAnhaengen(T_dataVorkalk& vk, const QString& artikelNr, int kostSt);

// --- parts list ------------------------------------------------------------------------

// SYSTEM.STUECKLISTENPOS_SCHRITT, 10 when it is not above 0
int stuecklistenSchritt();
// the highest POS of the article's parts (0 for an empty list)
int letztePos(T_dataVorkalk& vk, const QString& artikelNr);
// "4711" after POS 30 with step 10 -> "4711-40"
QString unterteilVorschlag(const QString& artikelNr, int letztePos, int schritt);
// Appends a part row (POS the last + step, quantity as given); the new
// NUMMER; Fehler on an error
TErgebnis<int> teilAnhaengen(T_dataVorkalk& vk, const QString& artikelNr, const QString& uteilKz,
                             const QString& uteilNr, double menge = 1);

// --- purchase prices -------------------------------------------------------------------

// a purchase price of a bought part: WERT - PROZENT % + KALKZUSCHLAG %, both
// percentages of the gross price
double kalkEkPreis(double wert, double prozent, double kalkZuschlag);
// a purchase price of a material: the net price with the material's
// surcharges, KALKZUSCHLAG on top of that
double kalkEkPreisMaterial(double wert, double prozent, double zuschlaege, double kalkZuschlag);

// --- work plan from the workbook -------------------------------------------------------

// Reads the range "MVArbeitsplan" of the workbook; only when that succeeded
// the article's operations are replaced by one per row whose first cell is
// not empty (cost-centre rates, then RZEIT and EZEIT of the row when
// given), all in one transaction: a failing write keeps the old plan. A row
// whose first cell is no number is skipped with "Fehler bei der Übernahme
// der Arbeitsplankostenstelle: " + that cell in `fehler`; a number the
// cost-centre table does not know is kept without rates.
// The number of operations written; nothing changed: Abgebrochen without
// article, file or range, Fehler on an error.
TErgebnis<int> arbeitsplanAusExcel(T_dataVorkalk& vk, const QString& artikelNr, const QString& datei,
                                   T_dataOleOffice& office, QStringList* fehler = nullptr);

// "nur Zeiten neu holen": every operation whose cost centre stands in
// column 1 of the range takes RZEIT and EZEIT of the first such row (an
// empty cell clears the time) and its values are computed again; the
// others stay. All in one transaction. The number of operations changed;
// nothing changed: Abgebrochen when the range could not be read, Fehler on
// an error.
TErgebnis<int> zeitenAusExcel(T_dataVorkalk& vk, const QString& artikelNr, const QString& datei,
                              T_dataOleOffice& office);

// --- into the article master -----------------------------------------------------------

struct Uebernahme {
    bool kopfdaten = false;
    bool stueckliste = false;
    bool arbeitsplan = false;
};
// The header data (mode 1 when the master article exists, else 0), the
// work plan and parts list of the article, then for every pre-calculated
// part of the resolved parts list (parts of the master, TEILEART "S",
// skipped) its own header, work plan and parts list as ticked, each
// part's mode by its own existence. Abgebrochen when a step of the main
// article failed (its answer; the transfer stops there), refused with the
// error's text when the parts list could not be resolved; failures of parts
// go on and are listed in `fehler` ("Teil <nr>: ..."), the answer of each
// failed step in `probleme` (when given) for the window to show.
// `aufrufe` (when given) lists each call made: "Artikel <nr> <mode>",
// "Arbeitsplan <nr>", "Stückliste <nr>".
TErgebnis<> inStammUebernehmen(T_dataVorkalk& vk, const QString& artikelNr, const QString& typ, const Uebernahme& was,
                               QStringList& fehler, QStringList* aufrufe = nullptr,
                               QList<TErgebnis<>>* probleme = nullptr);
// the number exists in ARTIKEL
bool stammartikelVorhanden(T_dataVorkalk& vk, const QString& artikelNr, bool* gesperrt = nullptr);

// --- documents -------------------------------------------------------------------------

// the kinds of files the window opens with the desktop (documents,
// drawings, pictures, workbooks; never programs or scripts)
bool dokumentErlaubt(const QString& datei);

} // namespace vkartikel
