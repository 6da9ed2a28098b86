#pragma once
// T_dataBestell: the program-wide purchasing service. It hands out the
// numbers of purchase documents (BESTKOPF), positions (BESTPOS) and
// goods-receipt rows (LIEFBEST), inserts, changes and deletes positions
// outside any form, answers the open purchase quantity of a part up to a
// date, and carries the document operations the purchase form and the
// demand list build on: a new head, copy and enquiry conversion, kind
// change, setting positions done, call-offs of blanket orders.
//
// Document kinds: BELEGART "B" order (MKKZ "J" blanket order, MKABRUF "J"
// call-off order), "A" enquiry, "F" requisition document.
//
// Received quantity: BESTPOS.LMENGE is kept by the database as the sum of
// the position's LIEFBEST rows (trigger on LIEFBEST); LIEFERKZ turns "J"
// when the ordered quantity is received. A position is set done by booking
// its open remainder as a manual receipt ("LMB").
//
// Value of a position (database procedure BESTPOS_GET_BESTWERT, reached
// through T_dataGlobal::_Get_BestWert):
//     value = quantity × price ÷ price unit × (1 − discount ÷ 100)
// where a price unit of 0 counts as 1 and empty inputs count 0. The unit
// numbers are passed but do not enter the value: quantity and price refer
// to the position's order unit. SUMME is the value of the open quantity
// (BMENGE − LMENGE), GESAMT the value of the ordered quantity.
//
// Purchase limit: a user with a personal limit (USERDATEN.EKLIMIT above 0)
// cannot make the open value of the purchase documents he created
// (BESTKOPF.BEST_USER, positions not done, their SUMME) reach the limit.
// Every insert and change of a position through this module is checked
// against the logged-in user, whoever calls it; a refusal writes nothing
// and is the routine's answer (the module opens no dialog).
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

class QObject;

namespace mv::db {
class Transaction;
}

// One purchase position as it is inserted: one field per BESTPOS column.
// Numbers of 0 or below and dates that are not valid are stored as empty.
struct TBestellposition {
    int NUMMER = -1;
    int BESTNR = -1;
    int BESTPOS = -1;
    int LIEFNR = -1;
    int AUFTRAGNR = -1;
    double BMENGE = -1.0;
    double FAKTOR_BESTME = 1.0;
    QString KENNZEICHEN = QStringLiteral("A");
    QString TEILENR;
    int PREISMENGENEINHEIT = -1;
    QDateTime TERMIN;
    int AUFPOS = -1;
    QString TEILEBEZ;
    double EKPREIS = 0;
    double PROZENT = 0;
    double PREISEINH = 1.0;
    QString LFTEILENR;
    int MEHNR = -1;
    double SUMME = 0;
    QString AUFART = QStringLiteral("K");
    int KONTO = -1;
    double MWSTPROZ = 0;
    double RECHMENGE = 0;
    QString BERECHNET = QStringLiteral("N");
    QString LIEFERKZ = QStringLiteral("N");
    double GESAMT = 0;
    QString MKKZ = QStringLiteral("N");
    int MKBESTNR = -1;
    int MKBESTPOS = -1;
    QString MKABRUF = QStringLiteral("N");
    QString BELEGART = QStringLiteral("B");
    QString TYP;
    int KARENZTAGE_AB_ERWARTET_TERMIN = -1;
    QString AB_ERWARTET = QStringLiteral("N");
    QDateTime AB_ERWARTET_AM;
    QString AB_ERHALTEN = QStringLiteral("N");
    QString AB_NUMMER;
    QDateTime AB_BESTAETIGT_TERMIN;
    QString AB_BEMERKUNG;
    QString AENDERUNGSINDEX = QStringLiteral(" ");
    int DMS_GRUPPE_NR = -1;
    int WPZ_STATUS = 0;
};

// A purchase price looked up for a position.
struct TEinkaufspreis {
    bool Gefunden = false;
    double Preis = 0;
    double Prozent = 0;
    double PreisEinh = 1;
    QString Text;
};

// Order-confirmation data written into several positions at once.
struct TBestPos_ABDaten {
    int KarenzTage = 0;
    QString Erwartet = QStringLiteral("N");
    QDateTime ErwartetAm;  // not valid: none
    QString Erhalten = QStringLiteral("N");
    QString Nummer;
    QDateTime BestaetigtTermin;  // not valid: none
    QString Bemerkung;
};

