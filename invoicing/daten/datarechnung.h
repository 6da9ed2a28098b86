#pragma once
// T_dataRechnung: the program-wide invoice service (RECHKOPF, RECHPOS,
// ZAHLUNG). Beside the small shared routines of the invoice form, the
// payment entry and dunning (the paid check, the existence check, the
// customer's e-mail settings, the three steps of a cancellation, the serial
// ranges of a delivery-note position) it holds the invoice's own steps
// without a screen, so that the invoice window, the delivery-note form and
// the tests share them: a new invoice, taking delivery notes and order
// positions over, the totals, deleting a position, correction invoices,
// pro-forma conversion, copies, the cancellation, the due dates and the
// printed state, and booking a payment.
//
// Every routine runs in a short transaction of the module and commits its
// work. It shows nothing: refusals and failures come back as its answer
// (TErgebnis) with the text the user is to read, and what a step tells on
// its way while it goes on waits for the caller in _Mitteilungen_Abholen;
// none raises to the caller unless it says so.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "core/data/ergebnis.h"
#include "core/launcher/archivuebergabe.h"

namespace mv::db {
class Transaction;
}
class RechPosLauf;

// The values of a new invoice position (the parameters of the position
// routines). Integers of 0 or less mean "none"; BESTPOS -1 none.
struct TNeueRechPos {
    int RECHPOS = 0;
    int AUFTRAGNR = 0;
    int AUFPOS = 0;
    int SATZNR = 0;
    QString WertArt;
    QString BEMERKUNG;
    QString SKONTOFAEHIG = QStringLiteral("J");
    QString PREISART = QStringLiteral("A");
    double RABATT = 0;
    double PREISMENGE = 1;
    double EPREIS = 0;
    int MEHNR = 0;
    double RMENGE = 0;
    QString ARTIKELBEZ;
    QString ARTIKELNR;
    int BESTPOS = -1;
    QString BESTELLNR;
    int LIEFERSCHEINPOS = 0;
    int LIEFERSCHEINNR = 0;
};

// One order row picked for "+ Aufträge" (the order-position picker's row)
struct TAuftragsZeile {
    int AUFTRAGNR = 0;
    int AUFPOS = 0;
    QString KUNDENNR;
    QString TYP;
    double BMENGE = 0;
    QString BESTELLNR;
    int BESTPOS = -1;
    QString ARTIKELNR;
    QString ARTIKELBEZ;
    int MEHNR = 0;
    double EINZELPREIS = 0;
    double PREISMENGE = 1;
    double RABATT = 0;
    QString PREISART = QStringLiteral("A");
    QString SKONTOFAEHIG = QStringLiteral("J");
    int PREISSATZNR = 0;
    QString WERTART;
    double SUMME = 0;

    // the row as the picker "TFAufPosRech" hands it back (positionswahl.h)
    static TAuftragsZeile ausZeile(const QVariantMap& z);
};

// One uncharged price article of an invoiced order (the price-article
// picker's row: AUFPOS with its NUMMER)
struct TPreisartikelZeile {
    int NUMMER = 0;
    int AUFTRAGNR = 0;
    int AUFPOS = 0;
    double BMENGE = 0;
    QString ARTIKELNR;
    QString ARTIKELBEZ;
    int MEHNR = 0;
    double PREISMENGE = 0;
    double RABATT = 0;
    QString PREISART;
    QString SKONTOFAEHIG;
    double EINZELPREIS = 0;

    // the row as the picker "TFPreisArtikelAuftrag" hands it back
    static TPreisartikelZeile ausZeile(const QVariantMap& z);
};

// What a take-over of order rows did: the rows written, and what the user
// is to read about it in order (locked rows passed over, "% gesamt" rows to
// check, the stop at another customer or invoice address)
struct TAuftragsuebernahme {
    int Anzahl = 0;
    QStringList Hinweise;
    bool Abgebrochen = false;  // stopped at a customer or address change
};

