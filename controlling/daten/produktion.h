#pragma once
// The production evaluations: the performance of the cost centres (the
// planned times of each operation, scaled to the quantity booked into
// stock from production orders and priced with the hourly rate; kept per
// user in PROD_LEIST) and the costs of production scrap (per time record
// with scrap from ART_GET_AUSSCHUSSKOSTEN_ET, summed per month). Cost
// centres are bound as integers; no choice filters nothing, a choice
// without cost centres finds nothing.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/ergebnis.h"

// a node of the cost-centre tree: a group with its cost centres and
// sub-groups, or a cost centre
struct TKostenstellenKnoten {
    QString Text;
    int Nummer = 0;
    bool Gruppe = true;
    QList<TKostenstellenKnoten> Kinder;
};

struct TProdLeistFilter {
    QDate Von, Bis;  // empty: no limit
    std::optional<QList<int>> Kostenstellen;
};

struct TProdLeistung {
    int KostSt = 0;
    QString KostBez;
    double Wert = 0;
};

// "K" cost centre, "B" booking date, "A" order, "T" part
enum class TProdLeistSortierung { Kostenstelle, Buchungsdatum, Auftrag, Teil };

struct TAusschussFilter {
    QDate Von, Bis;
    QString ArtikelNr;
    int SollKostenSt = 0;  // 0: all
    // "Artikelnummer", "Auftrag", "Erfassungsdatum", "Sollkostenstelle",
    // "Ausschussmenge", "Ausschusskosten"
    int Sortierung = 0;
    bool Absteigend = false;
};

struct TAusschussMonat {
    int Monat = 0, Jahr = 0;
    double Menge = 0, Kosten = 0;
    // "03/2024"
    QString Beschriftung() const;
};

struct TAusschussErgebnis {
    QList<QVariantMap> Zeilen;  // the procedure's columns
    double Menge = 0, Kosten = 0;
    QList<TAusschussMonat> Monate;
};

namespace produktion {

// the tree of the cost-centre groups (roots: groups without a parent)
TErgebnis<QList<TKostenstellenKnoten>> Kostenstellen_Baum();
// the cost centres of a group and all groups below it; a cost centre
// node gives itself
TErgebnis<QList<int>> Kostenstellen_Von(const TKostenstellenKnoten& Knoten);

// empties the user's PROD_LEIST rows
TErgebnis<> Prod_Leist_Loeschen(int UserNr);
// the performance per cost centre above 0, largest first, written as the
// user's PROD_LEIST rows (the old ones replaced)
TErgebnis<QList<TProdLeistung>> Auswertung(int UserNr, const TProdLeistFilter& Filter);
// the user's PROD_LEIST rows, largest first
TErgebnis<QList<QVariantMap>> Liste(int UserNr);
// one row per booking and operation (KOSTST, KOSTBEZ, BUCHUNGSDATUM,
// AUFTRAGNR, POS, TEILENR, FAMENGE, RZEIT, FZEIT, LAGERMENGE, WERT)
TErgebnis<QList<QVariantMap>> Detail(const TProdLeistFilter& Filter, TProdLeistSortierung Sortierung);

TErgebnis<TAusschussErgebnis> Ausschuss(const TAusschussFilter& Filter);

} // namespace produktion
