#pragma once
// The records with which business windows hand a workbook evaluation to
// T_dataOleOffice and get its results back.
#include <QString>
#include <array>

// one cell (an address such as "A4" or a workbook name; for a search the
// column letters) and its value
struct recFormelEingabeDaten {
    QString Zelle;
    QString Wert;
};
using arrFormelEingabeDaten = std::array<recFormelEingabeDaten, 10>;

// One formula evaluation, filled by the caller; Wert1 to Wert3 are written
// back.
struct recFormelDaten {
    QString Art;      // "Formel" or "Find"
    QString Datei;    // full path of the workbook
    QString Tabelle;  // worksheet (for "Formel" only for cells given by address)
    // "Formel": input cell and value; "Find": column and wanted value;
    // entries with an empty cell or value are skipped
    arrFormelEingabeDaten Eingaben;
    QString Bereich;  // "Find": the named range searched
    // "Formel": result cells (address or name); "Find": result columns
    QString Ergebnis1, Ergebnis2, Ergebnis3;
    double Wert1 = 0, Wert2 = 0, Wert3 = 0;
    // "Find": a note for the user the search went on after (a first column
    // outside the range); the caller shows it
    QString Hinweis;
};

struct recSuchDaten {
    QString Spalte;
    QString Wert;
};
struct recFundDaten {
    QString Spalte;
    QString Wert;
};
using arrSuchDaten = std::array<recSuchDaten, 10>;
using arrFundDaten = std::array<recFundDaten, 10>;

// A search in the open workbook with text results: the caller sets the
// criteria, the range and the result columns; the search fills the values.
struct recFindDaten2 {
    arrSuchDaten Suchdaten;
    QString Bereichsname;
    arrFundDaten Funddaten;
    // as recFormelDaten::Hinweis
    QString Hinweis;
};

// 25 rows by 25 columns of texts, both counted from 1: (r, c) holds the
// text of the c-th cell of the r-th row of a named range.
class TBereichArray {
public:
    static constexpr int Groesse = 25;
    QString& operator()(int zeile, int spalte) { return m_zellen.at(index(zeile, spalte)); }
    const QString& operator()(int zeile, int spalte) const { return m_zellen.at(index(zeile, spalte)); }
    void leeren() { m_zellen.fill(QString()); }

private:
    static std::size_t index(int zeile, int spalte)
    {
        // out of 1..25 gives an index at() refuses
        if (zeile < 1 || zeile > Groesse || spalte < 1 || spalte > Groesse)
            return std::size_t(-1);
        return std::size_t((zeile - 1) * Groesse + (spalte - 1));
    }
    std::array<QString, Groesse * Groesse> m_zellen;
};
