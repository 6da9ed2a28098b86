#pragma once
// T_dataDisposition: the disposition engine, one program-wide instance.
//
// It explodes the bill of materials of an order position into its parts
// tree (STUECKFERT), disposes the tree node by node (stock reservations in
// LAGERRES, requisitions in ANFORDERUNG, operations in KOSTRES scheduled
// backwards from the date a node is needed) and undoes a disposition that
// was not taken further.
//
// Every write is its own short transaction, committed at once: a run is a
// sequence of committed steps, and an interrupted run leaves the steps
// done so far. Values are bound as parameters, never pasted into
// statement text. Dates: an invalid QDate is the empty date.
//
// Codes: part kinds "B" assembly, "E" single part, "K" purchased part,
// "D" service, "M" material; reservation kinds "A"/"M"; owning order kind
// "K"; flags "J"/"N". Order types "Lagerauftrag", "Lagerauftrag Teilesatz"
// and "Lagerauftrag Tank" are stock orders, every other one a customer
// order.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class Transaction;
}

// One row of the trees of an order's positions, as the overall
// disposition walks them (_Aufpos_Stueckliste_Oeffnen).
struct TDispoBaumZeile {
    int AuftragNr = 0;
    int AufPos = 0;
    int AufposNummer = 0;
    QString AuftragTyp;
    int TeileID = 0;  // 0: the position has no tree
    int OberteileID = 0;
    QString TeileNr;
    QString TeileArt;
    QString Teilebezeichnung;
    QString Lagerteil;
    double Bedarf = 0;
    double Zuteilungsmenge = 0;
    double Fertigungsmenge = 0;
    QDate Termin;
    QString Disponiert;
    double Reservierungsmenge = 0;
    int Reservierungsnummer = 0;
    double Anforderungsmenge = 0;
    QDate Anforderungstermin;
    int UnterAufNr = 0;
    int UnterAufPos = 0;
    int BestellNr = 0;
    int BestPos = 0;
    int Anforderungnummer = 0;
    QDate StartterminErsterArbeitsgang;
    QDate EndeterminLetzterArbeitsgang;
};

// One operation of a node as the operation list shows it.
struct TDispoArbeitsgang {
    int Nummer = 0;
    int TeileID = 0;
    int AgPos = 0;
    int KostSt = 0;
    QString Arbgang;
    double RZeit = 0;
    double FZeit = 0;
    QDate Starttermin;
    QDate Termin;
    QString Erledigt;
    QString ProgWerkzeug;
    int TopsAuftrag = 0;
    QString Fremdkost;
};

// One time record booked on a node.
struct TDispoZeit {
    int ZeitNr = 0;
    QString KostenSt;
    QDateTime Erfassdat;
    int PersNr = 0;
    QString Nachname;
};

class T_dataDisposition : public QObject {
    Q_OBJECT
public:
    explicit T_dataDisposition(QObject* owner = nullptr);
    ~T_dataDisposition() override;

    // the deepest parts tree built; a deeper bill of materials is refused
    static constexpr int Max_Stuecklistentiefe = 30;

