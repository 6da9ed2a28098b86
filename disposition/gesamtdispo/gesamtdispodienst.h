#pragma once
// TGesamtDispoDienst: the overall disposition of a customer order without a
// screen. It builds the missing parts trees of the order's article
// positions, holds the rows of all trees in tree order and runs the
// commands of the overall disposition window over them: disposing nodes by
// the engine's rule of their kind, carrying the disposed flag up and down
// the tree, putting nodes into the demand list and taking them out again,
// resetting, marking and removing nodes and deleting the whole disposition.
//
// Every engine call commits its own step, so a command interrupted by an
// error keeps the nodes handled before it. The rows are refreshed from the
// database before a node is disposed, because disposing a parent writes
// the date, demand and flag of its children.
#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QString>
#include <functional>

#include "disposition/daten/datadisposition.h"

class TDispoAuftragDienst;

namespace mv::db {
class Transaction;
}

// the counter "n von m" under the tree and its colour
struct TGesamtFortschritt {
    int Disponiert = 0;
    int Gesamt = 0;
    QString Text;
    QColor Farbe;
};

// the colours of one row of the tree; invalid: no colour of its own
struct TGesamtZeilenFarben {
    QColor Zeile;  // the position's root row
    QColor TeileArt, TeileArtSchrift;
    QColor Zuteilung;
    QColor Fertigung;
    QColor Termin;
    QColor Anforderungstermin;
};

// the node as the detail dialog gets it from the tree row
struct TDispoDetail {
    int TeileID = 0;
    QString TeileArt;
    QString TeileNr;
    QString Bezeichnung;
    double Bedarf = 0;
    double Reservierungsmenge = 0;
    int Reservierungsnummer = 0;
    double Fertigungsmenge = 0;
    double Zuteilungsmenge = 0;
    QDate Termin;
    int Anforderungnummer = 0;
    double Anforderungsmenge = 0;
    QDate Anforderungstermin;
    QString Disponiert;
    int AuftragNr = 0;
    int AufPos = 0;
    QString Benutzer;
};

// what the user typed into the detail dialog; quantities as typed
struct TDispoDetailEingabe {
    QString TeileNr;
    QString Bedarf;
    QString Reservierung;
    QString Fertigung;
    QString Anforderungsmenge;
    QDate Termin;
    QDate Anforderungstermin;
    bool Disponiert = false;
};

// the colours of one operation row; invalid: none
struct TDispoArbeitsgangFarben {
    QColor Kostenstelle, Start, Ende;
};

class TGesamtDispoDienst : public QObject {
    Q_OBJECT
public:
    // `Fortschritt` is told (done, total) while long commands run
    using Fortschritt = std::function<void(int, int)>;

    explicit TGesamtDispoDienst(QObject* owner = nullptr);
    ~TGesamtDispoDienst() override;

    // --- loading ------------------------------------------------------------------------
    // Builds the parts tree of every article position of the order (one
    // position when `AufPos` is above 0) that has none yet, from its article,
    // quantity and base date (customer or internal date as
    // DISPOSITION_TERMIN_BASIS says); the number of positions. The order
    // type of the first position goes to `AuftragTyp`. A tree that could not
    // be built is kept in Ladefehler and the next position follows.
    int Stuecklisten_Erzeugen(int AuftragNr, int AufPos, QString* AuftragTyp = nullptr, const Fortschritt& f = {});
    // Builds the missing trees and loads the rows of all trees, each
    // position's root followed by its subtree depth first. True when there
    // is a row.
    bool Laden(int AuftragNr, int AufPos, const Fortschritt& f = {});
    // the answers of the trees the last load could not build, one each
    const QList<TErgebnis<>>& Ladefehler() const { return m_ladefehler; }
    // what the rules and steps since the last call could not do (a
    // reservation not made or not removed, a figure not read), in order;
    // the window takes and shows them
    QList<TErgebnis<>> Meldungen_Abholen();
    // reloads the rows of the last load without building trees
    bool Neu_Lesen();
    QList<TDispoBaumZeile> Zeilen;
    int AuftragNr() const { return m_auftragNr; }
    int AufPos() const { return m_aufPos; }
    QString AuftragTyp() const { return m_auftragTyp; }

    // --- the tree -----------------------------------------------------------------------
    // row index of a node, -1 when not loaded
    int Index(int TeileID) const;
    const TDispoBaumZeile* Zeile(int TeileID) const;
    QList<int> Kinder(int TeileID) const;
    // the node and every node below it, in tree order
    QList<int> Zweig(int TeileID) const;
    // nodes of the kind with something left to make or buy
    QList<int> Fehlende(const QString& TeileArt) const;
    TGesamtFortschritt Fortschritt_Ermitteln() const;
    // cell colours of the row; `Heute` is the day the dates are judged by
    static TGesamtZeilenFarben Farben(const TDispoBaumZeile& z, bool ErsteZeileDerPosition, const QDate& Heute);
    // outside work centre light yellow; a start or end that is empty or
    // before tomorrow red
    static TDispoArbeitsgangFarben Arbeitsgang_Farben(const TDispoArbeitsgang& Ag, const QDate& Heute);
    // the image of a part kind in the parts image list, -1: none
    static int Bildindex(const QString& TeileArt);