// A payment to book (the payment entry's values)
struct TZahlungBuchung {
    int RechNr = 0;
    QDate Datum;
    double Zahlbetrag = 0;
    double Skontobetrag = 0;
    double Verzugstage = 0;
    QVariant Verzugszinsen;  // invalid: empty (correction invoices)
    double Skontoverzugstage = 0;
};

// What the payment entry proposes for an invoice at a booking date
struct TZahlungsVorschlag {
    bool Gutschrift = false;
    double Offen = 0;            // GESAMT - paid - discounts
    int Skontostufe = 0;         // 0 none, 1 or 2
    double Betrag = 0;           // the proposed amount
    QDate ZielSk1, ZielSk2, ZielNetto;
    double SkontoProzent1 = 0, SkontoProzent2 = 0;
    double ErwartetSk1 = 0, ErwartetSk2 = 0;
    int DiffTageSk1 = 0, DiffTageSk2 = 0;
    int Verzugstage = 0;         // booking date - net due date (may be negative)
    double Verzugszinsen = 0;    // for the open amount, 0 when not late
};

// The invoice counter is held by another workstation's invoice longer than
// a new invoice waits for it; what() is the text for the user.
class TRechnungsnummerBelegt : public std::runtime_error {
public:
    TRechnungsnummerBelegt();
    static QString text();
};

class T_dataRechnung : public QObject {
    Q_OBJECT
public:
    explicit T_dataRechnung(QObject* owner = nullptr);
    ~T_dataRechnung() override;

    // --- shared routines ------------------------------------------------------------------------
    // Paid check: the payments and discounts (each rounded to 2 decimals half
    // to even) against GESAMT; a correction invoice ("G") is paid when the
    // rest is 0 or above, every other kind when it is 0 or below.
    TErgebnis<bool> _Rechnung_Ist_Erledigt(int RechNr, double& Zahlung, double& Skonto);
    TErgebnis<bool> _Check_Rechnung_Exist(int RechNr);
    // the customer's e-mail settings for invoices (EMail "N", Adresse empty
    // when none); errors report nothing
    Q_INVOKABLE bool _Get_Rechnung_EMail_Kunde(const QString& KundenNr, QString& EMail, QString& Adresse);
    Q_INVOKABLE bool _Get_Rechnung_EMail_RechAdresse(const QString& KundenNr, int RechAdrNr, QString& EMail,
                                                     QString& Adresse);
    // the three steps of a cancellation, each committed on its own
    // the e-mail settings ("J"/"N" and address) the master data give the
    // invoice: its invoice address when that is the customer's default one
    // (and has a row), else the customer's; Abgebrochen without invoice or
    // customer
    TErgebnis<> _EMail_Daten_Stamm(int RechNr, QString& EMail, QString& Adresse);
    // stores them on the head (not on a cancelled invoice: Abgebrochen)
    TErgebnis<> _EMail_Daten_Setzen(int RechNr, const QString& EMail, const QString& Adresse);
    // An invoice sent by e-mail ("J") without a dispatch id gets a new one
    // from the outbox (T_dataPostausgang, by name); the first id stored
    // stays. Done when an id was stored; Abgebrochen when none was missing or
    // the outbox gave none.
    TErgebnis<> _MailVersand_ID_Vergeben(int RechNr);
    // a new dispatch id of the program-wide outbox (T_dataPostausgang, by
    // name, made on first use); -1 while no subsystem offers the outbox
    static int _Neue_MailVersand_ID();
    TErgebnis<> _Rechnung_Storno_Zahlungen_Loeschen(int RechNr);
    TErgebnis<> _Rechnung_Storno_Set_Storno(int RechNr, const QString& cStorno, const QString& cStornoAnwender,
                                            const QDateTime& dStornoDatum, const QString& cStornoGrund);
    TErgebnis<> _Rechnung_Storno_Set_LiefPos_NichtBerechnet(int RechNr);
    // the serial and manufacturer ranges of a delivery-note position (0 when none)
    TErgebnis<> _Get_SerienNr_HerstellerNr(int LieferscheinNr, int LieferscheinPos, int& SN_START, int& SN_ENDE,
                                    int& HN_START, int& HN_ENDE);

