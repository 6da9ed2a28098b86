#pragma once
// TDispoFertigungDienst: the disposition of one production-order position
// (LAUFPOS), without a screen. It builds the first level of the
// position's parts tree (all levels when opened from the cost-centre
// loading), computes a node's figures and what is still to procure,
// reserves stock for the production order (OBERAUFART "F"), writes
// requisitions and direct purchase orders, and guards the operations the
// planning board has already placed. Values are always bound.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QString>
#include <functional>

#include "disposition/dispoauftrag/dispoauftragdienst.h"

namespace mv::db {
class Transaction;
}

// the production-order position as the opener hands it over
struct TFertDispoPosition {
    int AuftragNr = 0;
    int AufPos = 0;
    QString TeileNr;
    double Bedarf = 0;
    QDate Termin;
    bool Aufruf_Aus_Belegung = false;
};

// one operation of a node as the operations grid shows it
struct TFertArbeitsgang {
    int Nummer = 0;
    int AgPos = 0;
    int KostSt = 0;
    QString Arbgang;  // rich text
    double RZeit = 0;
    double FZeit = 0;
    QDate Termin;
    QString ProgWerkzeug;
    bool Erledigt = false;
    QDateTime Starttermin;
    bool Eingeplant = false;
};

// the figures of a node's part
struct TFertZahlen {
    bool Vorhanden = false;
    QString Typ;
    QString Lagerteil;
    double Lagerbestand = 0;  // as booked, may be negative
    double Mindestbestand = 0;
    double Maximalbestand = 0;
    double Losgroesse = 0;
    double Reserviert = 0;
    double Bestellt = 0;
    double InFertigung = 0;
    double Angefordert = 0;
    double Freibestand = 0;
    double Verfuegbar = 0;
};

// a row of the node's requisition, production-order or purchase-order grid
struct TFertBelegZeile {
    int Nummer = 0;      // ANFORDERUNG.NUMMER, LAUFPOS.NUMMER or BESTPOS.BESTNR
    int TeileID = 0;     // the tree node it belongs to (0: another order's)
    int Auftrag = 0;     // OBERAUFNR, LAUFPOS.AUFTRAGNR or BESTNR
    int Pos = 0;
    double Menge = 0;
    QDate Termin;
    int BestellNr = 0;   // requisitions: the purchase order, -1 or 0 none
    int UnterAufNr = 0;  // requisitions: the production order
    bool Erledigt = false;  // requisitions: ERLEDIGT_LIEFERUNG
    bool Mahnung = false;   // purchase orders: MKKZ "J"
};

class TDispoFertigungDienst : public QObject {
    Q_OBJECT
public:
    explicit TDispoFertigungDienst(QObject* owner = nullptr);
    ~TDispoFertigungDienst() override;

    // The root of the position's tree; builds it when missing: the root, the
    // root article's material and one row per bill-of-materials line (all
    // levels from the cost-centre loading), in one transaction, and links
    // LAUFPOS.TEILEID to the root. A line whose article is missing ends the
    // build (what was written stays). Fehler with the message when the bill
    // of materials contains its own article (nothing written); 0 for a
    // missing article.
    TErgebnis<int> Stueckliste_Anlegen(const TFertDispoPosition& P, bool* Neu = nullptr);
    QList<TDispoKnoten> Baum_Lesen(const TFertDispoPosition& P);

    // "Alle reservieren / disponieren" over the first level below the root:
    // nodes already disposed are passed over; a reserved node keeps its
    // reservation (its sub-parts are disposed when it is); every other node
    // reserves its demand, is disposed when nothing is left to procure
    // (its sub-parts with it) and stores demand, quantity and date. When the
    // allotment took stock promised to a later order, `Weiter` is asked
    // (part, allotment, available before); false stops after that node.
    // The number of nodes reserved; Fehler "Fehler beim Disponieren." with
    // the reason when a node could not be reserved (earlier nodes stay
    // written). `Schritt` is told (done, total) over the
    // first-level nodes: (0, total) first, then after each node.
    using Zuteilungsfrage = std::function<bool(const TDispoKnoten&, double, double)>;
    using Fortschritt = std::function<void(int, int)>;
    TErgebnis<int> Alle_Disponieren(const TFertDispoPosition& P, int Wurzel, const Zuteilungsfrage& Weiter = {},
                                    const Fortschritt& Schritt = {});

