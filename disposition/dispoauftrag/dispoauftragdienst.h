#pragma once
// TDispoAuftragDienst: what the disposition window of one customer-order
// position does with the database, without a screen.
//
// It loads the position, builds its production parts tree from the bill of
// materials (with the operations of every produced part, scheduled
// backwards), reads the tree, keeps the disposed state of nodes and of the
// position, reserves stock, writes operations, requisitions and direct
// purchase orders, and edits the tree. Values are always bound parameters.
//
// The tree of a position is built in one transaction that first locks the
// position's row: two windows (or two programs) opening the same undisposed
// position end with one tree, and an interrupted build leaves nothing, so
// the next opening builds it again.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// the order position the window disposes
struct TDispoPosition {
    bool Gefunden = false;
    int AuftragNr = 0;
    int AufPos = 0;
    int Nummer = 0;  // AUFPOS.NUMMER
    QString ArtikelNr;
    double BMenge = 0;
    QString AuftragTyp;
    // AUFPOS.TERMIN or INTERNERTERMIN, as DISPOSITION_TERMIN_BASIS says
    QDate Basistermin;
    QString LagerAuf;    // "J": the position is itself a stock order
    QString Deckung;     // DECKUNG_DURCH_LAGERAUFTRAG
    QString Disponiert;  // as loaded
    QString PlanFauserKz;
    int TeileID = 0;  // as loaded
};

// one node of the tree as the window shows it, root first, then the
// children of each parent in bill-of-materials order
struct TDispoKnoten {
    int Nummer = 0;
    int OberteileID = 0;  // 0 on the root
    QString TeileNr;
    QString TeileArt;
    QString Bezeichnung;  // article text (plain) or material designation
    QString Lagerteil;    // the article's LAGERTEIL ("J" for materials)
    double Menge = 0;
    double Bedarf = 0;
    double Fertigungsmenge = 0;
    QDate Termin;
    QString Disponiert;
    int StPos = 0;
    int Ebene = 0;
};

// the stock figures of a part up to a date
struct TDispoBestaende {
    double Lagerbestand = 0;
    double Mindestbestand = 0;
    double ReserviertTermin = 0, ReserviertGesamt = 0;
    double BestelltTermin = 0, BestelltGesamt = 0;
    double FertigungTermin = 0, FertigungGesamt = 0;
    double BedarfslisteTermin = 0, BedarfslisteGesamt = 0;
    double Freibestand = 0;
    double Verfuegbar = 0;
};

// a row of the node's requisition list
struct TDispoAnforderung {
    int Nummer = 0;
    double Menge = 0;
    QDate Termin;
    int OberaufNr = 0;
    int OberaufPos = 0;
    int BestellNr = 0;
    QString ErledigtLieferung;
    int UnteraufNr = 0;
    int UnteraufPos = 0;
    QString Erledigt;
    int TeileID = 0;
};

// a row of the node's purchase list
struct TDispoBestellposition {
    int BestNr = 0;
    int BestPos = 0;
    double Menge = 0;
    double Geliefert = 0;
    QDate Termin;
    QString LieferKz;
    int TeileID = 0;
};

class TDispoAuftragDienst : public QObject {
    Q_OBJECT
public:
    explicit TDispoAuftragDienst(QObject* owner = nullptr);
    ~TDispoAuftragDienst() override;

    // --- the position and its tree ---------------------------------------------------
    // order and position from the hand-over texts; false when either is no
    // whole number (both stay 0)
    static bool Uebergabe_Lesen(const QString& Auftrag, const QString& Position, int& AuftragNr, int& AufPos);
    // the article position (PREISART "A"); Gefunden false when there is none
    TDispoPosition Position_Laden(int AuftragNr, int AufPos);
    // The root of the position's tree; builds the tree first when the
    // position has none (`Neu` tells). Fehler with the message when the bill
    // of materials contains its own article or is too deep, 0 when the
    // article does not exist; nothing is written then. Errors of the
    // database reach the caller.
    TErgebnis<int> Baum_Erzeugen(const TDispoPosition& Position, bool* Neu = nullptr);
    // the position's due date for scheduling (AUFPOS_GET_TERMIN); invalid
    // when it has none
    QDate Termin_Der_Position(const TDispoPosition& Position);
    // inventory price, stock location and text of an article ("A") or a
    // material ("M") for the stocktaking booking; false when unknown
    bool Inventurdaten(const QString& Art, const QString& TeileNr, double& Preis, int& LagerortNr,
                       QString& Bezeichnung);
    // the nodes of the position's tree (empty without a tree)
    QList<TDispoKnoten> Baum_Lesen(const TDispoPosition& Position);
    // "0.00  ARTIKELNR  Text" / "0.00  MATERIALNR Bezeichnung  Werkstoff"
    static QString Knoten_Text(const TDispoKnoten& Knoten, double Menge);