    // --- a new invoice (neu.cpp) --------------------------------------------------------------
    // A new head of the kind ("R", "G", "P", "V", "I"): number from
    // RECHKOPF_NEXTNUMMER, ERLEDIGT "N" ("J" for "P"), the login as editor,
    // not exported, not cancelled, no e-mail, the default currency, an
    // archive group, the standard header and footer texts of invoices,
    // ADRESSE_VERSION 1. The number is drawn in the transaction that writes
    // the head. The number; Abgebrochen for another kind, a failure (also
    // the counter held elsewhere, TRechnungsnummerBelegt::text()) with its text.
    TErgebnis<int> _Rechnung_Neu(const QString& Art);
    // the kinds a new head may have: "R", "G", "P", "V", "I"
    static bool _Rechnungsart_Gueltig(const QString& Art);
    // The next invoice number, drawn in `t` from the counter row: the row
    // is then held until `t` ends, and an invoice being written elsewhere is
    // waited for a few seconds; a counter still held then raises
    // TRechnungsnummerBelegt. `t` must be a short writing transaction with
    // no question to the user before its end.
    static int _Rechnungsnummer_Ziehen(mv::db::Transaction* t);

    // --- positions and totals (positionen.cpp) ----------------------------------------------
    // Inserts one row with its amounts computed, its VAT rate and revenue
    // account from the article service and the serial ranges of its
    // delivery-note position; its NUMMER. Database errors are raised.
    int _Neue_RechnungsPos_Direkt(int RechNr, const TNeueRechPos& p);
    // Recomputes the amounts of every row and the head totals (VAT per
    // rate); done when stored. `Hinweis` (optional) tells whether the rows
    // had different rates.
    TErgebnis<> _Rechne_Summen(int RechNr, bool* Hinweis = nullptr);
    // Deletes one row (RECHPOS.NUMMER): refused on an exported invoice; an
    // order price row's RECHNUNGSWERT is lowered by the row's stored GPREIS,
    // a one-time price is unmarked; the totals follow. Abgebrochen for a
    // row that is not there.
    TErgebnis<> _Position_Loeschen(int Nummer);
    // the highest RECHPOS of the invoice (0 when none)
    int _Max_RechPos(int RechNr);
    // marks the one-time prices of the rows charged (rows with SATZNR)
    TErgebnis<> _Preise_Berechnet_Setzen(int RechNr);

    // --- take-overs (uebernahme.cpp) ------------------------------------------------------------
    // The answer of the price question for an order row priced 0:
    // 0 skip, 1 keep the order's price, 2 the article's current sales price;
    // `Merken` set: the answer holds for the rest of the take-over. Without
    // a question the order's price is kept.
    std::function<int(int AuftragNr, int AufPos, bool& Merken)> PreisAufPosFrage;

    // Takes delivery notes (NachPositionen false: note numbers) or
    // delivery-note positions (true: LIEFPOS.NUMMER) into the invoice: the
    // head from the first note and its order, every position not yet
    // charged with its remaining quantity (delivered minus invoiced on
    // invoices not cancelled), priced from its open order rows or the
    // article's sales price, and the notes' checked shipping costs not
    // charged yet. `Auswahl`: positions picked in the common-invoice-address
    // dialog (take only these). Refusals and failures with their text.
    // After the commit the notes taken (aenderung::Lieferschein) and the
    // invoice (aenderung::Rechnung, a new one as new) are told.
    //
    // The whole take-over is one transaction. It first claims the open
    // positions of every note (row locks, "nowait"): a note that another
    // user is invoicing at the same moment stops it with a message naming
    // the note, and nothing is taken; a note invoiced meanwhile reads as
    // charged. An error on the way likewise leaves nothing behind.
    TErgebnis<> _Lieferscheinholen(int RechNr, const QList<int>& Nummern, bool NachPositionen, bool OhneAdressPruefung,
                                   const QList<int>& Auswahl = {});
    // A new invoice of kind Art (as _Rechnung_Neu) from one delivery note
    // (with `Auswahl`: only these positions), without the address check:
    // the claim, the head with its number and the take-over in one
    // transaction, so that no head is ever left without its positions. A
    // note without open positions makes no head ("keine offenen
    // Positionen"). The new number; refusals and failures with their text.
    TErgebnis<int> _Rechnung_Neu_Aus_Lieferschein(const QString& Art, int LieferscheinNr,
                                                  const QList<int>& Auswahl = {});
    // "+ Aufträge": takes picked order rows in one run. Done with the rows
    // taken and the notes (a stop at a customer or address change keeps
    // the rows before it); Fehler when a row could not be written: then no
    // row of the run stays.
    TErgebnis<TAuftragsuebernahme> _Auftragspositionen_Uebernehmen(int RechNr, const QList<TAuftragsZeile>& Zeilen);