    // --- order positions and their parts trees ------------------------------------
    // Opens qry_Auftragspositionen with the article positions (PREISART "A")
    // of the order, of one position when `AufPos` is above 0, ordered by
    // position; the number of rows. The query stays open for the caller.
    Q_INVOKABLE int _Auftragspositionen_Oeffnen(int AuftragNr, int AufPos);
    Q_INVOKABLE void _Auftragspositionen_Schliessen();
    // true when the position has a tree
    Q_INVOKABLE bool _Stueckfert_Vorhanden(int AuftragNr, int AufPos);
    // Builds the tree of the position: the root, the material of each
    // article and every bill-of-materials line, level by level, each with
    // its demand for the whole position; links AUFPOS.TEILEID to the root.
    // "Lagerauftrag Teilesatz" and "Lagerauftrag Tank" build the first
    // level only. 0 when built or the article does not exist (nothing
    // written); -1 when the bill of materials contains its own article or
    // is deeper than Max_Stuecklistentiefe: kept (_Meldungen_Abholen), nothing
    // written.
    Q_INVOKABLE int _Stueckfert_Erzeugen(int AuftragNr, int AufPos, const QDate& Termin, const QString& AuftragTyp,
                                         double Bedarf, const QString& ArtikelNr);
    // Loads the trees of the order's article positions (all positions when
    // `AufPos` is 0) into Aufpos_Stueckliste; a position without a tree
    // gives one row with TeileID 0. True when there is a row.
    Q_INVOKABLE bool _Aufpos_Stueckliste_Oeffnen(int AuftragNr, int AufPos);
    QList<TDispoBaumZeile> Aufpos_Stueckliste;
    // qry_Dispo_Satz: the node with its reservation and requisition, left open
    Q_INVOKABLE void _Dispo_Satz_Oeffnen(int TeileID);
    Q_INVOKABLE void _Dispo_Satz_Schliessen();
    // AUFPOS.DISPONIERT / AUFPOS.TEILEID by the position's record number;
    // nothing for a number of 0 or below
    Q_INVOKABLE void _Aufpos_Disponiert_Setzen(int AufposNummer, const QString& Disponiert);
    Q_INVOKABLE void _Aufpos_TeileID_Setzen(int AufposNummer, int TeileID);
    Q_INVOKABLE void _Stueckfert_TeileNr_Aendern(int TeileID, const QString& TeileNr);
    Q_INVOKABLE void _Stueckfert_MaterialNr_Aendern(int TeileID, int MaterialNr);
    // Updates the node: a demand or production quantity of -1, an empty flag
    // and a date of nullopt leave their column; an invalid date writes the
    // empty date.
    void _Stueckfert_Daten_Aendern(int TeileID, const QString& Disponiert, double Bedarf, double Fertigungsmenge,
                                   std::optional<QDate> Termin);
    Q_INVOKABLE bool _Stueckfert_Loeschen(int TeileID);
    // marks the direct children disposed with demand and production quantity 0
    Q_INVOKABLE bool _Unterteile_Disponiert_Setzen(int TeileID);
    // the material's description; a database error as the answer (shown as
    // "T_dataDisposition._Material_Bezeichnung()")
    TErgebnis<QString> _Material_Bezeichnung(int MaterialNr);
    // earliest planned operation start of a position / an order; invalid
    // when there is none or the query fails
    Q_INVOKABLE QDate _Aufpos_Starttermin(int AuftragNr, int AufPos);
    Q_INVOKABLE QDate _Auftrag_Starttermin(int AuftragNr);

    // --- node rules: true when the node is left disposed ("J") ------------------------
    bool _Disponieren_Hauptteil(int TeileID, const QDate& Termin, double Bedarf, const QString& TeileNr,
                                const QString& TeileArt, const QString& AuftragTyp, int AuftragNr, int AufPos);
    bool _Disponieren_Einzelteil(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                 const QString& TeileNr, const QString& AuftragTyp, int AuftragNr, int AufPos);
    bool _Disponieren_Baugruppe(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                const QString& TeileNr, const QString& AuftragTyp, int AuftragNr, int AufPos);
    bool _Disponieren_Material(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                               const QString& TeileNr, const QString& AuftragTyp, int AuftragNr, int AufPos);
    // the same regardless of the material's own DISPONIEREN_IM_AUFTRAG
    bool _Disponieren_Material_Direkt(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                      const QString& TeileNr, const QString& AuftragTyp, int AuftragNr, int AufPos);
    bool _Disponieren_Kaufteil(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                               const QString& TeileNr, const QString& AuftragTyp, int AuftragNr, int AufPos);
    bool _Disponieren_Dienstleistung(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                     const QString& TeileNr, const QString& AuftragTyp, int AuftragNr, int AufPos);
    // The overall disposition of an order (all positions when `AufPos` is
    // 0): builds the missing trees, then runs the rule of every node not yet
    // disposed and writes the position's flag from its root. The number of
    // nodes left undisposed.
    int _Auftrag_Disponieren(int AuftragNr, int AufPos);

