#pragma once
// TForeCast: the in-memory model behind the forecast grid of the article
// demand planning. Two fixed columns (article number, lot size), then one
// block of four columns per calendar month (day, demand, delivered,
// remaining demand). It owns the month calendar, the articles with their
// schedule-line blocks and cells and the six column descriptions, knows
// which cell lies at which grid position and signals a cell's new text. No
// database work: the form fills it.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

enum Tfc_CellTyp { fcct_None, fcct_Artikel, fcct_LosGroesse, fcct_Tag, fcct_Bedarf, fcct_Geliefert, fcct_RestBedarf };

class TForeCast;
class TForeCastCellBlock;

struct TForeCastCellData {
    int Row = -1;  // grid position, -1 until laid out
    int Col = -1;
    Tfc_CellTyp CellTyp = fcct_None;
    QString Text;
    int Id = 0;  // identity (the data row's number)
    QColor Color;
    QString Text2;
    TForeCastCellBlock* Block = nullptr;
    TForeCast* ForeCast = nullptr;
};

struct TForeCastColData {
    int Width = 30;
    QColor BackgroundColor;
    Tfc_CellTyp CellTyp = fcct_None;
    QStringList Cols;  // grid column numbers
    QStringList Title;
    QStringList GroupTitle;
};

struct TForeCastKalenderDaten {
    int Monat = 0;
    int Jahr = 0;
};

class TForeCastKalender {
public:
    int Anzahl() const { return int(KalenderDatenList.size()); }
    std::vector<TForeCastKalenderDaten> KalenderDatenList;
};

// one delivery-schedule line of an article: its day and four cells
class TForeCastCellBlock {
public:
    int Tag = 0, Monat = 0, Jahr = 0;
    TForeCastCellData Tag_Cell, Bedarf, Geliefert, RestBedarf;
    QList<TForeCastCellData*> Cells() { return {&Tag_Cell, &Bedarf, &Geliefert, &RestBedarf}; }
};

class TForeCastArtikel {
public:
    QString ArtikelNr;
    int Zeilen = 0;  // grid rows the article needs
    std::vector<std::unique_ptr<TForeCastCellBlock>> Bloecke;
    TForeCastCellData LosGroesse;  // its own cell
    // the largest number of blocks in one month (at least 1 with blocks)
    void ZeilenBerechnen();
};

// the four values of one schedule line
struct TForeCastZeile {
    int Tag = 1, Monat = 1, Jahr = 2000;
    QString Bedarf, Geliefert, RestBedarf;
    int Id = 0;
    QColor Farbe;
};

class TForeCast : public QObject {
    Q_OBJECT
public:
    explicit TForeCast(QObject* owner = nullptr);
    ~TForeCast() override;

    int ColsJeKalenderBlock = 4;
    int FixColsVorKalenderBlock = 2;
    bool Active = false;
    std::vector<std::unique_ptr<TForeCastArtikel>> ArtikelListe;
    TForeCastKalender Kalender;
    TForeCastColData ColData_Artikel, ColData_Losgroesse, ColData_Tag, ColData_Bedarf, ColData_Geliefert,
        ColData_RestBedarf;

    TForeCastArtikel* Artikel_Hinzufuegen(const QString& ArtikelNr, int Id, const QString& LosGroesse);
    void Kalender_Hinzufuegen(int Monat, int Jahr);
    TForeCastCellBlock* Block_Hinzufuegen(TForeCastArtikel* Artikel, const TForeCastZeile& Zeile);
    // appends a column to the description of its type (types 1 to 6)
    void Spalte_Hinzufuegen(Tfc_CellTyp Typ, int Spalte, const QString& GruppenTitel, const QString& Titel);
    // Modus 0: the first cell at column and row; 1: the first with the
    // identity. Article cells first, then the blocks; nullptr when none.
    TForeCastCellData* Zelle_Suchen(int Modus, int Spalte, int Id, int Zeile);
    // the block cell's colour at the position, else the window colour
    QColor Zellfarbe(int Spalte, int Zeile);
    int Zeilen_Gesamt() const;
    void Zelltext_Setzen(TForeCastCellData* Zelle, const QString& Text);

    // the grid's columns: months x columns per block + fixed columns
    int Spalten_Gesamt() const;
    // Lays the grid out: an article's rows follow those of the articles
    // before it (after the fixed rows); a block's cells take the month's
    // columns on the article's next free row in that month; rows and columns
    // are written into the cells. The month blocks get their columns and
    // the group title month + "/" + year.
    void Anordnen();

signals:
    void OnCellDataChanged(QObject* Sender, TForeCastCellData* Zelle);

private:
    TForeCastColData* colData(Tfc_CellTyp Typ);
    int monatsIndex(int Monat, int Jahr) const;
};