class T_dataBestell : public QObject {
    Q_OBJECT
public:
    explicit T_dataBestell(QObject* owner = nullptr);
    ~T_dataBestell() override;

    // row numbers (BESTPOS.NUMMER, as text) picked in the pickers of
    // deliveries to suppliers and of supplier invoices
    QStringList Ausgewaehlte_Bestellpositionen;
    // work record of the purchase form (price positions)
    TBestellposition Bestellposition;

    // --- numbering (each in a transaction of its own; errors reach the caller)
    int _BestKopf_Get_NextNummer();
    int _BestPos_Get_NextNummer();
    int _LiefBest_Get_NextNummer();

    // --- positions --------------------------------------------------------------------
    static void _BestPos_Vorbelegen(TBestellposition& Position);
    // Inserts one position; the new row number, or not done (nothing
    // written): the purchase limit's refusal (as _EK_Limit_Pruefen answers
    // it) or the insert's failure. NUMMER is
    // always new; a BESTPOS of 0 or below becomes one above the highest of
    // the document. Grace days come from the parameter
    // Einkauf_AufBestaet_Termin_KarenzZeit, the archive group is new, the
    // certificate status is the record's.
    TErgebnis<int> _BestPos_Einfuegen(TBestellposition Position);
    // Writes the record into the position NUMMER (every column the insert
    // writes except NUMMER, BESTNR, LIEFERKZ and DMS_GRUPPE_NR). Not done
    // without a word for no such position, the purchase limit's refusal (as
    // _EK_Limit_Pruefen answers it), a failure for the database's.
    TErgebnis<> _BestPos_Speichern(const TBestellposition& Position);
    // Deletes a position. A position with goods-receipt rows or invoice
    // lines is kept (false): its history must not be lost.
    bool _BestPos_Loeschen(int Satznummer);
    // why a position cannot be deleted ("" when it can)
    QString _BestPos_Loeschen_Hindernis(int Satznummer);
    int _BestPos_Get_Anzahl_Anforderungen(int BestellNr, int BestellPos);
    // resets the requisitions that point at the position; Fehler "Problem
    // beim Zurücksetzen der Anforderungen für Bestellung …" on failure
    TErgebnis<> _Update_Anforderung(int BestellNr, int BestellPos);
    // Fehler "Problem beim Einstellen des WPZ-Status für
    // Bestellpositionen." on failure
    TErgebnis<> _BestPos_Set_WPZStatus(int BestellNr, int WPZStatus);
    // the row numbers as a comma-separated text of whole numbers; anything
    // else in it fails the call (nothing written)
    TErgebnis<> _BestPos_Set_ABDaten(const QString& Satznummern, const TBestPos_ABDaten& Daten);
    // The additional purchase prices of an article (price-article rows of
    // its purchase prices for the quantity, of the supplier when one is
    // given) as price positions (kind "P", quantity 1, stored done) under
    // the position number BestPos of the document, so they sort right
    // behind the article's position; the text is the price's order text,
    // else the price article's description. The number written; Fehler
    // when a price's value could not be read, Abgebrochen when reading the
    // prices or storing a position failed (told there); those before stay.
    TErgebnis<int> _Zusatzpreise_Einfuegen(int BestNr, int BestPos, int LiefNr, const QString& ArtikelNr, double Menge);

    // --- quantities and values ------------------------------------------------------
    // open quantity of purchase orders and call-offs due up to the date
    TErgebnis<double> _BestellBestand_Termin(const QString& TeileArt, const QString& TeileNr, const QDateTime& Termin);
    // the same without a date limit (positions without a date too)
    TErgebnis<double> _BestellBestand(const QString& TeileArt, const QString& TeileNr);
    // quantity at the supplier on delivery notes to the supplier (0 while
    // that area is not part of the database)
    TErgebnis<double> _Get_Bestpos_Liefmenge(int BestellNr, int BestellPos);
    int _Get_Anzahl_Preissaetze(const QString& TeileArt, const QString& TeileNr);
    // Net, tax and gross of a document; a failure (all three 0) when the
    // sums could not be read.
    TErgebnis<> _Bestellung_Get_Summen(int BestellNr, double& Netto, double& MwSt, double& Gesamt);
    // books a manual goods-receipt row ("LMB") of the quantity, today, by
    // the logged-in user
    TErgebnis<> _Insert_LiefBest(int BestellNr, int BestellPos, double Menge);