    // the node's demand for the position (root demand × quantities per unit)
    double Bedarf(int TeileID);
    // the figures of the part; Fehler with the reason when the stock
    // figures could not be read
    TErgebnis<TFertZahlen> Zahlen(const QString& TeileArt, const QString& TeileNr, const QDate& Termin);
    // reserved − stock + minimum − ordered − in production − requisitioned,
    // not below 0; a lot size above it is the minimum (not for materials)
    static double Bestellmenge(const TFertZahlen& Z, bool Material);

    bool Reservierung_Vorhanden(int TeileID);
    // the figures stored with the node's reservation ("Vor Reservierung")
    struct TVorReservierung {
        bool Vorhanden = false;
        double Lagerbestand = 0, Mindestbestand = 0, Reserviert = 0, Bestellt = 0, InFertigung = 0;
        double Freibestand() const { return Lagerbestand - Mindestbestand - Reserviert; }
        double Verfuegbar() const { return Bestellt + Freibestand() + InFertigung; }
    };
    TVorReservierung Vor_Reservierung(int TeileID);
    // the node's reserved quantity (0 without reservation) and the quantity
    // the stock allotted to it
    double Reservierungsmenge(int TeileID);
    double Zuteilung(int TeileID);
    // One LAGERRES row for the node (OBERAUFART "F") with the figures,
    // description and value; the node's demand becomes the quantity.
    // Abgelehnt with the reason (no quantity, already reserved); Fehler when
    // the figures could not be read or the row not written.
    TErgebnis<> Reservierung_Anlegen(const TFertDispoPosition& P, const TDispoKnoten& Knoten, double Menge);
    // The node's reservation, its operations that are not yet planned and
    // its allotment, in one transaction; planned operations stay. Fehler
    // with the message when it could not be deleted.
    TErgebnis<> Reservierung_Loeschen(int TeileID);

    // a requisition of the node for purchasing or production (OBERAUFART
    // "F"); Fehler with the message when it could not be written
    TErgebnis<> Anfordern(const TFertDispoPosition& P, const TDispoKnoten& Knoten, double Menge, const QDate& Termin,
                   const QString& Bemerkung);
    // A purchase order for the node (quantity ÷ FAKTOR_BESTME, 0 counting
    // as 1) with a done requisition linking it; the number or -1 with the
    // message ("12a ist keine gültige Nummer!" for a quantity that is no number).
    int Bestellen(const TFertDispoPosition& P, const TDispoKnoten& Knoten, const QString& Menge, const QDate& Termin,
                  const QString& Bemerkung, QString* Meldung = nullptr);

    // A sub-position of the production order for the node's part: POS the
    // highest plus 1, quantity, date, the node as its tree (TEILEID), made
    // for this order and position (OBERAUFTRAGART "F"), unit, text and
    // change index from the article; opened from the cost-centre loading the
    // node becomes the new position's root. One transaction; the new POS,
    // or -1 with the message.
    int Fertigungsposition_Anlegen(const TFertDispoPosition& P, const TDispoKnoten& Knoten, double Menge,
                                   const QDate& Termin, QString* Meldung = nullptr);

