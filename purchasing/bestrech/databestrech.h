#pragma once
// T_dataBestRech: supplier invoices (BESTRECHKOPF, BESTRECHPOS). The
// supplier's invoice number RECHNR is unique over all suppliers: positions
// and the accounting export find the invoice by it.
//
// Position amounts are rounded to cents with halves away from zero. Net
// mode ("Netto + Steuer% = Brutto"): the net amount from quantity, price
// and discount, tax from the rate, gross = net + tax. Gross mode ("Brutto -
// Steuer% = Netto"): tax from the gross amount and the rate, net = gross -
// tax, and the unit price follows from net and quantity. One call computes
// the final values at once.
//
// Every routine that writes an invoice's head or positions reports the
// invoice (kind BESTRECHKOPF, its NUMMER as key) after the commit; the
// sender is the service's owner, so the window that made the service
// reloads by itself after its own calls and every other window of the
// invoice follows the notice.
#include <QObject>
#include <QString>

#include "core/data/aenderungsdienst.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// the amounts of one invoice position
struct TBestRechBetraege {
    QString TEILENR;
    QString KENNZEICHEN = QStringLiteral("A");
    double MENGE = 0;
    int MEHNR = -1;
    int PREISMENGENEINHEIT = -1;
    double EPREIS = 0;
    double PREISEINH = 1;
    double RABATTPROZ = 0;
    double GPREIS = 0;
    double STEUER = 0;
    double STEUERPROZ = 0;
    double GPREISBRUTTO = 0;
};

// one stored invoice position with its amounts
struct TBestRechPosition {
    int NUMMER = -1;  // -1: new
    QString RECHNR;
    int RECHPOS = -1;
    int BESTNR = -1;
    int BESTPOS = -1;
    QString TEILEBEZ;
    int KONTO = -1;
    TBestRechBetraege Betraege;
};

class T_dataBestRech : public QObject {
    Q_OBJECT
public:
    explicit T_dataBestRech(QObject* owner = nullptr);
    ~T_dataBestRech() override;

    // Computes net, tax, gross (and in gross mode the unit price) of the
    // position. SteuerGetippt: a typed tax amount stays. Fehler (the
    // amounts untouched) when the value of a part could not be read.
    static TErgebnis<> _Position_Rechnen(TBestRechBetraege& Position, bool Bruttomodus, bool SteuerGetippt = false);

    // true when an invoice with the number exists (any supplier; blanks
    // around ignored); errors reach the caller
    bool _RechNr_Vorhanden(const QString& RechNr);
    // A new head for the supplier: refused when the number is empty
    // ("Bitte geben Sie eine Rechnungsnummer ein.") or exists ("Die
    // Rechnungsnummer … ist bereits vorhanden."). Its NUMMER, or not done.
    TErgebnis<int> _Neue_Rechnung(const QString& RechNr, int LiefNr);
    // the head's totals: the plain sums of its positions
    TErgebnis<> _Summen_Aktualisieren(const QString& RechNr);

    // the NUMMER of the invoice with the number: typed with or without
    // blanks around; of several, the one spelled exactly; 0 when none
    int _Nummer_Ermitteln(const QString& RechNr);
    // true when the invoice is marked exported (read-only then)
    bool _Exportiert(const QString& RechNr);
    // Saves a position (NUMMER -1: appended after the highest RECHPOS) with
    // its amounts computed at once in the mode, and the head's totals, in
    // one transaction. Refused for an exported invoice ("Die Rechnung ist
    // bereits exportiert ..."). The position's NUMMER, or Fehler "Problem
    // beim Speichern der Rechnungsposition." (a new one keeps NUMMER -1).
    TErgebnis<int> _Position_Speichern(TBestRechPosition& Position, bool Bruttomodus, bool SteuerGetippt = false);
    bool _Position_Lesen(int Nummer, TBestRechPosition& Position);
    // deletes a position and updates the totals; refused when exported
    // (Fehler "Problem beim Löschen der Rechnungsposition." as any failure)
    TErgebnis<> _Position_Loeschen(int Nummer);
    // deletes an invoice without positions (refused "Bitte erst
    // Rechnungspositionen löschen." otherwise); Fehler when exported
    TErgebnis<> _Rechnung_Loeschen(int Nummer);
    // The supplier of the invoice: LIEFNR, its payment term and VAT id on
    // the head, LIEFNR on every position; due dates set again. Refused when
    // the supplier does not exist ("Der angegebene Lieferant existiert
    // nicht. ..."); Fehler on failure (an exported invoice among them).
    TErgebnis<> _Lieferant_Setzen(int Nummer, int LiefNr);
    // Due dates from the payment term, the invoice date and the net total:
    // no term leaves all three empty; a discount date the term does not give
    // is cleared. A term that cannot be read is the answer and leaves the
    // dates as they are; Abgebrochen when the invoice is not there.
    TErgebnis<> _Faelligkeiten_Setzen(int Nummer);
    // Part data of an article ("A") or material ("M") for the supplier:
    // text, unit, price unit and price quantity unit, purchase price and
    // discount, account and input-tax rate. Refused when the part is
    // unknown ("TeileNr im Artikelstamm nicht gefunden !", "... im
    // Materialstamm ...").
    TErgebnis<> _Teil_Uebernehmen(TBestRechPosition& Position, int LiefNr);

    // A purchase position (BESTPOS.NUMMER) as an invoice position: its
    // numbers, part, text, ordered quantity, price, price unit, discount,
    // units; account and tax rate from the position when it has an
    // account, else from the article for the supplier. A position invoiced
    // in full already is refused ("... ist bereits berechnet."). With
    // OffeneMenge the quantity is what is still to invoice
    // (BESTPOS_GET_LIEFRECHMENGE) instead of the ordered one. The new
    // position's NUMMER; Abgebrochen when the purchase position is not
    // there; saving's failure as _Position_Speichern answers it.
    TErgebnis<int> _Bestellposition_Uebernehmen(const QString& RechNr, int BestPosNummer, bool Bruttomodus,
                                                bool OffeneMenge = false);

    mv::db::Transaction* ta_Exec;

private:
    void summenSchreiben(mv::db::Transaction* t, const QString& RechNr);
    // the invoice reported once the transaction commits, by its NUMMER or
    // its RECHNR
    void melden(mv::db::Transaction* t, int nummer, TAenderung::Art art = TAenderung::Geaendert);
    void meldenNachRechNr(mv::db::Transaction* t, const QString& RechNr);
    void exportiertPruefen(mv::db::Transaction* t, const QString& RechNr);
};
