#pragma once
// TAufposRegeln: the rules of the order positions in the order form that
// need no window: the values of a position, the order's net value, the
// numbering of a new position (position number, the customer's purchase
// position), the base of a "% gesamt" line, the price-unit check before a
// position is saved, the counts the form shows and the disposition check
// that refuses a kind change.
//
// The database routines read in the transaction they are given (the form's
// positions transaction, so that positions posted but not yet committed
// count); a transaction that is not running is started and committed for
// the read. A read that fails answers Fehler with its message and the
// database's text; the window shows it.
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
class Transaction;
}

// SUMME (open value) and BESTELLWERT (ordered value) of a position
struct TAufposWerte {
    double Summe = 0;
    double Bestellwert = 0;
};

// one line of an order as the numbering and the "% gesamt" base read it
struct TAufposZeile {
    int Nummer = 0;
    int Aufpos = 0;
    QString Preisart;
    int Bestpos = 0;
    QString Wertart;
    double Bestellwert = 0;
};

class TAufposRegeln : public QObject {
    Q_OBJECT
public:
    explicit TAufposRegeln(QObject* owner = nullptr);
    ~TAufposRegeln() override;

    // the refusal of a missing price unit (on change and on saving)
    static const QString Meldung_Preismenge;
    // the value kind of a line priced in percent of the lines before it
    static const QString Wertart_Prozent_Gesamt;

    // --- values -----------------------------------------------------------------------
    // open := price / unit × (quantity − delivered), SUMME := open less the
    // discount; full := price / unit × quantity, BESTELLWERT := full less the
    // discount; unrounded. A price unit of 0 counts as 1.
    static TAufposWerte Werte(double Einzelpreis, double Preismenge, double BMenge, double LiefMenge, double Rabatt);
    // the same from the fields of the position being edited, written into
    // SUMME and BESTELLWERT
    static void Werte_Setzen(mv::db::DataSet& Pos);
    // true when PREISMENGE of the position is empty or 0 (saving refuses it)
    static bool Preismenge_Fehlt(const mv::db::DataSet& Pos);
    // The check before a position is saved: quantity, price, price unit,
    // discount and the values computed from them must be numbers within
    // range, and a given article number must name an article (read in T,
    // the transaction that saves the position). Empty when it may be saved,
    // else the message.
    QString Position_Pruefen(mv::db::Transaction* T, const mv::db::DataSet& Pos);

    // --- numbering --------------------------------------------------------------------
    // From the line `Aktuell` (index into Zeilen, grid order) back to the
    // nearest article line, or to the first line: its AUFPOS and BESTPOS
    // (both 0 for an order without lines or no current line).
    static void Letzte_Artikelposition(const QList<TAufposZeile>& Zeilen, int Aktuell, int& Aufpos, int& Bestpos);
    // the customer's purchase position after `Letzte`: Letzte + step, or the
    // start value when Letzte is 0
    static int Naechste_Bestpos(int Letzte, int Startwert, int Schrittweite);
    // The base of a "% gesamt" line numbered NeueAufpos: the ordered values
    // of the lines before it in order (AUFPOS up to NeueAufpos − 1); a
    // "% gesamt" line starts the sum again at 0.
    static double Prozent_Gesamt_Basis(const QList<TAufposZeile>& Zeilen, int NeueAufpos);

    // --- status ---------------------------------------------------------------------------
    // "Freigabe" is stored as empty; other states as they are
    static QString Status_Gespeichert(const QString& Status);
    // the line put in front of the head's remark when a status is chosen
    static QString Status_Bemerkungszeile(int Aufpos, const QString& Status, const QString& Zeitpunkt,
                                          const QString& Benutzer);

    // --- the order in the database ---------------------------------------------------------
    // the lines of the order in grid order (AUFPOS, NUMMER), without the
    // line NUMMER = Ausser
    TErgebnis<QList<TAufposZeile>> Zeilen(mv::db::Transaction* T, int AuftragNr, int Ausser = 0);
    // Net value of the order: BESTELLWERT of all its lines, whatever a
    // display filter hides, the line NUMMER = Ausser taken with the value
    // `Wert` it has in the window instead of the stored one (Ausser 0: none).
    // Fehler with Summe 0 when it cannot be read.
    TErgebnis<> Nettosumme(mv::db::Transaction* T, int AuftragNr, double& Summe, int Ausser = 0, double Wert = 0);
    // number of lines and of distinct position numbers (both 0 on a Fehler)
    TErgebnis<> Anzahl(mv::db::Transaction* T, int AuftragNr, int& Alle, int& Positionen);
    // number of article lines (PREISART "A") with that position number
    TErgebnis<int> Count_Auftragsposition(mv::db::Transaction* T, int AuftragNr, int Aufpos);
    // highest position number + 1 (1 for an order without lines)
    TErgebnis<int> Auftrag_Get_MaxAufpos(mv::db::Transaction* T, int AuftragNr);
    // true when a line of the order is disposed (DISPONIERT "J") or has a
    // parts tree (TEILEID 1 or more)
    TErgebnis<bool> Disposition_Durchgefuehrt(mv::db::Transaction* T, int AuftragNr);
    // the customer's purchase position after `Letzte` with the customer's
    // start value and step (BESTPOSSTARTWERT, BESTPOSSCHRITTWEITE; 0 when not
    // set)
    TErgebnis<int> Naechste_Bestpos_Kunde(mv::db::Transaction* T, const QString& KundenNr, int Letzte);
};