    // operations of a node from the work plan (FZEIT = EZEIT × quantity,
    // TERMIN the date); planned operations are kept, the others replaced
    int Arbeitsgaenge_Aus_Stamm(int TeileID, const QString& TeileNr, double Menge, const QDate& Termin);
    // the message when the operation may not be deleted (empty: deleted)
    QString Arbeitsgang_Loeschen(int Nummer);
    bool Arbeitsgang_Eingeplant(int Nummer);
    // the root's flag as the tree below it stands ("J" when every node below is disposed)
    void Wurzel_Abschliessen(int Wurzel);
    // a new open operation of the node (the user fills position and cost
    // centre); its NUMMER
    int Arbeitsgang_Neu(int TeileID);
    // One field typed into the operations grid: AGPOS, KOSTST, ARBGANG, RZEIT,
    // FZEIT, TERMIN, PROGWERKZEUG, ERLEDIGT ("J"/"N") or STARTTERMIN. A cost
    // centre must exist ("Kostenstelle nicht vorhanden !") and brings its
    // default text and set-up time; a planned operation keeps its cost centre
    // and start date. The message when refused (empty: written).
    QString Arbeitsgang_Feld(int Nummer, const QString& Feld, const QVariant& Wert);
    // Demand and allotted quantity of every node of the tree below the root.
    struct TZuteilung {
        double Bedarf = 0;
        double Zuteilung = 0;
    };
    QHash<int, TZuteilung> Zuteilungen(int Wurzel);
    // a disposed node with a demand that the stock did not fully cover
    // (drawn red in the tree)
    static bool Nicht_Vollstaendig(bool Disponiert, double Bedarf, double Zuteilung)
    {
        return Disponiert && Bedarf > 0 && Zuteilung < Bedarf;
    }

    // What exists for the node's part: its own requisitions and the open ones
    // of the same part; production-order positions of the node and open ones
    // of the part; purchase-order positions of the node and undelivered ones
    // of the part. Part numbers are bound.
    QList<TFertBelegZeile> Anforderungen(int TeileID, const QString& TeileNr);
    QList<TFertBelegZeile> Fertigungspositionen(int TeileID, const QString& TeileNr);
    QList<TFertBelegZeile> Bestellpositionen(int TeileID, const QString& TeileNr);
    // A requisition without a running purchase order (BESTELLNR 0, -1 or
    // empty); the message when refused (empty: deleted).
    QString Anforderung_Loeschen(int Nummer);

    // a node of an article that is not kept in stock: disposed, its demand
    // allotted in full (one transaction)
    void Nicht_Lagerteil_Disponieren(int TeileID, double Bedarf);

    // --- editing the tree ------------------------------------------------------
    // an article (with its material and bill of materials, all levels) or a
    // material below the node; the new node, 0 when the part is unknown,
    // Fehler when its bill of materials contains the article itself
    TErgebnis<int> Teil_Hinzufuegen(int OberteileID, const QString& TeileNr, const QString& Art);
    // The node with everything below it, in one transaction. Refused (the
    // message) while a reservation, then while a requisition exists in that
    // subtree, and for the root.
    QString Knoten_Loeschen(int TeileID);
    // The position's whole tree with the requisitions, operations and
    // reservations of its nodes, in one transaction; the position's link to
    // the tree is cleared. The number of nodes removed. `Schritt` is told
    // (done, total) over the nodes: (0, total) first, then after each node.
    int Fertigungsstueckliste_Loeschen(const TFertDispoPosition& P, const Fortschritt& Schritt = {});

    // supplier (its search name), lot size and delivery time of the part
    struct TTeilDaten {
        QString Lieferant;
        double Losgroesse = 0;
        double Lieferzeit = 0;
    };
    TTeilDaten Teildaten(const QString& TeileArt, const QString& TeileNr);
    // the part numbers in the tree below the root whose article does not exist
    QSet<QString> Fehlende_Artikel(int Wurzel);
    // the description of the part's storage place
    TErgebnis<QString> Lagerort(const QString& TeileArt, const QString& TeileNr);

    // SYSTEM.FERTAUF_ERZ_IN_DISPO: purchase orders straight from here
    bool Bestellung_Erlaubt();

    // the node's operations by position, those without a cost centre too
    QList<TFertArbeitsgang> Arbeitsgaenge(int TeileID);
    // start date and cost centre of an operation; refused for a planned one
    QString Arbeitsgang_Aendern(int Nummer, const QDateTime& Starttermin, int KostSt);

private:
    TErgebnis<int> stuecklisteAnlegen(const TFertDispoPosition& P, bool* Neu);
    mv::db::Transaction* m_ta;
    TDispoAuftragDienst* m_baum;
};
