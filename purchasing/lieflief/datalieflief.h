#pragma once
// T_dataLiefLief: delivery notes to suppliers (LIEFKOPFLIEFERANT with its
// positions LIEFPOSLIEFERANT). The kind of a note decides what saving or
// deleting a position books:
//   "Beistellteile"                   nothing
//   "Beistellteile_mit_Lagerbuchung"  a stock movement
//   "Ruecksendung_ohne_Lagerbuchung"  a stock movement and a goods-receipt
//                                     row "RLB" (a return WITH stock booking)
//   "Ruecksendung_mit_Lagerbuchung"   a goods-receipt row "RMB" (a return
//                                     WITHOUT stock booking)
// The two return values are stored so by tradition and read with that
// meaning everywhere. A position and its bookings are written in one
// transaction: a stock booking that is refused or fails saves nothing.
//
// Every routine that writes a note's head or positions (returns included)
// reports the note (kind LIEFKOPFLIEFERANT, its number as key) after the
// commit; the sender is the service's owner, so the window that made the
// service reloads by itself after its own calls and every other window of
// the note follows the notice.
#include <QVariantMap>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/aenderungsdienst.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// one position of a note as it is saved
struct TLiefLiefPosition {
    int NUMMER = -1;  // -1: new
    int LIEFERSCHEINNR = -1;
    int BESTNR = -1;
    int BESTPOS = -1;
    double LMENGE = 0;
    int MEHNR = -1;
    QString ARTIKELBEZ;
    QString ARTIKELNR;
    QString ARTIKELART = QStringLiteral("A");
    int AUFTRAGNR = -1;
    int POS = -1;
    QString AUFART = QStringLiteral("F");
    QDateTime TERMIN;
};

// a new head of a note from a supplier: its number, and what the window
// tells besides (done, or the refusal of an unknown supplier the head was
// made without)
struct TNeuerLiefLiefKopf {
    int Nr = 0;
    TErgebnis<> Hinweis;
};

class T_dataLiefLief : public QObject {
    Q_OBJECT
public:
    explicit T_dataLiefLief(QObject* owner = nullptr);
    ~T_dataLiefLief() override;