    // --- kinds, copies, conversions (arten.cpp) -----------------------------------------------
    // A correction invoice for invoice RechNr with the given positions
    // (RECHPOS.NUMMER, in that order) negated; its number. Abgebrochen for a
    // correction invoice or none; a failure of the head with its text (a
    // position that cannot be written is told and the others are taken).
    TErgebnis<int> _Korrekturrechnung_Neu(int RechNr, const QList<int>& PosNummern);
    // The positions (RECHPOS.NUMMER of any invoice, in that order) negated
    // into the correction invoice RechNr under their own position numbers;
    // totals and one-time prices follow (a row, the totals or the prices
    // that fail are told). The number of rows added, Abgebrochen when RechNr
    // is no correction invoice.
    TErgebnis<int> _Korrekturpositionen_Einfuegen(int RechNr, const QList<int>& PosNummern);
    // pro-forma ("P") into invoice ("R") in place; the paid flag is
    // recomputed at once. Abgebrochen for another kind.
    TErgebnis<> _Proforma_Umwandeln(int RechNr);
    // A copy of the invoice (template into invoice when AlsRechnung) in one
    // transaction, without order and delivery-note references; its number,
    // or the failure with its text (nothing written).
    TErgebnis<int> _Rechnung_Kopieren(int RechNr, bool AlsRechnung);

    // --- cancellation (storno.cpp) ---------------------------------------------------------------
    // Steps of "Stornieren" after the questions: payments deleted, every
    // price 0, the cancellation mark with reason, and with `Zuruecksetzen`
    // the charged flags of the delivery-note positions reset. Each step that
    // fails stops the run with its text: the payments (nothing changed),
    // the prices or totals (the invoice is not marked), the mark, the paid
    // state, the reset (the invoice is cancelled).
    TErgebnis<> _Rechnung_Stornieren(int RechNr, const QString& Grund, bool Zuruecksetzen);
    // the administrator's lifting of the mark; prices, payments and flags stay
    TErgebnis<> _Storno_Aufheben(int RechNr);

    // --- output (ausgabe.cpp) -----------------------------------------------------------------------
    // ZIELDATUM and SKONTOZIEL (the second discount date when the term has
    // one, else the first) from the payment term and the invoice date; a
    // missing term or date leaves both as they are (Abgebrochen).
    TErgebnis<> _Zieldaten_Setzen(int RechNr);
    // the reports the print dialog offers for an invoice kind, each a
    // report name with ";" and the tag the dialog passes on where it has
    // one; none for an internal invoice or a template
    static QStringList _Berichte_Der_Art(const QString& Art);
    // After a real output: DRUCKDATUM set once (date only) and the due dates;
    // a template is refused with its message. Done when the invoice may be
    // (and was) marked.
    TErgebnis<> _Ausgabe_Vermerken(int RechNr, const QDate& Datum);
    // the archive keywords of an invoice (head values, the output format,
    // the customer's debitor number, then each position's order, article
    // and delivery-note links; empty values left out): names and values,
    // each joined with ";"; Abgebrochen without the invoice
    TErgebnis<> _DMS_Schlagworte(int RechNr, const QString& Ausgabeformat, QString& Namen, QString& Werte);
    // The index rows of the scan hand-over: the invoice date (DRUCKDATUM,
    // today when empty), number, customer and delivery address preselected,
    // then per position (grid order) its links, not preselected. Empty
    // without the invoice.
    TErgebnis<QList<TArchivIndexZeile>> _ScanIndex_Zeilen(int RechNr);

