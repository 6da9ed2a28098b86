#pragma once
// T_dataArbeitsplan: the rules of an article's work plan (table ARBEIT_A)
// that the production tab and the bill-of-materials tab share: numbering of
// new operations, the production cost of an operation, the operation text
// a cost centre gives, the parts per material format, the programme a
// geometry file names, and the work plan read from the article's workbook
// (named range "MVArbeitsplan": cost centre, set-up time, production time
// per piece).
//
// The workbook is read through T_dataOleOffice, whose engine opens it
// hidden and read-only with its macros never executed.
//
// Routines that touch the database report their errors through the problem
// report of the program-wide data module and return their failure value.
// Rows of the workbook that cannot be taken are named in the answer.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

class T_dataOleOffice;
class TBereichArray;
namespace mv::db { class Transaction; }

class T_dataArbeitsplan {
public:
    T_dataArbeitsplan();
    ~T_dataArbeitsplan();
    T_dataArbeitsplan(const T_dataArbeitsplan&) = delete;
    T_dataArbeitsplan& operator=(const T_dataArbeitsplan&) = delete;

    // --- numbering ------------------------------------------------------------------------
    // AGPOS of a new operation: 10 for an empty plan, else the last + 10
    static int _AgPos_Neu(bool PlanLeer, int LetzteAgPos);
    // the same read from the database (highest AGPOS of the article); Fehler
    // "Problem beim Ermitteln der nächsten Arbeitsgangposition." on error
    TErgebnis<int> _Naechste_AgPos(const QString& ArtikelNr);
    // ARBEIT_A_NEXTNUMMER in a committed transaction of its own; Fehler
    // "Problem beim Ermitteln der nächsten Arbeitsgangnummer." on error
    TErgebnis<int> _ArbeitA_NextNummer();

    // --- costs ------------------------------------------------------------------------------
    // EZEIT x ANZAHL x (KSTDSATZ + KSTDSATZ x KGEMKOST / 100) / 60, rounded to
    // 2 decimals (halves to even); set-up time does not enter it
    static double _Fertigungskosten(double EZeit, int Anzahl, double KStdSatz, double KGemKost);
    // the same with the rates of the cost centre; 0 when it does not exist
    TErgebnis<double> _Arbeitsgang_Kosten(double EZeit, int Anzahl, int KostSt);

    // --- operation text of a cost centre ------------------------------------------------------
    struct TMaterialAngaben {
        bool Vorhanden = false;     // the article has a material and the tab shows it
        bool Exaktmasse = false;    // "Teilemaße sind Exaktmaße"
        double TeileMass1 = 0, TeileMass2 = 0, FormatZ = 0;
        QString MatBezeich, MatWerkst;
    };
    // The text an operation takes when it is set to the cost centre: its
    // ARBGANGTEXT, and for a cost centre that books material (when the
    // article shows a material) the plain text followed by the part
    // dimensions (exact dimensions only), material and work material.
    // Empty for a missing cost centre; Fehler "Problem beim Ermitteln des
    // Arbeitsgangtextes." when the database failed.
    TErgebnis<QString> _Arbeitsgang_Text(int KostSt, const TMaterialAngaben& Material);

    // --- parts per material format -------------------------------------------------------------
    struct TFormatMasse {
        double X = 0, Y = 0, Steg = 0;          // part dimensions and web width
        double FormatX = 0, FormatY = 0;        // the material format
        double KalkMassX = 0, KalkMassY = 0;    // calculation dimensions of the material
        bool KeineGanzenTeile = false;          // "Keine ganzen Teile rechnen"
    };
    // the larger count of the part laid along and turned on the format
    static double _Teile_Pro_Format(const TFormatMasse& M);

    // --- geometry files -------------------------------------------------------------------------
    // PROGWERKZEUG for a geometry file: the file name without folder up to
    // the first ".GEO" (any case); empty when the name holds no ".GEO"
    static QString _ProgWerkzeug_Aus_GeoDatei(const QString& Datei);
    // of files dropped onto the work plan the first, when it ends in ".geo"
    // (any case); else empty (the drop is ignored)
    static QString _GeoDatei_Aus_Drop(const QStringList& Dateien);
    // stores the geometry file and its programme in the operation
    TErgebnis<> _GeoDatei_Zuweisen(int Nummer, const QString& Datei);