    // A new head: number, supplier address (0: none), purchase order and
    // commission numbers as texts, kind (empty: "Beistellteile"). The new
    // head, or Fehler. An unknown supplier leaves the new head without one;
    // its Hinweis then holds the refusal to show ("Die angegebene
    // Lieferantennummer ... konnte nicht gefunden werden.").
    TErgebnis<TNeuerLiefLiefKopf> _Neuer_Lieferscheinkopf(int LiefNr, const QString& BestellNr, const QString& ProjektNr,
                                           const QString& Art);
    // Sets the supplier of a note: its address, terms, BEARBEITER and
    // BENUTZER copied into the head and LIEFERANT on every position. An
    // unknown supplier leaves everything as it was: Abgelehnt ("Die
    // angegebene Lieferantennummer ... konnte nicht gefunden werden.");
    // Fehler on failure.
    TErgebnis<> _Lieferant_Uebernehmen(int LieferscheinNr, int LiefNr);
    // Appends purchase order and commission numbers (each already led by a
    // blank, as the order form hands them) to the head's BESTELLNR and
    // PROJEKTNR, trimmed to the columns' 20 characters. Fehler "Problem
    // beim Speichern der Lieferscheinkopfdaten." on failure.
    TErgebnis<> _Kopf_Nummern_Anhaengen(int LieferscheinNr, const QString& BestellZusatz, const QString& ProjektZusatz);
    // DRUCKDATUM := today (date only)
    TErgebnis<> _Druckdatum_Setzen(int LieferscheinNr);
    // ARTIKELNR, ARTIKELART, ARTIKELBEZ and MEHNR of an article ("A") or
    // material ("M": description, material and size on three lines); false
    // when the part does not exist
    bool _Teil_Lesen(const QString& Art, const QString& Nummer, TLiefLiefPosition& Position);
    // reads a stored position whole; false when it is not there
    bool _Position_Lesen(int Nummer, TLiefLiefPosition& Position);
    // a production order position (LAUFPOS.NUMMER) as the values of a new
    // note position (AUFART "F"); empty when it is not there
    QVariantMap _Fertigungsposition_Lesen(int Nummer);
    // A new position filled from a production order number and position
    // (LAUFPOS): AUFART "F", ARTIKELART "A", its quantity, unit, part number
    // and description; an order position that is not there gives quantity
    // 0, no unit and empty texts. Nothing (false) while either number is
    // not above 0.
    bool _Auftragsposition_Lesen(int AuftragNr, int Pos, TLiefLiefPosition& Position);
    // The index of a printed note for the document archive: the field list
    // (the banner text in capitals, then "_NUMMER;BESTELL_NUMMER;
    // PROJEKT_NUMMER;NAME;NAME;AUSGABE_FORMAT") and the value line (number,
    // purchase order and commission numbers, name, designation, output
    // format, joined by ";"), and the note's archive group; false when the
    // note is not there.
    bool _DMS_Indexdaten(int LieferscheinNr, const QString& Banner, const QString& Format, QString& Felder,
                         QString& Werte, int& Gruppe);
    // BEARBEITUNG of a position (the work the supplier is to do)
    TErgebnis<> _Bearbeitung_Setzen(int Nummer, const QString& Text);
    // BEARBEITUNG or TERMIN of every position of the note whose number lies
    // within the range (either end may be given first); the number of
    // positions changed, or Fehler "Problem beim Ändern der
    // Lieferscheinpositionen."
    TErgebnis<int> _Bearbeitung_Bereich_Setzen(int LieferscheinNr, int VonPos, int BisPos, const QString& Text);
    TErgebnis<int> _Termin_Bereich_Setzen(int LieferscheinNr, int VonPos, int BisPos, const QDateTime& Termin);
    // Inserts (NUMMER -1) or changes a position and books the change of its
    // quantity as the note's kind says. The position's NUMMER; the stock
    // booking's refusal, failure or question (Rueckfrage: the window asks
    // and saves again with NegativBestaetigt), Fehler when saving failed
    // (nothing saved either way).
    TErgebnis<int> _Position_Speichern(TLiefLiefPosition Position, bool NegativBestaetigt = false);
    // Deletes a position and books its quantity back; false when the
    // position was not there, Abgebrochen when the booking was refused.
    TErgebnis<bool> _Position_Loeschen(int Nummer);
    // Deletes a whole note; every position's bookings are reversed as when
    // it is deleted alone. False (the note kept) when a position was gone
    // meanwhile; a position's failure is the answer.
    TErgebnis<bool> _Lieferschein_Loeschen(int LieferscheinNr);
    // "Alle Positionen erledigt setzen": a return row of the rest of each
    // position not returned in full; the number of positions set done, or
    // Fehler
    TErgebnis<int> _Alle_Positionen_Erledigt(int LieferscheinNr);
    // A return from the supplier against a note position (today, remark
    // the login name); a negative quantity is refused (Abgelehnt "Die
    // Rückliefermenge darf nicht negativ sein."). The row's NUMMER, or
    // Fehler.
    TErgebnis<int> _Ruecklieferung_Anlegen(int LieferscheinNr, int LieferscheinPos, double Menge);
    TErgebnis<> _Ruecklieferung_Loeschen(int Nummer);
    // the purchase order numbers of positions as the head shows them: one
    // blank between, a number repeated in a row only once ("4711 4712 4711")
    static QString _Bestellnummern_Text(const QList<int>& Nummern);

    mv::db::Transaction* ta_Exec;

private:
    // the note reported once the transaction commits
    void melden(mv::db::Transaction* t, int schein, TAenderung::Art art = TAenderung::Geaendert);
    // the supplier's data into the head and its positions, in the
    // transaction; false when the supplier does not exist
    bool lieferantKopieren(mv::db::Transaction* t, int schein, int liefNr);
    // the bookings of a quantity change (negative: leaves stock) of the
    // position in the transaction; false when there was nothing to book;
    // the stock's refusal, failure or question is thrown as TErgebnisAbbruch
    // (nothing may be saved then). `negativBestaetigt`: the user agreed to
    // negative stock.
    bool buchen(mv::db::Transaction* t, const TLiefLiefPosition& p, const QString& art, double menge,
                const QString& bemerkung, bool negativBestaetigt = false);
    // one column of the positions within the range; the number changed, or
    // Fehler
    TErgebnis<int> bereichSetzen(const QString& Spalte, int LieferscheinNr, int VonPos, int BisPos, const QVariant& Wert);
};