    // --- payments (zahlung.cpp) -----------------------------------------------------------------
    // brings ZAHLUNG and ERLEDIGT of the head in line with its payments;
    // a failed paid check writes nothing
    TErgebnis<> _Rechne_Zahlungen(int RechNr);
    // the proposal of the payment entry at the booking date (Abgebrochen
    // without the invoice; no proposal while the sums paid cannot be read)
    TErgebnis<> _Zahlung_Vorschlag(int RechNr, const QDate& Buchungsdatum, TZahlungsVorschlag& v);
    // Books a payment (ZAHLUNG_NEXTNUMMER) and brings the head's ZAHLUNG
    // and ERLEDIGT up to date in the same transaction, the head row locked
    // first so that payments booked at once count each other. Refused: no
    // invoice, amount 0, a pro-forma or cancelled invoice, a negative amount
    // on a normal invoice or a positive one on a correction invoice. The
    // payment's NUMMER; refusals and failures with their text.
    TErgebnis<int> _Zahlung_Verbuchen(const TZahlungBuchung& b);
    // deletes payment Nummer and sets the paid state of its invoice anew
    // (one transaction); Abgebrochen when there is no such payment
    TErgebnis<> _Zahlung_Loeschen(int Nummer);
    // Stores a changed payment (date, amount, cash discount) and sets the
    // paid state of its invoice anew in the same transaction. Refused with a
    // message: no such payment, no date, amount 0, a cancelled invoice, the
    // sign rule of booking (a correction invoice takes negative amounts and
    // no discount, every other kind no negative amount or discount).
    TErgebnis<> _Zahlung_Aendern(int Nummer, const QDate& Datum, double Zahlbetrag, double Skontobetrag);

    // --- editing in the invoice window (bearbeitung.cpp) -----------------------------------------
    // Each step answers: refused (a cancelled or exported invoice …) or
    // failed with its text, Abgebrochen when the invoice or row is not there.
    // Stores head columns (names from the window's fixed set; an unknown name
    // raises std::invalid_argument). A cancelled invoice refuses every change,
    // an exported one all but the footer text, the internal remark, dunning
    // and the paid flag. DRUCKDATUM is stored without its time of day; a new
    // payment term or invoice date recomputes the due dates.
    TErgebnis<> _Kopf_Speichern(int RechNr, const QVariantMap& Werte);
    // A customer typed or picked for the head: its default invoice address
    // (else its own address), payment term, delivery term, currency (its own
    // when above 0, else the default), shipping kind, VAT id and invoice
    // e-mail settings; with `MitAnrede` also its salutation. An unknown
    // customer: refused "Die angegebene Kundennummer ist nicht vorhanden.".
    TErgebnis<> _Kunde_Setzen(int RechNr, const QString& KundenNr, bool MitAnrede);
    // "Rechnung ist exportiert" changed by hand: only with `Berechtigt`
    // (the user's right), and every change is written to
    // RECHKOPF_EXPORT_PROTOKOLL with user and time.
    TErgebnis<> _Exportiert_Setzen(int RechNr, bool Exportiert, bool Berechtigt);
    // Stores position columns (fixed set as above; MWSTNR brings its rate and
    // accounting code from UST_SATZ) and recomputes the row and the totals.
    TErgebnis<> _Position_Aendern(int Nummer, const QVariantMap& Werte);
    // the customer an article is tied to when it is not `KundenNr` (else empty)
    QString _Artikel_Fremdkunde(const QString& ArtikelNr, const QString& KundenNr);
    // "+ Artikel" / "+ Zusatz": the article's sales price rows for the head's
    // customer today at one position number: RechPos 0 appends; otherwise that
    // number, and with `Einschieben` the rows from it on move one down.
    // `Kontext` gives the order and delivery-note links of rows added to a
    // position. Price articles take quantity 1, text articles 0. The number
    // of rows inserted.
    TErgebnis<int> _Artikel_Hinzufuegen(int RechNr, const QString& ArtikelNr, double Menge, int RechPos = 0,
                                        bool Einschieben = false, const TNeueRechPos& Kontext = {});
    // "Positionsnummern neu vergeben": 1, 2, 3 … in the shown order
    TErgebnis<> _Positionen_Neu_Nummerieren(int RechNr);
    // re-sort: 1 LIEFERSCHEINNR ASC, 2 DESC, 3 AUFTRAGNR ASC, 4 DESC,
    // 5 ARTIKELNR ASC, 6 DESC (0 the shown order); one transaction
    TErgebnis<> _RechPosNrUmSort(int RechNr, int SortNr);
    // "Konten zuweisen": every row's revenue account anew
    TErgebnis<> _Konten_Zuweisen(int RechNr);
    // the picked uncharged price articles of the invoiced orders, each at a
    // new position number, with the purchase-order and delivery-note links
    // of `Kontext`; the number of rows inserted (a row that cannot be
    // written is told, the others are taken)
    int _Preisartikel_Uebernehmen(int RechNr, const QList<TPreisartikelZeile>& Zeilen,
                                  const TNeueRechPos& Kontext = {});
    // paging over RECHKOPF: 0 first, 1 last, 2 previous, 3 next; -1 none
    int _Blaettern(int Richtung, int RechNr);