    // the status line of the call and its panel colour; false when the
    // state is neither "J" nor "N" (the panel stays as designed)
    static bool Status_Aufruf(const QString& Zustand, int Wurzel, const QDateTime& Aufrufzeit, QString& Text,
                              QColor& Farbe);
    // "J" when the node and everything below it is disposed
    QString Disponiert_Auf(int TeileID);
    // Writes TEILEID, DISPONIERT and PLANFAUSERKZ into the position where
    // they differ from the loaded values (which are updated); the state.
    QString Dispostatus_Schreiben(TDispoPosition& Position, int Wurzel, const QString& Planungskennzeichen);
    // tells the open windows of the order (its typed change notice) that
    // the position changed; nothing for order 0
    static void Auftrag_Benachrichtigen(int AuftragNr, int AufPos);

    // --- node figures and reservation ------------------------------------------------
    // stores the node's flag and figures; the database carries the flag up
    // the tree. The node's state afterwards ("J"/"N").
    QString Knoten_Speichern(int TeileID, const QString& Disponiert, double Bedarf, double Fertigungsmenge,
                             const QDate& Termin);
    // the node's demand for the position (parent's open quantity × quantity
    // per unit, the root its own demand), rounded to 2 decimals; its date
    double Bedarf_Ermitteln(int TeileID, QDate* Termin = nullptr);
    // stock kind "A"/"M" of a node kind; requisition kind "A","K","D","M"
    static QString Lagerart(const QString& TeileArt);
    static QString Anforderungsart(const QString& TeileArt);
    // Fehler with the message of a figure that could not be read
    TErgebnis<TDispoBestaende> Bestaende_Ermitteln(const QString& TeileArt, const QString& TeileNr, const QDate& Termin);
    bool Reservierung_Vorhanden(int TeileID);
    double Zuteilung(int TeileID);
    // Reserves `Menge` for the node (LAGERRES, OBERAUFART "K"). The rest to
    // produce or procure: the quantity less the allotment, less what is
    // available, at least the lot size when something is left. With
    // nothing left (and a quantity above 0) the sub-nodes are disposed.
    // Fehler "Die Reservierung konnte nicht gespeichert werden." when it
    // could not be written; Fehler with the reason when the figures could
    // not be read, before (nothing written) or after writing (the
    // reservation stands, the node is left as it was).
    TErgebnis<double> Reservieren(const TDispoPosition& Position, const TDispoKnoten& Knoten, double Menge);
    // removes the node's reservations, the node not disposed, its sub-nodes
    // not disposed; Fehler "Die Reservierung konnte nicht gelöscht werden."
    // (nothing changed) on an error
    TErgebnis<> Reservierung_Loeschen(int TeileID);
    // Removes every reservation of the position (OBERAUFART "K") and sets
    // every node of its tree and the position not disposed, in one
    // transaction; the number of reservations removed. Errors reach the
    // caller (nothing changed then).
    int Alle_Reservierungen_Loeschen(TDispoPosition& Position);
    // every node below the node disposed (or not) with demand 0
    void Unterteile_Setzen(int TeileID, bool Disponiert);