    // --- auxiliary figures ---------------------------------------------------------------
    // false when the kind's automatic-reservation setting is "N"
    bool _Autom_Reservieren(const QString& TeileArt) const;
    bool _Material_Disponieren(const QString& TeileArt, const QString& TeileNr);
    bool _Material_Disponieren_Im_Auftrag(const QString& MaterialNr);
    // the node's demand: parent's open quantity × the node's quantity per
    // parent unit (the node's own demand for a root), rounded to 2 decimals
    double _Teil_Bedarf(int OberteileID, int TeileID);
    // start of the node's first operation (by AGPOS); invalid when none
    QDate _Erster_Arbeitsgang_Start(int TeileID);
    bool _Anforderung_Vorhanden(int TeileID);
    // Uncovered demand of a part up to the date: reserved and not allotted
    // less (on order + in production + requisitions). Positive: missing;
    // negative: a surplus.
    TErgebnis<double> _Fehlmenge_Termin(const QString& TeileArt, const QString& TeileNr, const QDate& Termin);
    // Modus 1: the sub-parts' flag; Modus 0: from the reservations and the
    // open quantity
    QString _Disponiert_Ermitteln(int TeileID, int OberteileID, int Modus, const QString& TeileArt,
                                  const QString& TeileNr, double Fertigungsmenge, const QDate& Termin);
    QString _Material_Disponiert_Ermitteln(int TeileID, int OberteileID);

    // --- stock figures for the disposition forms ------------------------------------------
    // each answers Fehler with the stock service's message when the figure
    // cannot be read (never 0 in its place)
    Q_INVOKABLE TErgebnis<double> _Lagerbestand(const QString& TeileNr, const QString& Lagerart);
    Q_INVOKABLE TErgebnis<double> _Reservbestand_Termin(const QString& TeileNr, const QString& Lagerart,
                                                        const QDate& Termin);
    Q_INVOKABLE TErgebnis<double> _Reservbestand(const QString& TeileNr, const QString& Lagerart);
    // open purchase orders: from purchasing's module T_dataBestell; 0 while
    // purchasing is not part of the program
    TErgebnis<double> _Bestellbestand_Termin(const QString& TeileNr, const QString& Lagerart, const QDate& Termin);
    Q_INVOKABLE TErgebnis<double> _Bestellbestand(const QString& TeileNr, const QString& Lagerart);
    // the figures below answer Fehler with the message of the figure that
    // could not be read
    TErgebnis<double> _Mindestbestand(const QString& TeileNr, const QString& Lagerart);
    // open requisitions of the part (requisition kind "A", "K", "D", "M")
    TErgebnis<double> _Anforderung_Summe_Termin(const QString& TeileNr, const QString& Anforderungsart,
                                                const QDate& Termin);
    TErgebnis<double> _Anforderung_Summe(const QString& TeileNr, const QString& Anforderungsart);
    TErgebnis<double> _Zuteilung(int TeileID);
    // open production order quantities of the article
    TErgebnis<double> _Fertbestand_Termin(const QString& ArtikelNr, const QDate& Termin);
    TErgebnis<double> _Fertbestand(const QString& ArtikelNr);