    // --- order positions (errors reach the caller) ------------------------------------
    bool _Get_FertAuftragPos_Daten(int AuftragNr, int AuftragPos, double& Menge, int& MehNr, QString& TeileNr,
                                   QString& Text);
    bool _Get_AuftragPos_Daten(int AuftragNr, int AuftragPos, double& Menge, int& MehNr, QString& ArtikelNr,
                               QString& Text);

    // --- part data ---------------------------------------------------------------------
    // Fills text, unit, order-unit factor and change index of an article
    // ("A", "P", "T") or material ("M") position from its master row, then
    // price and values; false (nothing changed) when the part is not found,
    // Fehler when its value could not be read (as _Positionswert_Berechnen).
    TErgebnis<bool> _Teiledaten_Uebernehmen(TBestellposition& Position, const QString& Belegart);
    // On purchase orders (not call-offs) with purchase price records of the
    // part, the supplier's price, discount and price unit; then SUMME
    // (open quantity) and GESAMT (ordered quantity) from the value rule;
    // Fehler as _Positionswert_Berechnen, or as the price, account or
    // input tax that could not be read.
    TErgebnis<> _Preis_Und_Wert(TBestellposition& Position, const QString& Belegart);
    // The supplier's purchase price of the position's part for its
    // quantity: found only on purchase orders (not call-offs) for parts
    // with purchase price records; the price row's order text with it. A
    // price that cannot be read is the answer.
    TErgebnis<TEinkaufspreis> _Preis_Suchen(const TBestellposition& Position, const QString& Belegart);
    // GESAMT of the ordered quantity and SUMME of the quantity still open
    // (BMENGE less LMenge) by the value rule; nothing when BMENGE is 0.
    // Fehler "Fehler beim Ermitteln des Bestellwerts." (both values
    // untouched) when the rule could not be run.
    TErgebnis<> _Positionswert_Berechnen(TBestellposition& Position, double LMenge);

    // --- purchase limit -------------------------------------------------------------
    // the logged-in user's limit (0: none)
    double _EK_Limit();
    // open value of the documents the user created (BEST_USER), without the
    // position NUMMER (-1: all)
    double _Offener_Wert_User(const QString& BestUser, int OhneSatznummer = -1);
    // Done when a position of the value may be written: no limit, or the
    // open value plus the value stays below it. Otherwise Abgelehnt with the
    // limit warning, or Fehler when the limit could not be read (an entry
    // that cannot be shown to stay below the limit is refused).
    TErgebnis<> _EK_Limit_Pruefen(double Gesamt, int Satznummer = -1);

