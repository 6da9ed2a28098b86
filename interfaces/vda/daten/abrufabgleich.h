#pragma once
// The call-off analysis without a window: the customer's schedule lines of
// one article against the open delivery-schedule order positions, after
// their coverage has been paired (deckung_nr, status 12 paired with a
// smaller position, 13 in need of a change). The analysis lists the
// measures that bring the orders in line: a new order for a line no
// position covers, the line's quantity for a paired position that differs,
// the nearest open line's date (and quantity) for an unpaired position.
// The adjustment carries the quantity and date measures out against the
// orders and writes a forecast measure for each (through the forecast
// area's interface); new orders are handed to
// the creator the call-off window installs.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

class T_dataArtikel;
class T_dataAuftrag;

// a schedule line of the call-off (kind "A" a line of this article)
struct TAbruf_Zeile {
    int Nummer = 0;
    QString SatzArt = QStringLiteral("A");
    QDate Datum;
    double Menge = 0;
    int DeckungNr = 0;
    int Status = 0;
};

// an order position of the article's delivery-schedule orders
struct TAbruf_Position {
    int AuftragNr = 0;
    int AufPos = 0;
    QString SatzArt = QStringLiteral("A");
    QDate Termin;
    QDate InternerTermin;
    double BMenge = 0;
    QString ArtikelNr;
    QString KundenNr;
    QString Preisart = QStringLiteral("A");
    QString Versandtermin;
    int DeckungNr = 0;
    int Status = 0;
};

// one measure row: 1 new order, 2 date and quantity, 3 quantity, 4 date
struct TAbruf_Massnahme {
    QString Verarbeiten = QStringLiteral("J");
    int Nummer513Ar = 0;
    int AuftragNr = 0;
    int AufPos = 0;
    int Typ = 0;
    QString Text;
    QDate TerminAlt, TerminNeu;
    double MengeAlt = 0, MengeNeu = 0;
    bool AuftragNeu = false, Menge = false, Termin = false;
    bool Erledigt = false;
};

class TEDI_VDA_Abgleich {
public:
    QList<TAbruf_Zeile> Abrufe;
    QList<TAbruf_Position> Positionen;
    QList<TAbruf_Massnahme> Massnahmen;
    int PaarZaehler = 0;
    bool NurMitMenge = true;

    // records one measure (types 3 and 4 merge into the position's row)
    void _Massnahme_Erfassen(int AuftragNr, int AufPos, const QString& Text, double MengeNeu, double MengeAlt,
                             const QDate& TerminNeu, const QDate& TerminAlt, int Typ, int Nummer513Ar);
    // the measure list of the current lists
    void _Analyse();

    // A new order for one schedule line (quantity, date, line); the call-off
    // window installs it. Without one, type-1 rows stay not done.
    std::function<bool(double Menge, const QDate& Termin, int Nummer513Ar)> Auftrag_Erzeugen;

    // Carries the measures out; the number of rows done. A quantity change
    // whose price lookup finds no price row (or no price unit) is left not
    // done; one whose lookup failed too, its answer kept in Preisfehler.
    int _Abgleich(T_dataAuftrag& Auftraege, T_dataArtikel& Artikel);
    // the price lookups of the last _Abgleich that failed, one each
    QList<TErgebnis<>> Preisfehler;
    // the forecast measures of the last _Abgleich that were not written
    QList<TErgebnis<>> Massnahmefehler;

};