    // --- reservations, requisitions, operations -------------------------------------------
    // one LAGERRES row (OBERAUFART "K", ERLEDIGT "N", today); false on a
    // database error, without a message
    bool _Reservierung_Anlegen(const QString& Reservierungsart, const QString& TeileNr, const QDate& Termin,
                               double Menge, int TeileID, int AuftragNr, int AufPos, const QString& Benutzer);
    bool _Reservierung_Aendern(int Reservierungsnummer, const QDate& Termin, double Menge);
    // every reservation of the node
    TErgebnis<> _Reservierung_Loeschen(int TeileID);
    bool _Reservierung_Vorhanden(int TeileID);
    void _Anforderung_Loeschen_Teil(int TeileID);
    // true when the node's requisition was taken over by a purchase or
    // production order
    bool _Anforderung_Bearbeitet(int TeileID);
    // replaces the node's requisitions by one new row; the unit from
    // MATSTAMM for "M", else from ARTIKEL (0 when missing)
    void _Anforderung_Anlegen(int AuftragNr, int AufPos, const QDate& Termin, const QString& Benutzer,
                              const QString& TeileNr, const QString& TeileArt, double Menge, int TeileID);
    // Replaces the node's operations by the article's work plan, scheduled
    // backwards from `Termin` over the cost centres' lead working days; the
    // start of the first operation, or `Termin` without a work plan.
    QDate _Arbeitsgaenge_Erzeugen(const QString& ArtikelNr, int TeileID, double Menge, const QDate& Termin);
    void _Arbeitsgaenge_Loeschen(int TeileID);
    // the node's operations with the cost centre's FREMDKOST, by AGPOS
    QList<TDispoArbeitsgang> _Arbeitsplan_Lesen(int TeileID);
    // the time records booked on the node with the employee's surname,
    // newest first
    QList<TDispoZeit> _Zeiten_Lesen(int TeileID);
    Q_INVOKABLE bool _Arbeitsgang_Erledigt_Setzen(int Nummer, const QString& Erledigt);
    // The operation editor. Dates: invalid writes the empty date. Insert:
    // the new number. A failed write is the answer ("Fehler beim Erstellen
    // des Arbeitsgangs.", "… Schreiben …", "… Löschen …"), which the windows
    // show as "T_dataDisposition._Arbeitsgang_Einfuegen()" and so on.
    TErgebnis<int> _Arbeitsgang_Einfuegen(int TeileID, int AgPos, int KostSt, const QString& Arbgang, double RZeit,
                                          double FZeit, const QDate& Starttermin, const QDate& Endtermin,
                                          const QString& ProgWerkzeug, int TopsAuftrag, bool Erledigt);
    TErgebnis<> _Arbeitsgang_Aendern(int Nummer, int TeileID, int AgPos, int KostSt, const QString& Arbgang,
                                     double RZeit, double FZeit, const QDate& Starttermin, const QDate& Endtermin,
                                     const QString& ProgWerkzeug, int TopsAuftrag, bool Erledigt);
    TErgebnis<> _Arbeitsgang_Entfernen(int Nummer);

    // --- deleting a disposition ---------------------------------------------------------
    // Removes reservations, requisitions, tree and operations of the
    // position in one transaction and sets AUFPOS.TEILEID 0, DISPONIERT "N".
    // Refused (nothing changed) when a requisition of the position was taken
    // over by a purchase or production order; stopped when a step failed
    // (reported, nothing changed).
    TErgebnis<> _Disposition_Loeschen(int AuftragNr, int AufPos, int AufposNummer);

    mv::db::Transaction* ta_Lesen;
    mv::db::Transaction* ta_Schreiben;
    mv::db::Transaction* ta_Reserve;
    mv::db::Transaction* ta_Auftragspositionen;
    mv::db::Transaction* ta_Dispo_Satz;
    mv::db::Query* qry_Auftragspositionen;
    mv::db::Query* qry_Dispo_Satz;

    // What the node rules could not do while a run went on (a reservation
    // not made or not removed, a figure not read, a tree refused), in the
    // order it happened since the last call; the caller that ran them takes
    // the answers and shows them.
    QList<TErgebnis<>> _Meldungen_Abholen();

private:
    struct Knoten;
    // the common steps of the single-part and assembly rules
    bool einzelteilOderBaugruppe(const QString& Art, int TeileID, int OberteileID, const QDate& Termin,
                                 double Bedarf, const QString& TeileNr, const QString& AuftragTyp, int AuftragNr,
                                 int AufPos);
    bool material(int TeileID, int OberteileID, const QDate& Termin, const QString& TeileNr,
                  const QString& AuftragTyp, int AuftragNr, int AufPos, bool direkt);
    // kept for _Meldungen_Abholen
    void mitteilen(const TErgebnis<>& Meldung);
    QList<TErgebnis<>> m_meldungen;
    // the figure into Wert; false (kept) when it could not be read: the
    // rule stops and leaves the node undisposed rather than count with 0
    bool gelesen(const TErgebnis<double>& Figur, double& Wert);
    // the node's reservations removed before the rule reserves anew; false
    // (told) when they stay: a new one would hold the stock twice
    bool alteReservierungLoeschen(int TeileID);
    // reserves; false after telling the failure
    bool reservieren(const QString& Art, const QString& TeileNr, const QDate& Termin, double Menge, int TeileID,
                     int AuftragNr, int AufPos);
    bool stueckfertNeu(int Nummer, int AuftragNr, int AufPos, double Menge, const QString& TeileNr,
                       const QString& TeileArt, const QDate& Termin, int OberteileID, std::optional<int> Vorlauftage,
                       double Bedarf, int StPos);
};

inline T_dataDisposition* _dataDisposition = nullptr;
