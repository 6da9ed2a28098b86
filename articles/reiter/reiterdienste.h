#pragma once
// The rules of the article tabs that need no screen: the order list's
// statements with their bound filters and the sort clause the user
// composes, the coverage colour of an order row, the cost per unit of the
// cost development, the sort key and the net price of the purchase prices,
// the where-used and quotation statements, and the texts of the copy
// dialog.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace artikelreiter {

// A statement with its bound values (":cArtikelNr" and the filters).
struct Abfrage {
    QString sql;
    QVariantMap parameter;
};

// --- orders tab -------------------------------------------------------------

// One entry of the sort list: caption, sort column, ticked.
struct SortEintrag {
    QString titel;
    QString spalte;
    bool aktiv = false;
};

// The four entries in their first order ("Auftrag", "Kunde", "Termin",
// "Lieferdatum"); the one whose caption is `vorgabe` starts ticked.
QList<SortEintrag> sortierVorgabe(const QString& vorgabe);

// The sort clause: "order by AP.TERMIN asc" when nothing is ticked, else
// each ticked entry in list order with the direction and the order number
// and position as tie-breakers.
QString auftraegeSortierung(const QList<SortEintrag>& eintraege, bool absteigend);

// The filters of the orders tab; status "X" (none), "N" open, "J" done.
struct AuftragsFilter {
    QString kundenNr;
    QDate terminVon;
    QDate terminBis;
    QString status = QStringLiteral("X");
};

// The order rows of the article (direct variant: the article is a position
// of the order), filters bound, followed by the sort clause.
Abfrage auftraegeAbfrage(const QString& artikelNr, const AuftragsFilter& f, const QString& sortierung);
// The sums MENGE, LMENGE, BWERT over the same positions.
Abfrage auftraegeSummen(const QString& artikelNr, const AuftragsFilter& f);

// The colour of the coverage cell; Keine leaves the cell as it is.
enum class Deckung { Keine, Rot, Gelb, Gruen };
Deckung deckungsFarbe(const QString& durchLagerauftrag, double deckungsmenge, int deckungsStatus);
// A cancelled position (TYP "STORNO" in any case, blanks around it).
bool istStorno(const QString& typ);
// The MK column: blank for an empty value and for "0".
QString mkAnzeige(const QString& raAuftragNr);

// --- cost development ---------------------------------------------------------

// Total cost per delivered unit, else per ordered unit, else 0.
double kostenProEinheit(double gesamtkosten, double liefermenge, double bestellmenge);

// One row per order position line of the article, newest order first:
// customer, quantities, delivery, revenue, material and production cost,
// total cost and profit (the cost per unit is kostenProEinheit of a row).
Abfrage kostenentwicklungAbfrage(const QString& artikelNr);

// --- quotations and where-used -------------------------------------------------

Abfrage angeboteAbfrage(const QString& artikelNr);
Abfrage teileverwendungAbfrage(const QString& artikelNr);

// --- purchasing tab -------------------------------------------------------------

// Sort keys of the purchase prices: 0 "Eingabe", 1 "Lieferant", 2 "Gültig
// von", 3 "Gültig bis", 4 "Ab Menge". The direction applies to the supplier
// name as well.
QString einkaufspreiseSortierung(int schluessel, bool absteigend);
// The purchase prices of the article (KZ "A"), with the supplier's name.
Abfrage einkaufspreiseAbfrage(const QString& artikelNr, int schluessel, bool absteigend);
// The sales prices of the article (kind "P"), done ones first, then by
// group number, newest validity and quantity.
Abfrage verkaufspreiseAbfrage(const QString& artikelNr);

// Net price of a purchase price row: WERT per price quantity (1 when null
// or not above 0) less PROZENT (0 when null).
double nettopreis(const QVariant& wert, const QVariant& preismenge, const QVariant& prozent);

// The purchase-document positions of the article (KENNZEICHEN "A"), with
// the document kind, the blanket/call-off flags and the supplier's name,
// newest date first.
Abfrage bestellungenAbfrage(const QString& artikelNr);
// The goods receipts of the article, newest first.
Abfrage lieferungenAbfrage(const QString& artikelNr);
// The invoice positions of the article with the invoice date and the
// customer's name, highest invoice number first.
Abfrage rechnungenAbfrage(const QString& artikelNr);

// The colours of an order row; Keine keeps the grid's colours. A later
// rule wins: enquiry, requisition, blanket order, call-off order.
enum class BestellFarbe { Keine, Anfrage, Anforderung, Rahmen, Abruf };
BestellFarbe bestellFarbe(const QString& belegart, const QString& mkkz, const QString& mkabruf);

// --- copy dialog ----------------------------------------------------------------

struct KopieTexte {
    QString caption, label1, label2, label3;
    bool nurZiffern = false;
};
// The texts of mode 0 to 4; nothing for other modes.
std::optional<KopieTexte> kopieTexte(int modus);
// The number the copy gets: the trimmed, upper-cased entry; nothing when
// it is empty.
std::optional<QString> kopieNummer(const QString& eingabe);

} // namespace artikelreiter