    // --- operations -------------------------------------------------------------------
    // Creates the part's operations for the quantity from its work plan,
    // each ending its cost centre's lead working days before the next one;
    // the end of the first (the date the sub-parts are needed by). Without
    // work plan or quantity the date comes back unchanged.
    QDate Arbeitsgaenge_Erzeugen(const QString& ArtikelNr, int TeileID, double Menge, const QDate& Termin);
    // a new open operation by hand: AGPOS 10 above the node's last; its NUMMER
    int Arbeitsgang_Neu(int TeileID);
    bool Arbeitsgang_Loeschen(int Nummer);
    // the dates (start or end) of the operations after `Nummer` one day
    // apart each from its date; the number of rows moved
    int Termine_Verschieben(int TeileID, int Nummer, int Schritt, bool Starttermin);
    // Stores the operation's done flag; true when it was set done and is
    // the node's last operation (the time-recording warning is due).
    bool Arbeitsgang_Erledigt_Setzen(int Nummer, bool Erledigt);
    // true when the operation is the node's last (time-recording warning)
    bool Letzter_Arbeitsgang(int TeileID, int KostSt);

    // --- requisitions and purchase orders ---------------------------------------------
    // One requisition of the node; the message when refused (empty: written)
    QString In_Bedarfsliste(const TDispoPosition& Position, const TDispoKnoten& Knoten, double Menge,
                            const QDate& Termin);
    // Every open (not disposed, reserved) node but the root into the demand
    // list with its open quantity; the node disposed, its operations
    // removed. The count; `OhneReservierung` counts the skipped ones.
    int Fehlende_In_Bedarfsliste(const TDispoPosition& Position, int* OhneReservierung = nullptr);
    // The selected nodes (but the root, disposed and unreserved ones) into
    // the demand list with their production quantity and date; each node
    // disposed and keeping its quantities and operations. The count;
    // `OhneReservierung` counts the skipped unreserved ones.
    int Selektierte_In_Bedarfsliste(const TDispoPosition& Position, const QList<int>& TeileIDs,
                                    int* OhneReservierung = nullptr);
    // true when a purchase position is tied to the node through its requisition
    bool Bestellung_Des_Knotens_Vorhanden(int TeileID, const QString& TeileNr);
    // A purchase order for the node's supplier: head "B", one position of
    // quantity ÷ order-unit factor, a done requisition linking it to the
    // node. The order number, or -1 with the message.
    int Direkt_Bestellen(const TDispoPosition& Position, const TDispoKnoten& Knoten, const QString& Menge,
                         const QDate& Termin, QString* Meldung = nullptr);
    // the node's requisitions and the open ones of the same part
    QList<TDispoAnforderung> Anforderungen_Des_Knotens(int TeileID, const QString& TeileNr);
    // the open purchase positions of the part, and the delivered one that
    // belongs to the node through its requisition
    QList<TDispoBestellposition> Bestellungen_Des_Knotens(int TeileID, const QString& TeileNr);
    // Deletes a requisition of the position; refused (false, message) for
    // one of another order or position and for one already taken over.
    bool Anforderung_Loeschen(const TDispoPosition& Position, int Nummer, QString* Meldung = nullptr);

    // --- editing the tree ---------------------------------------------------------------
    // The node and everything below it with their reservations, operations
    // and requisitions, in one transaction. Refused (false, message) for the
    // root, or when a requisition below was taken over by a purchase or
    // production order.
    bool Teil_Loeschen(int TeileID, QString* Meldung = nullptr);
    // The whole disposition of the position: its reservations, the tree
    // with operations, reservations and requisitions of every node, the
    // position's link (TEILEID 0, DISPONIERT "N", no stock-order cover), in
    // one transaction. Refused (false, message) while requisitions of the
    // position exist.
    bool Gesamte_Disposition_Loeschen(TDispoPosition& Position, QString* Meldung = nullptr);
    // Deletes the whole disposition, switches DECKUNG_DURCH_LAGERAUFTRAG
    // ("J" ↔ "N") and builds the tree again; the new root, or 0 when the
    // deletion was refused (the position is unchanged then).
    // Fehler as Baum_Erzeugen answers it.
    TErgebnis<int> Deckung_Umschalten(TDispoPosition& Position, QString* Meldung = nullptr);
    // an article (with its material and bill of materials) or a material
    // below the node; the new node's number, 0 when the part is unknown,
    // Fehler when its bill of materials contains the article itself
    TErgebnis<int> Teil_Hinzufuegen(int OberteileID, const QString& TeileNr, const QString& Art);

    mv::db::Transaction* ta_DispoAuftrag;

private:
    TErgebnis<int> baumErzeugen(const TDispoPosition& Position, bool* Neu);
};
