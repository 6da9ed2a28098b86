// The forecast grid model.
#include "disposition/prognose/forecast.h"

#include <QApplication>
#include <QMap>
#include <algorithm>

namespace {

QColor fensterfarbe() { return QApplication::palette().color(QPalette::Base); }

// An invalid `farbe` is replaced by the window's base colour, so the finished cell has a usable
// colour even when the caller has none. Row, Col and Block keep their defaults here: Anordnen
// fills in the position later, and Block_Hinzufuegen sets the back pointer.
TForeCastCellData zelle(Tfc_CellTyp typ, const QString& text, int id, const QColor& farbe, TForeCast* f)
{
    TForeCastCellData z;
    z.CellTyp = typ;
    z.Text = text;
    z.Id = id;
    z.Color = farbe.isValid() ? farbe : fensterfarbe();
    z.ForeCast = f;
    return z;
}

} // namespace

void TForeCastArtikel::ZeilenBerechnen()
{
    // The key pairs year with month, so March 2026 and March 2027 are counted apart. Three March
    // lines and one April line give counts of 3 and 1, hence three rows, because lines of
    // different months share a row side by side. With no blocks the result is 0.
    QMap<QPair<int, int>, int> jeMonat;
    int groesste = 0;
    for (const auto& b : Bloecke)
        groesste = std::max(groesste, ++jeMonat[qMakePair(b->Jahr, b->Monat)]);
    Zeilen = groesste;
}

TForeCast::TForeCast(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TForeCast"));
    const QColor f = fensterfarbe();
    // Pairs each column description with its cell type and width. The entries hold pointers to the
    // members, so the loop writes straight into this object.
    struct {
        TForeCastColData* d;
        Tfc_CellTyp t;
        int breite;
    } const spalten[] = {{&ColData_Artikel, fcct_Artikel, 100}, {&ColData_Losgroesse, fcct_LosGroesse, 20},
                         {&ColData_Tag, fcct_Tag, 10},          {&ColData_Bedarf, fcct_Bedarf, 30},
                         {&ColData_Geliefert, fcct_Geliefert, 30}, {&ColData_RestBedarf, fcct_RestBedarf, 30}};
    for (const auto& s : spalten) {
        s.d->CellTyp = s.t;
        s.d->Width = s.breite;
        s.d->BackgroundColor = f;
    }
}

TForeCast::~TForeCast()
{
    // Cuts off the receivers while the members still exist; QObject's own destructor would do so
    // after the articles and cells are gone.
    disconnect(this, &TForeCast::OnCellDataChanged, nullptr, nullptr);
}

TForeCastArtikel* TForeCast::Artikel_Hinzufuegen(const QString& ArtikelNr, int Id, const QString& LosGroesse)
{
    auto a = std::make_unique<TForeCastArtikel>();
    a->ArtikelNr = ArtikelNr;
    // The invalid QColor() makes zelle choose the window colour. This cell belongs to no block, so
    // its Block stays null.
    a->LosGroesse = zelle(fcct_LosGroesse, LosGroesse, Id, QColor(), this);
    ArtikelListe.push_back(std::move(a));
    // The list holds unique_ptrs, so the returned address stays valid when the vector grows and
    // moves its entries. The model keeps ownership.
    return ArtikelListe.back().get();
}

void TForeCast::Kalender_Hinzufuegen(int Monat, int Jahr) { Kalender.KalenderDatenList.push_back({Monat, Jahr}); }

TForeCastCellBlock* TForeCast::Block_Hinzufuegen(TForeCastArtikel* Artikel, const TForeCastZeile& z)
{
    auto b = std::make_unique<TForeCastCellBlock>();
    b->Tag = z.Tag;
    b->Monat = z.Monat;
    b->Jahr = z.Jahr;
    // The four cells share the line's Id and colour; a search by identity therefore ends at the
    // day cell, the first one in Cells().
    b->Tag_Cell = zelle(fcct_Tag, QString::number(z.Tag), z.Id, z.Farbe, this);
    b->Bedarf = zelle(fcct_Bedarf, z.Bedarf, z.Id, z.Farbe, this);
    b->Geliefert = zelle(fcct_Geliefert, z.Geliefert, z.Id, z.Farbe, this);
    b->RestBedarf = zelle(fcct_RestBedarf, z.RestBedarf, z.Id, z.Farbe, this);
    // The back pointers can be set before the move below, since moving the unique_ptr leaves the
    // block at its heap address.
    for (TForeCastCellData* c : b->Cells())
        c->Block = b.get();
    Artikel->Bloecke.push_back(std::move(b));
    // Recounted after each insertion because Zeilen_Gesamt and Anordnen read the stored Zeilen and
    // don't count the blocks themselves.
    Artikel->ZeilenBerechnen();
    return Artikel->Bloecke.back().get();
}

TForeCastColData* TForeCast::colData(Tfc_CellTyp Typ)
{
    switch (Typ) {
    case fcct_Artikel:
        return &ColData_Artikel;
    case fcct_LosGroesse:
        return &ColData_Losgroesse;
    case fcct_Tag:
        return &ColData_Tag;
    case fcct_Bedarf:
        return &ColData_Bedarf;
    case fcct_Geliefert:
        return &ColData_Geliefert;
    case fcct_RestBedarf:
        return &ColData_RestBedarf;
    default:
        return nullptr;
    }
}

