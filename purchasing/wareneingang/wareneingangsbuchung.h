#pragma once
// T_dataWareneingang: books what a supplier delivers against one purchase
// position. One booking writes, in one transaction: the goods-receipt row
// (LIEFBEST, type "LWE"), the part's master stock location (parameter
// WareneingangBuchung_Update_Stammlagerort_Teilestamm), the return rows
// against the open delivery notes to the supplier of that position
// (LIEFPOS_LIEF_ZURUECK) and the stock movement (T_dataLager). When the
// stock booking fails or is declined (negative stock refused, warning
// answered No) nothing of it stays; a part that is no stock part is received
// without a movement.
//
// Two users booking the same position are serialised: the position row is
// locked first, a booking running elsewhere is waited for.
//
// The checks of the form's "Buchen" live here too, so that the form only
// hands over what the user typed and shows the answer.
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// What the user entered for one booking.
struct TWareneingangEingabe {
    int BestPosNummer = -1;  // BESTPOS.NUMMER of the position
    QString Liefermenge;     // as typed, in the position's unit
    QString Lagermenge;      // as typed (or computed), in the stock unit
    QString LieferscheinNr;  // the supplier's delivery note number
    QDateTime Datum;         // delivery date
    QString Bemerkung;
    int LagerortNr = -1;     // the chosen location; -1: the part's master location
    QString Charge;          // the supplier's batch number as text
    QString ChargenNr;       // our batch number as text; empty or not a number: none
    // the user's yes to booking without a delivery note number (the
    // service asks for it with a question otherwise)
    bool OhneLieferscheinBestaetigt = false;
    // the user's yes to the negative stock the settings warn of
    bool NegativBestaetigt = false;
    // The question the booking answered, answered "Ja": the receipt's own
    // (no delivery note number) comes first, the stock's after it.
    void Bestaetigen()
    {
        if (LieferscheinNr.trimmed().isEmpty() && !OhneLieferscheinBestaetigt)
            OhneLieferscheinBestaetigt = true;
        else
            NegativBestaetigt = true;
    }
};

// A booking that stands: the new LIEFBEST.NUMMER and what the user is told
// after it (a note to book the outsourced operation by hand, a master
// location that could not be set).
struct TWareneingangGebucht {
    int Nummer = 0;
    QString Hinweis;
};

// The stock quantity of a delivered quantity (_Lagermenge_Berechnen).
struct TLagermenge {
    bool Gueltig = true;    // false: the position's unit is neither stock nor order unit ("????")
    double Menge = 0;       // in the stock unit, 2 decimals
    double Gewicht = 0;     // kg, 3 decimals
    int LagerMehNr = -1;    // the stock unit
};

class T_dataWareneingang : public QObject {
    Q_OBJECT
public:
    explicit T_dataWareneingang(QObject* owner = nullptr);
    ~T_dataWareneingang() override;

    // true when the document holds more than one article or material
    // position with the number; Fehler "Problem beim Prüfen der Bestellung
    // auf mehrfache Positionsvergabe." when the count failed
    TErgebnis<bool> _BestPos_Mehrfach_Vorhanden(int BestellNr, int BestellPos);

    // the stock quantity and weight of the quantity delivered in the unit
    // MehNr of a part ("A" or "M"; other kinds have no units); a unit,
    // factor or weight of the part that cannot be read is the answer
    static TErgebnis<TLagermenge> _Lagermenge_Berechnen(const QString& Kennzeichen, const QString& TeileNr, int MehNr,
                                                        double Liefermenge);

    // Books the receipt with every check of the form. Done: the new
    // LIEFBEST.NUMMER with what to tell after it. Refused by a check (its
    // message), a question without the user's yes to a missing delivery note
    // number, failed (the message and the database's text) or stopped by the
    // stock rules (told through the stock module's hook): nothing written.
    TErgebnis<TWareneingangGebucht> _Wareneingang_Buchen(const TWareneingangEingabe& Eingabe);

    // "0", "0,00", "0,000", "0.0" or empty: no quantity entered
    static bool _Liefermenge_Leer(const QString& Text);

    // writes the location as master location of the article ("ARTIKEL") or
    // material ("MATSTAMM") in the transaction; the part number is bound.
    // Fehler "Problem beim Setzen des neuen Lagerortes in Artikel-/
    // Materialstamm." when it failed (the transaction goes on); a lock
    // conflict is thrown for the booking to wait for.
    TErgebnis<> _Stammlagerort_Setzen(mv::db::Transaction* Transaktion, const QString& TeileNr, const QString& Tabelle,
                               int LagerortNr);

    // the display text of a booking type ("LWE" → "Lieferung über
    // Wareneingangsbuchung" …); the type itself when unknown
    static QString _Buchungstyp_Text(const QString& Buchungstyp);

    // --- deliveries of a position entered by hand (TFLiefBest) -------------------
    // Rows of goods receipts ("LWE") and returns with stock booking ("RLB")
    // stand for stock movements: they are changed only by a counter-booking
    // in the goods receipt, never here.
    static bool _Lieferung_Aenderbar(const QString& Buchungstyp);
    // a manual delivery ("LMB") of the position; its number, or Fehler
    // "Fehler beim Ermitteln einer neuen Satznummer (Lieferung von
    // Lieferant)."
    TErgebnis<int> _Lieferung_Neu(int BestNr, int Pos, double Menge, const QDate& Datum, const QString& Bemerkung);
    // changes quantity, date and remark of a manual row; Abgelehnt when the
    // row is a stock booking, Fehler "Fehler beim Speichern der Lieferung."
    // when the change failed
    TErgebnis<> _Lieferung_Aendern(int Nummer, double Menge, const QDate& Datum, const QString& Bemerkung);
    // deletes a manual row: Abgelehnt for a stock booking, Rueckfrage until
    // the deletion is confirmed, Fehler "Fehler beim Löschen der
    // Lieferung." when it failed
    TErgebnis<> _Lieferung_Loeschen(int Nummer, bool Bestaetigt = false);

    mv::db::Transaction* IBTransExec;

private:
    // the booking type of the row ("" when it does not exist)
    QString buchungstyp(int Nummer);
    // the refusal for a row that stands for a stock booking (done otherwise)
    TErgebnis<> aenderbar(int Nummer);
};