    // --- documents ------------------------------------------------------------------
    // A new head: number, today, orderer and creator, kind, supplier (0 or
    // above), the system's currency, a new archive group, header and footer
    // texts of area 4 (enquiry) or 5 (purchase order). The new number.
    TErgebnis<int> _Belegkopf_Anlegen(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF, int LiefNr);
    // The values a new head of the kind starts with, by column: today,
    // orderer and creator, the kind columns, the system's currency and the
    // standard header and footer texts of its area (number, supplier and
    // archive group are the creator's). Fehler when a text cannot be read.
    TErgebnis<QVariantMap> _Belegkopf_Vorgaben(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF);
    // the supplier as the head shows it: name, designation, street, postcode
    // and town on one line each (empty when there is no such supplier)
    QString _Lieferant_Anschrift(int LiefNr);
    // the supplier's contacts by name (surname and first name) with the
    // letter salutation each gives (the contact's salutation and surname;
    // empty when the contact has no salutation)
    QList<QPair<QString, QString>> _Lieferant_Ansprechpartner(int LiefNr);
    // the standard header (VORSPANN) or footer (NACHSPAN) text of the number;
    // false when there is none
    bool _Kopftext_Lesen(bool Nachspann, int Nummer, QString& Text);
    // "Anfrage", "Bestellung", "Rahmenbestellung", "Abrufbestellung",
    // "Anforderung" by the head's kind columns
    static QString _Belegname(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF);
    // the kind columns of a kind chooser's code (1 enquiry, 2 purchase
    // order, 3 call-off order, 4 blanket order, 5 requisition document);
    // false for any other code
    static bool _Belegart_Spalten(int Code, QString& Belegart, QString& MKKZ, QString& MKABRUF);
    // Copies the document ("KOPIEREN", "AnfrageNachBestellung",
    // "AnfrageNachRahmenbestellung") into a new one, in one transaction; a
    // conversion records the enquiry in BESTNRANFRAGE and sets its positions
    // done. The new number; not done without a word for an unknown mode, a
    // missing document or a value over the purchase limit (told as the
    // limit's check tells), a failure for the database's.
    TErgebnis<int> _Beleg_Kopieren(int QuellNr, const QString& Modus);
    // Changes the kind of a document in place (entries 0 "Anforderung",
    // 1 "Anfrage", 2 "Bestellung", 3 "Rahmenbestellung", 4
    // "Abrufbestellung"), also of its positions, and notes it in the
    // internal remark. An unknown entry does nothing (not done, nothing to
    // tell).
    TErgebnis<> _Belegtyp_Aendern(int BestNr, int Eintrag);
    // Books the open remainder of each position not done as received
    // (positions of the document, or only the row Satznummer); the number
    // of positions booked.
    TErgebnis<int> _Positionen_Erledigt_Setzen(int BestNr, int Satznummer = -1);
    // Numbers the positions 1, 2, 3 … by order number and position; refused
    // with the reason while requisitions, call-offs, receipts or invoice
    // lines refer to the numbers.
    TErgebnis<> _Positionen_Neu_Nummerieren(int BestNr);
    // Deletes a document with its positions; refused when a position has
    // goods receipts or invoice lines (Abgelehnt with the reason, also in
    // Grund); requisitions pointing at it are reset.
    TErgebnis<> _Beleg_Loeschen(int BestNr, QString* Grund = nullptr);
    // Deletes the head of a document the user deletes: refused while it has
    // positions ("Bitte erst Bestellpositionen löschen."); its goods-receipt
    // rows go with it.
    TErgebnis<> _Belegkopf_Loeschen(int BestNr);
    // Appends a call-off position for a blanket-order position to a call-off
    // document; the new row number. Not done, without a word, when the
    // documents are no call-off and blanket order of one supplier or the
    // position is missing.
    TErgebnis<int> _Abrufposition_Anfuegen(int AbrufNr, int RahmenNr, int RahmenPos);
    // A new call-off order takes the commission, shipping kind, payment term
    // and delivery condition of its blanket order; Fehler "Fehler beim
    // Übernehmen der Daten der Rahmenbestellung." on failure
    TErgebnis<> _Abruf_Kopfdaten_Uebernehmen(int AbrufNr, int RahmenNr);
    // the terms (delivery condition, payment term, shipping kind) of the
    // blanket order; false unless its positions give exactly one set
    bool _Rahmen_Bedingungen(int RahmenNr, int& LieferBedNr, int& ZahlZielNr, int& VersandartNr);
    // assigns a blanket-order position to a position; Abgebrochen without
    // a blanket order and position, Fehler "Fehler beim Übernehmen der
    // Rahmenbestellung in Bestellposition." on failure
    TErgebnis<> _Rahmenposition_Zuordnen(int Satznummer, int RahmenNr, int RahmenPos);
    // The head's new supplier goes into every position of the document that
    // has another one; except on enquiries each takes its part data again
    // for that supplier (text, units, price, account, tax rate; a part no
    // longer found keeps its data). The number of positions changed; a
    // position that could not be saved leaves the others saved and the
    // answer its failure.
    TErgebnis<int> _Positionen_Lieferant_Setzen(int BestNr, int LiefNr, const QString& Belegart);
    // the delivery date of the document's positions numbered Von to Bis
    // (both included); the number of positions changed, or Fehler "Fehler
    // beim Ändern des Liefertermins."
    TErgebnis<int> _Termin_Bereich_Setzen(int BestNr, int Von, int Bis, const QDateTime& Termin);
    // the row numbers of the document's positions without a blanket-order
    // position, in position order
    QList<int> _Positionen_Ohne_Rahmen(int BestNr);

    // integer value of a parameter of the parameter store (default when the
    // row is missing, 0 when it is no integer)
    static int _Parameter_Ganzzahl(const QString& Name, const QString& Standard);
    static QString _Parameter_Text(const QString& Name, const QString& Standard);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_Lokal;
};

// the one instance; created by the program block (and by tests)
inline T_dataBestell* _dataBestell = nullptr;