    // --- work plan from the workbook -------------------------------------------------------------
    // one usable row of the range
    struct TExcelZeile {
        QString KostSt;   // column 1 as it stands
        QString RZeit;    // column 2, empty when the cell is empty
        QString EZeit;    // column 3, empty when the cell is empty
    };
    // the rows of the range whose first cell is not empty, in their order
    static QList<TExcelZeile> _Excel_Zeilen(const TBereichArray& Bereich);

    // "Arbeitsplan neu aus Exceldatei": reads the range of the workbook;
    // only when that succeeded the article's operations are replaced by one
    // per row (cost-centre rule, then the times of the row), in one
    // transaction. A row whose cost centre is no number is skipped; the
    // answer holds a note for each, "Fehler bei der Übernahme der
    // Arbeitsplankostenstelle: " + column 1, for the window to show.
    // The caller asked before. Abgebrochen when the range was not read
    // (nothing changed); a Fehler when writing failed (rolled back).
    TErgebnis<QStringList> _Arbeitsplan_Aus_Excel(const QString& ArtikelNr, const QString& Datei,
                                                  T_dataOleOffice& Office, const TMaterialAngaben& Material);
    TErgebnis<QStringList> _Arbeitsplan_Aus_Excel(const QString& ArtikelNr, const QString& Datei,
                                                  T_dataOleOffice& Office)
    {
        return _Arbeitsplan_Aus_Excel(ArtikelNr, Datei, Office, TMaterialAngaben());
    }
    // "Nur Zeiten neu holen": every operation whose cost centre stands in
    // column 1 takes RZEIT and EZEIT of the first such row; others stay. A
    // time that is no number leaves its operation as it is; the answer holds
    // a note for each, "Fehler beim Abgleich der Arbeitsplankostenstelle: "
    // + cost centre.
    TErgebnis<QStringList> _Zeiten_Aus_Excel(const QString& ArtikelNr, const QString& Datei, T_dataOleOffice& Office);

    // --- changing operations -------------------------------------------------------------------
    // A new empty operation (quantity 1) of the article under that number
    // and position, committed and told as a change of the article; Fehler
    // "Problem beim Anlegen des Arbeitsgangs." when the database refused it.
    TErgebnis<> _Arbeitsgang_Neu(const QString& ArtikelNr, int Nummer, int AgPos);
    // The operation of that number removed from the article's plan,
    // committed and told as a change of the article.
    TErgebnis<> _Arbeitsgang_Loeschen(const QString& ArtikelNr, int Nummer);
    // Appends an operation at the cost centre with the cost-centre rule
    // (operation text, set-up default); the new NUMMER, or the failing
    // step's Fehler ("Problem beim Anlegen des Arbeitsgangs." for the write).
    TErgebnis<int> _Arbeitsgang_Anhaengen(const QString& ArtikelNr, int KostSt, const TMaterialAngaben& Material);
    TErgebnis<int> _Arbeitsgang_Anhaengen(const QString& ArtikelNr, int KostSt)
    {
        return _Arbeitsgang_Anhaengen(ArtikelNr, KostSt, TMaterialAngaben());
    }
    // Appends copies of the operations of another article in AGPOS order
    // (AGPOS, ANZAHL, KOSTST, ARBGANG, RZEIT, EZEIT as they stand; not the
    // programme and geometry file; without the cost-centre rule), in one
    // transaction; the count.
    TErgebnis<int> _Arbeitsplan_Aus_Artikel_Anhaengen(const QString& ArtikelNr, const QString& VorlageNr);

    // --- whole plans (the article service's routines of the work plan) ---------------------------
    // deletes the article's work plan (the number upper-cased)
    TErgebnis<> _LoescheArbeitsplanZuArtikel(const QString& ArtikelNr);
    // ART_ARBEITSPLAN_KOPIEREN in a transaction of its own; a failure with
    // its message (the window confirms "Der Arbeitsplan wurde kopiert.")
    TErgebnis<> _ArbeitsplanKopieren(const QString& AltNr, const QString& NeuNr);

private:
    static double zahl(const QString& text, bool* ok);
    mv::db::Transaction* m_ta;
};