    // What the last steps told on their way and went on with: a position
    // that could not be written among others, or the totals and one-time
    // prices that could not follow work already committed. The window takes
    // and shows them after its call; taking empties the list.
    QList<TErgebnis<>> _Mitteilungen_Abholen();

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
    // the take-overs' rows, all in one transaction
    mv::db::Transaction* ta_Lauf;

private:
    // a failure (not Abgebrochen) kept for _Mitteilungen_Abholen
    void mitteilen(const TErgebnis<>& r);
    QList<TErgebnis<>> m_mitteilungen;
    // the running take-over: new rows and head changes go into its transaction
    RechPosLauf* m_lauf = nullptr;
    // what a new head takes over from the texts, the archive and the settings
    struct TKopfVorgaben {
        QString Vorspann, Nachspann;
        int DmsGruppe = 0;
        int Waehrung = 0;
    };
    // (Fehler when a standard text cannot be read)
    TErgebnis<TKopfVorgaben> kopfVorgaben();
    // draws the number and inserts the head in `t`; its number (raises)
    int kopfEinfuegen(mv::db::Transaction* t, const QString& Art, const TKopfVorgaben& v);
    // _Lieferscheinholen into invoice RechNr, or (RechNr 0) into a new head
    // of kind NeueArt; the invoice's number, or the refusal or failure
    TErgebnis<int> lieferscheineUebernehmen(int RechNr, const QString& NeueArt, const QList<int>& Nummern, bool NachPositionen,
                                 bool OhneAdressPruefung, const QList<int>& Auswahl);
    // a change of the head: in the running take-over, else committed on its own
    int kopfAusfuehren(const QString& sql, const QVariantMap& werte);
    void kopfUebernehmenAusAuftrag(int RechNr, int AuftragNr);
    // false for an empty number or one without a customer row
    bool kundeUebernehmen(int RechNr, const QString& KundenNr);
    void rechnungsadresseSetzen(int RechNr, const QString& KundenNr, int Adresse);
    void lieferadresseSetzen(int RechNr, const QString& KundenNr, int LiefAdNr);
    int preiszeilenEinfuegen(int RechNr, const TNeueRechPos& vorlage, const QString& KundenNr, double Menge,
                             int& Zaehler, bool JeZeileNeueNummer);
};

// the one instance (nullptr while the program has none)
inline T_dataRechnung* _dataRechnung = nullptr;
// the instance, created on first use (owned by the application)
T_dataRechnung* _DataRechnung();