    // --- the commands -------------------------------------------------------------------
    // Carries the node's flag through the tree: "N" makes every ancestor
    // "N"; "J" disposes the direct children still "N" (demand and production
    // quantity 0) and the parent when none of its children is left "N", and
    // so on upwards. A root writes its flag into AUFPOS.DISPONIERT.
    void Disponiert_Weitergeben(int TeileID);
    // the engine's rule of the node's kind; true when the node is disposed
    bool Regel_Ausfuehren(int TeileID, bool NurMaterial = false);
    // every node not yet disposed, in tree order; the number left undisposed
    int Alle_Disponieren(const Fortschritt& f = {});
    // The nodes whose reservation the stock does not cover (the part's free
    // stock below 0) and the nodes left undisposed, one line each: part
    // number, reserved quantity, stock, free stock and how the rest is
    // covered (production, requisition) or that it is still open. Fehler
    // with the message of a stock figure that could not be read.
    TErgebnis<QStringList> Fehlmengen() const;
    // the selected nodes not yet disposed (`NurMaterial`: every selected
    // node, materials by the rule that ignores the material's own setting,
    // other kinds "N")
    void Selektierte_Disponieren(const QList<int>& Teile, bool NurMaterial = false, const Fortschritt& f = {});
    // the selected nodes not yet in the demand list into it with their
    // production quantity; the number put in
    int In_Bedarfsliste(const QList<int>& Teile, const Fortschritt& f = {});
    // the selected nodes and their positions disposed, carried through the tree
    void Disponiert_Setzen(const QList<int>& Teile);
    // flips the node's flag (no propagation) and writes it to the position
    void Umschalten(int TeileID);
    // the message when a requisition of one of the nodes was taken over by
    // a purchase or production order; empty when none was
    QString Bestellt_Pruefen(const QList<int>& Teile, const Fortschritt& f = {});
    // Requisitions, operations and reservations of the nodes removed, the
    // nodes "N" and their ancestors "N". Refused (the message) when
    // Bestellt_Pruefen refuses; empty when done.
    QString Zuruecksetzen(const QList<int>& Teile);
    // The requisitions of the nodes removed, their quantity back as the
    // production quantity, the nodes "N". Refused like Zuruecksetzen.
    QString Aus_Bedarfsliste_Entfernen(const QList<int>& Teile);
    // The nodes with everything below them (reservations, requisitions,
    // operations), a root with the position's whole disposition. Refused
    // like Zuruecksetzen; the first refusal of the engine stops the walk.
    QString Entfernen(const QList<int>& Teile);
    // The whole disposition of every loaded position; positions whose
    // requisitions were taken further are refused by the engine (with its
    // message, added to Meldungen). True when no position failed.
    bool Gesamte_Disposition_Loeschen(const Fortschritt& f = {}, QStringList* Meldungen = nullptr);
    // Deletes the whole disposition of the loaded order (or position) and,
    // when no position refused, builds the parts trees again and reloads
    // them. False (nothing rebuilt) when a position refused.
    bool Gesamte_Disposition_Neu_Erzeugen(const Fortschritt& f = {}, QStringList* Meldungen = nullptr);

    // --- node detail ------------------------------------------------------------------
    static TDispoDetail Detail_Von(const TDispoBaumZeile& z, const QString& Benutzer);
    // Saves the detail dialog: part number, requisition (changed, new or
    // removed with quantity 0), node data, reservation. The message that
    // stopped the save; empty when everything was written.
    QString Detail_Speichern(const TDispoDetail& Alt, const TDispoDetailEingabe& Neu);

    // the article's designation as plain text, empty when unknown
    QString Artikel_Bezeichnung(const QString& ArtikelNr);

    T_dataDisposition* Engine() const { return m_dispo; }
    TDispoAuftragDienst* Positionsdienst() const { return m_position; }
    mv::db::Transaction* ta_GesamtDispo;

private:
    TDispoBaumZeile* zeile(int TeileID);
    // STUECKFERT's current figures into the row
    void auffrischen(TDispoBaumZeile& z);
    void flagSchreiben(TDispoBaumZeile& z, const QString& Disponiert);
    // the node's rule in the run over all nodes; a node whose rule failed
    // goes into m_gescheitert, what it could not do into the messages
    bool regelImLauf(int TeileID);
    void einlesen();
    // the position's overall work plans go and its base dates are marked
    // deleted; what could not be done goes into the messages
    void planungLoeschen(int AuftragNr, int AufPos);

    T_dataDisposition* m_dispo;
    TDispoAuftragDienst* m_position;
    int m_auftragNr = 0;
    int m_aufPos = 0;
    QString m_auftragTyp;
    QList<TErgebnis<>> m_ladefehler;
    QList<TErgebnis<>> m_meldungen;
    // the nodes of the running Alle_Disponieren whose own rule failed (a
    // reservation not made, a figure not read): they stay undisposed even
    // when all their children are disposed
    QSet<int> m_gescheitert;
};