void TForeCast::Spalte_Hinzufuegen(Tfc_CellTyp Typ, int Spalte, const QString& GruppenTitel, const QString& Titel)
{
    TForeCastColData* d = colData(Typ);
    // colData returns null for fcct_None, and such a column is dropped without an error.
    if (!d)
        return;
    // The three lists run in parallel: the same index in Cols, Title and GroupTitle describes one
    // grid column, so they must grow and be cleared together.
    d->Cols << QString::number(Spalte);
    d->Title << Titel;
    d->GroupTitle << GruppenTitel;
}

TForeCastCellData* TForeCast::Zelle_Suchen(int Modus, int Spalte, int Id, int Zeile)
{
    // A mode other than 0 or 1 matches nothing. Mode 0 compares positions, which are -1 until
    // Anordnen has run, so a search by real coordinates needs the layout first.
    auto passt = [&](TForeCastCellData* c) {
        return Modus == 0 ? (c->Col == Spalte && c->Row == Zeile) : (Modus == 1 && c->Id == Id);
    };
    for (const auto& a : ArtikelListe)
        if (passt(&a->LosGroesse))
            return &a->LosGroesse;
    for (const auto& a : ArtikelListe)
        for (const auto& b : a->Bloecke)
            for (TForeCastCellData* c : b->Cells())
                if (passt(c))
                    return c;
    return nullptr;
}

QColor TForeCast::Zellfarbe(int Spalte, int Zeile)
{
    for (const auto& a : ArtikelListe)
        for (const auto& b : a->Bloecke)
            for (TForeCastCellData* c : b->Cells())
                if (c->Col == Spalte && c->Row == Zeile)
                    return c->Color;
    // Lot size cells are not searched, so their positions get this colour too, like empty ones.
    return fensterfarbe();
}

int TForeCast::Zeilen_Gesamt() const
{
    int n = 0;
    // Fixed rows are not included: articles with 3 and 1 rows give 4.
    for (const auto& a : ArtikelListe)
        n += a->Zeilen;
    return n;
}

void TForeCast::Zelltext_Setzen(TForeCastCellData* Zelle, const QString& Text)
{
    if (!Zelle)
        return;
    Zelle->Text = Text;
    // Emitted after the text is stored, so a receiver reads the new value from the cell. The old
    // text is not compared, so setting an equal text signals as well.
    emit OnCellDataChanged(this, Zelle);
}

// Three months with four columns each and two fixed columns give 3 * 4 + 2 = 14.
int TForeCast::Spalten_Gesamt() const { return Kalender.Anzahl() * ColsJeKalenderBlock + FixColsVorKalenderBlock; }

int TForeCast::monatsIndex(int Monat, int Jahr) const
{
    // If a month was entered twice, the first entry wins.
    for (int i = 0; i < Kalender.Anzahl(); ++i)
        if (Kalender.KalenderDatenList[size_t(i)].Monat == Monat && Kalender.KalenderDatenList[size_t(i)].Jahr == Jahr)
            return i;
    return -1;
}

void TForeCast::Anordnen()
{
    // Spalte_Hinzufuegen appends, so a repeated layout would double the columns without this
    // clearing. Width, colour and type stay as the constructor set them.
    for (TForeCastColData* d : {&ColData_Artikel, &ColData_Losgroesse, &ColData_Tag, &ColData_Bedarf, &ColData_Geliefert,
                                &ColData_RestBedarf}) {
        d->Cols.clear();
        d->Title.clear();
        d->GroupTitle.clear();
    }
    Spalte_Hinzufuegen(fcct_Artikel, 0, QString(), QStringLiteral("Artikel"));
    Spalte_Hinzufuegen(fcct_LosGroesse, 1, QString(), QStringLiteral("Losgröße"));
    const Tfc_CellTyp typen[] = {fcct_Tag, fcct_Bedarf, fcct_Geliefert, fcct_RestBedarf};
    const char* titel[] = {"Tag", "Bedarf", "Geliefert", "Restbedarf"};
    for (int m = 0; m < Kalender.Anzahl(); ++m) {
        const TForeCastKalenderDaten& k = Kalender.KalenderDatenList[size_t(m)];
        const QString gruppe = QString::number(k.Monat) + QLatin1Char('/') + QString::number(k.Jahr);
        // The second limit keeps `i` inside the four-entry arrays if ColsJeKalenderBlock is set
        // higher. With the defaults, the delivered column (i = 2) of the second month (m = 1)
        // lands at 2 + 1 * 4 + 2 = 8.
        for (int i = 0; i < ColsJeKalenderBlock && i < 4; ++i)
            Spalte_Hinzufuegen(typen[i], FixColsVorKalenderBlock + m * ColsJeKalenderBlock + i, gruppe,
                               QString::fromUtf8(titel[i]));
    }
    int zeile = FixColsVorKalenderBlock;  // the fixed rows
    for (const auto& a : ArtikelListe) {
        a->LosGroesse.Row = zeile;
        a->LosGroesse.Col = 1;
        QMap<int, int> belegt;  // month index -> rows used
        for (const auto& b : a->Bloecke) {
            const int m = monatsIndex(b->Monat, b->Jahr);
            // A line whose month is not in the calendar gets no position and takes up no row in
            // `belegt`.
            if (m < 0)
                continue;
            // A month not yet in the map starts at 0, and the increment reserves the row for this
            // block. For an article starting at row 2, its third March line gets row 4 while its
            // first April line still gets row 2.
            const int r = zeile + belegt[m]++;
            int c = FixColsVorKalenderBlock + m * ColsJeKalenderBlock;
            for (TForeCastCellData* z : b->Cells()) {
                z->Row = r;
                z->Col = c++;
            }
        }
        // Moves on by the article's tallest month: after an article at row 2 with three rows, the
        // next starts at row 5.
        zeile += a->Zeilen;
    }
}
