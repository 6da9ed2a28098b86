#pragma once
// T_dataLieferscheinKunde: the program-wide service of customer delivery
// notes (LIEFKOPF, LIEFPOS, LIEFERSCHEIN_VERSANDKOSTEN). Beside the short
// database routines of the delivery-note window it holds the note's own
// steps without a screen, so that the window, the order form and the
// dispatch store share them: a new note, taking an order position into a
// note with all its checks, deleting notes and positions, the unlock remark
// and the printed state.
//
// Every routine runs in a short transaction of the module and commits its
// work. The module opens no dialog: a question a step needs answered comes
// back in its answer (the window asks with no transaction open and calls
// the step again with the user's yes), what it tells on its way (a refusal,
// the stock delivered instead of the quantity, a failure) is part of its
// answer too, for the window to show. The open operations of a position to
// be taken come back the same way, for the window to show before it is taken.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}
class TransaktionsLauf;

// Insert modes of the take-over
inline const QString Einfuegemodus_Anhaengen = QStringLiteral("append");
inline const QString Einfuegemodus_Einfuegen = QStringLiteral("insert");

// One order position of a take-over of several positions.
struct T_Uebernahmeposition {
    int AuftragNr = 0;
    // the article or text line of this order position, unless Nummer names the line
    int AuftragPos = 0;
    // the order line (AUFPOS.NUMMER) when above 0
    int Nummer = 0;
    // the quantity delivered; none: what is open of the line when it is taken
    std::optional<double> Menge;
    // the pallet note, -1 none
    int Gruppe = -1;
};

// An order position the take-over found with open production operations
// (setting LIEFSCH_AUFTRAG_STATUS_PRUEFEN "J" and the position not
// finished): what the window needs to show them.
struct T_OffeneArbeitsgaenge {
    int AuftragNr = 0;
    int AuftragPos = 0;
    // the setting Offene_AG_Anzeigen ("Alle" when it is empty)
    QString Anzeigemodus;
    // the setting Offene_AG_Verbuchen "J": the operations are to be booked,
    // else only shown as a warning
    bool Verbuchen = false;
};

// The confirmation of the open operations of a position (among the
// questions answered "Ja" of a take-over): the window has shown them and
// the position goes on.
inline const QString Uebernahme_Offene_AG_Bestaetigt = QStringLiteral("Offene Arbeitsgänge gezeigt");

// What a take-over of order positions answers: the positions taken (the
// first ones of the list), what it told on its way (refusals, the stock
// delivered instead of the quantity, a failure: for the window to show, in
// order), and the question or the open operations that ended it before the
// position Rest starts with. The window asks or shows them with no
// transaction open; on "Ja" it calls the take-over again with Rest and the
// question (or Uebernahme_Offene_AG_Bestaetigt) among the confirmed ones
// (they count for the first position of that call only). What was taken
// is committed and not in Rest, so nothing is taken twice.
struct T_Uebernahmeergebnis {
    int Anzahl = 0;
    QList<TErgebnis<>> Hinweise;
    // a Rueckfrage, or done when nothing is to be asked
    TErgebnis<> Frage;
    // the open operations of the position Rest starts with, to be shown
    std::optional<T_OffeneArbeitsgaenge> Offene;
    // the positions not taken after a question (empty otherwise)
    QList<T_Uebernahmeposition> Rest;
    // true when one position or more was taken
    explicit operator bool() const { return Anzahl > 0; }
};

// A pallet note's positions taken into a note: the take-over of its
// positions, and the pallet note's own steps (reading its positions,
// writing its delivered state): done or their failure.
struct T_Palettenuebernahme {
    T_Uebernahmeergebnis Uebernahme;
    TErgebnis<> Palette;
};

// A note made from pallet notes: its number, the take-over of each pallet
// note in the order given, and the update of the note's head (done or its
// failure).
struct T_Palettenlieferschein {
    int LieferscheinNr = 0;
    QList<int> Palettenscheine;
    QList<T_Palettenuebernahme> Uebernahmen;
    TErgebnis<> Kopf;
};

// A free article position added to a note: its LIEFPOS.NUMMER (0 when
// nothing was added) and what was told on the way (the stock delivered
// instead of the quantity), for the window to show.
struct T_Artikelposition {
    int Nummer = 0;
    QList<TErgebnis<>> Hinweise;
};

class T_dataLieferscheinKunde : public QObject {
    Q_OBJECT
public:
    explicit T_dataLieferscheinKunde(QObject* owner = nullptr);
    ~T_dataLieferscheinKunde() override;

    // --- database routines of the window ------------------------------------
    // true when the head's invoiced flag is to be corrected; Berechnet the value
    // ("N" for a number of 0 or less and when nothing is to be set)
    Q_INVOKABLE bool _LiefKopf_Get_Berechnet(int LieferscheinNr, QString& Berechnet);
    // The head's invoiced flag set as its positions have it, when it is
    // wrong ("Berechnet-Status prüfen/setzen"): true when it was corrected
    // (and told to the windows), false when it was right.
    TErgebnis<bool> _Berechnet_Korrigieren(int LieferscheinNr);
    // The barcode pictures of the note's positions (LIEFPOS.BARCODE_BILD)
    // when its customer has a barcode for delivery-note positions, written
    // before the note is printed: the warnings of the positions whose
    // barcode could not be made (their picture emptied), to be shown.
    TErgebnis<QStringList> _Barcodes_Erzeugen(int LieferscheinNr);
    // the customer's delivery addresses (KDLIEFAD)
    TErgebnis<int> _Get_Anzahl_Lieferadressen(const QString& KundenNr);
    // different invoice addresses among the orders of the note (0 for a
    // number of 0 or less)
    TErgebnis<int> _Get_Anzahl_Rechnungsadressen(int LieferscheinNr);
    // open operations of an order position; display mode "Meldepflichtige"
    // (any case) asks for the reportable ones only. A failure answers with
    // its text (the take-over tells it and does not take the position).
    TErgebnis<bool> _Check_Offene_AG(int AuftragNr, int AuftragPos, const QString& Anzeigemodus);
    // sum of the positions' weights
    TErgebnis<double> _Gewicht_Lieferschein(int LieferscheinNr);
    // marks the pallet-note position of the order position delivered with
    // the note; Abgebrochen for a note number of 0 or less, the failure
    // with its text
    TErgebnis<> _Set_PalettenPos_Geliefert(int LieferscheinNr, int PalettenscheinNr, int AuftragPos,
                                                int AuftragNr);

    // --- the note's own steps ----------------------------------------------------
    // A new note: number from LIEFKOPF_NEXTNUMMER, not invoiced, no shipping
    // kind nor delivery terms, the login as editor, an archive group, the
    // standard header and footer texts of delivery notes, and the customer
    // when one is given. The note number, or the failure with its text.
    TErgebnis<int> _Neuer_Lieferschein(const QString& KundenNr = QString());

    // Takes one order position into the note with the given quantity
    // (position key `Nummer` above 0: that line; else the article or text
    // line of the order position). Gruppe: the pallet note, -1 none. Modus
    // Einfuegemodus_Einfuegen inserts before the note position `VorPosition`,
    // otherwise the position is appended. Every check of the take-over runs
    // first; Anzahl 1 when the LIEFPOS row was written. Bestaetigt: the
    // questions of the position the user has answered "Ja".
    T_Uebernahmeergebnis _Auftragsposition_Uebernehmen(int LieferscheinNr, int AuftragNr, int AuftragPos, int Gruppe,
                                                       const QString& Modus, double Menge, int Nummer = 0,
                                                       int VorPosition = 0, const QStringList& Bestaetigt = {});
    // the open quantity of an order position (BMENGE - LIEFMENGE); 0 when
    // the position does not exist
    Q_INVOKABLE double _Offene_Menge(int AuftragNr, int AuftragPos, int Nummer = 0);

    // Takes several order positions into the note, in order, in one
    // transaction: each with every check and message of
    // _Auftragsposition_Uebernehmen, appended. A position refused, failed or
    // asked about takes back its own work only and ends the take-over; the
    // positions before it stay. None taken when the transaction could not be
    // committed (the failure among the notes). Bestaetigt: the questions of
    // the first position the user has answered "Ja".
    T_Uebernahmeergebnis _Auftragspositionen_Uebernehmen(int LieferscheinNr, const QList<T_Uebernahmeposition>& Positionen,
                                                         const QStringList& Bestaetigt = {});

    // Takes all open positions of an order (article and text lines with an
    // open quantity, in position order) into the note; stops at the first
    // refusal or question (the rest goes on with _Auftragspositionen_Uebernehmen).
    T_Uebernahmeergebnis _Auftrag_Uebernehmen(int LieferscheinNr, int AuftragNr);

    // A note is invoiced for deleting when any of its positions is.
    Q_INVOKABLE bool _Lieferschein_Berechnet(int LieferscheinNr);
    // Deletes the note with its positions and shipping-cost rows; refused
    // ("Löschen nicht möglich: ...") when a position is invoiced.
    TErgebnis<> _Lieferschein_Loeschen(int LieferscheinNr);
    // Deletes one position (LIEFPOS.NUMMER); refused when it is invoiced.
    TErgebnis<> _Position_Loeschen(int PositionsNummer);
    // Renumbers from a note position on: every position with LIEFERSCHEINPOS
    // >= Ab moves up by one; the free number (Ab).
    Q_INVOKABLE int _Positionsnummern_Verschieben(int LieferscheinNr, int Ab);
    // The unlock of a printed or invoiced note ("Ändern"): puts the line
    // "Geändert am <date time> von <login>" on top of BEMERKUNGINTERN.
    TErgebnis<bool> _Aenderung_Vermerken(int LieferscheinNr);
    // After an output of the kind (1 or less: a printed document): sets
    // DRUCKDATUM when empty and VERSANDDATUM when empty, to the moment
    // given. True when the note was written.
    TErgebnis<bool> _Ausgabe_Vermerken(int LieferscheinNr, int Ausgabeart, const QDateTime& Zeitpunkt);
    // recomputes the head's weight and invoiced flag
    TErgebnis<> _Kopf_Aktualisieren(int LieferscheinNr);

    // --- customer, addresses and texts of the head -----------------------------
    // The customer behind a typed number: Leer for an empty text, Unbekannt,
    // Liefersperre (the block warning told; the window locks the
    // positions), else Gefunden.
    enum class Kundenpruefung { Leer, Unbekannt, Liefersperre, Gefunden };
    Kundenpruefung _Kundendaten_Pruefen(const QString& KundenNr);
    // positions of the note
    Q_INVOKABLE int _Positionen_Anzahl(int LieferscheinNr);
    // Sets the customer into the head: KUNDENR, shipping kind and delivery
    // terms of the customer, no delivery address; the note's shipping-cost
    // rows go (they belonged to the customer before). Refused for an unknown
    // customer ("Kunde konnte nicht gefunden werden."), Abgebrochen for an
    // empty number or a delivery block (see _Kundendaten_Pruefen).
    TErgebnis<> _Kunde_Uebernehmen(int LieferscheinNr, const QString& KundenNr);
    // The customer field was left with the text: the rule of the field (no
    // change with positions, an unknown customer refused, the question
    // before replacing or removing the customer as Rueckfrage until
    // `Bestaetigt`). The customer the head has afterwards; Gesperrt tells a
    // customer refused for a delivery block.
    TErgebnis<QString> _Kundennummer_Verlassen(int LieferscheinNr, const QString& Eingabe, bool Bestaetigt = false,
                                               bool* Gesperrt = nullptr);
    // Removes customer, delivery address, shipping kind and terms.
    TErgebnis<> _Kunde_Entfernen(int LieferscheinNr);
    // The customer's delivery address (KDLIEFAD.NUMMER) into the head;
    // nothing for 0; false when there is no such address.
    TErgebnis<bool> _Lieferadresse_Uebernehmen(int LieferscheinNr, int AdressNr);
    // The customer's own address as delivery address (Rueckfrage until
    // `Bestaetigt` when the head has a delivery name; refused without a
    // customer); LIEFERADRESSENR keeps its value.
    TErgebnis<> _Lieferadresse_Ist_Kundenadresse(int LieferscheinNr, bool Bestaetigt);
    // Empties the delivery address (refused with positions; Rueckfrage until
    // `Bestaetigt`).
    TErgebnis<> _Lieferadresse_Loeschen(int LieferscheinNr, bool Bestaetigt);
    // header (VORSPANN), footer (NACHSPANN) or internal remark
    // (BEMERKUNGINTERN) of the head
    TErgebnis<bool> _Kopftext_Setzen(int LieferscheinNr, const QString& Feld, const QString& Text);
    // shipping kind and delivery terms of the head (0: none)
    TErgebnis<bool> _Bedingungen_Setzen(int LieferscheinNr, int VersandartNr, int LieferbedNr);

    // --- positions -------------------------------------------------------------
    // the description of a position in the customer's language
    TErgebnis<bool> _Fremdtext_Setzen(int PositionsNummer, const QString& Text);
    // highest position number + 1 (1 for an empty note)
    Q_INVOKABLE int _Naechste_Positionsnummer(int LieferscheinNr);
    // The stock check of a quantity: true when negative stock is allowed or
    // the quantity does not exceed the article's total stock (Bestand gives
    // the stock read).
    bool _Lagerbestand_Pruefen(const QString& ArtikelNr, double Menge, double* Bestand = nullptr);
    // A free article position (no order): the question (Rueckfrage) first
    // when the article belongs to another customer, until `Bestaetigt`; a
    // quantity above the stock delivers the stock (among the notes).
    // VorPosition above 0 inserts before that position number, else the
    // position is appended. The new position (Nummer 0 without a note or
    // article); a failure with its text.
    TErgebnis<T_Artikelposition> _Artikel_Hinzufuegen(int LieferscheinNr, const QString& ArtikelNr, double Menge,
                                                      int VorPosition = 0, int MengeneinheitNr = 0,
                                                      const QString& PositionsKz = QString(), bool Bestaetigt = false);
    // A new quantity of a position: an increase beyond the stock is refused
    // (the old quantity stays); weight, stock and the serial and
    // manufacturer number ranges follow the quantity.
    TErgebnis<> _Liefermenge_Aendern(int PositionsNummer, double Menge);
    // The invoiced flag of one position or of all positions of the note;
    // Berechtigt is the user's right to change it (asked inside, refused
    // without it). The number of positions written.
    TErgebnis<int> _Berechnet_Setzen(int PositionsNummer, const QString& Kennzeichen,
                                     const std::function<bool()>& Berechtigt);
    TErgebnis<int> _Alle_Positionen_Berechnet_Setzen(int LieferscheinNr, const QString& Kennzeichen,
                                                     const std::function<bool()>& Berechtigt);
    // the positions numbered 1, 2, 3, ... in their order (the window asks first)
    TErgebnis<> _Positionen_Fortlaufend_Nummerieren(int LieferscheinNr);
    // The positions of order article lines renumbered 1, 2, 3, ... by the
    // criterion (1 order ascending, 2 descending, 3 article ascending,
    // 4 descending; 0 nothing: Abgebrochen); other positions keep their
    // numbers.
    TErgebnis<> _PosNrUmSort(int LieferscheinNr, int Kriterium);
    // Gives the pallet-note position of the order position delivered with
    // the note back (not delivered, no note); nothing for a position
    // without order. A failure with its text (deleting the position then
    // stops and takes everything back).
    TErgebnis<> _Palette_Buchen(int AuftragNr, int AuftragPos, int LieferscheinNr);

    // --- shipping costs ----------------------------------------------------------------
    // A failed step answers "Problem beim Anzeigen/Hinzufügen/Ändern von
    // Versandkosten." with the database's message.
    // Adds a shipping-cost row of the article (the question, Rueckfrage,
    // when the note has one already, until `Bestaetigt`); a value of exactly
    // 0 takes the customer's sales price for one piece today. The row's key.
    TErgebnis<int> _Versandkosten_Hinzufuegen(int LieferscheinNr, const QString& ArtikelNr, double Wert,
                                              bool Bestaetigt = false);
    // a new value of a row: GEPRUEFT "J" when it is not 0, else "N"; whether
    // the row was there
    TErgebnis<bool> _Versandkosten_Wert_Setzen(int Nummer, double Wert);
    TErgebnis<> _Versandkosten_Loeschen(int LieferscheinNr);
    // one shipping-cost row (its NUMMER); whether it was there
    TErgebnis<bool> _Versandkosten_Zeile_Loeschen(int Nummer);
    // the default shipping-cost articles (VORGABE_FUER_LIEFERSCHEIN "J") with
    // the customer's price; the number of rows added (a failed row ends the
    // run, the rows before it stay). An article the note has already is
    // asked about before anything is added: the first question without an
    // answer in Antworten (by its text: true adds the article again) comes
    // back as Rueckfrage.
    TErgebnis<int> _Vorgabe_Versandkosten(int LieferscheinNr, const QHash<QString, bool>& Antworten = {});
    // the price article of the head's shipping kind, when it has one: the
    // row's key, 0 for none (asked as _Versandkosten_Hinzufuegen asks)
    TErgebnis<int> _Versandart_Versandkosten(int LieferscheinNr, bool Bestaetigt = false);
    // sum of MENGE x VERSANDKOSTEN over the rows to be invoiced (GEPRUEFT "J")
    TErgebnis<double> _Versandkosten_Summe(int LieferscheinNr);

    // --- packing times ------------------------------------------------------------------
    // the time records booked on the note (PERSNR, ERFASSDAT, KOSTENST,
    // FERTIGZEIT, NACHNAME, ...) and their cost sum (set-up + production)
    TErgebnis<QList<QVariantMap>> _Zeitverbrauch(int LieferscheinNr, double& Kosten);

    // --- archive ---------------------------------------------------------------------
    // The archive index of a filed note: field names
    // "AUFTRAG_NUMMER;LIEFERSCHEIN_NUMMER;...;AUSGABE_FORMAT" and the note's
    // values joined by ";"
    TErgebnis<> _DMS_Indexdaten(int LieferscheinNr, const QString& Ausgabeformat, QString& Feldnamen, QString& Werte);

    // --- manufacturer numbers -----------------------------------------------------------
    // The positions of the order whose manufacturer-number range holds the
    // running number (typed texts; a text that is no integer is refused,
    // the rows unchanged). Rows: every LIEFPOS field by name.
    TErgebnis<> _Herstellernummer_Suchen(const QString& AuftragNr, const QString& LaufendeNr, QList<QVariantMap>& Zeilen);

    // --- pallet notes of the dispatch store ------------------------------------------
    // One new note from the pallet notes (all of one customer): every
    // position not yet delivered with a quantity above 0 is taken with its
    // pallet note as group and marked delivered (a pallet note that fails or
    // asks does not stop the others: its answer is among the take-overs).
    // Refused for pallets of several customers or when no note could be
    // made; not yet `Bestaetigt`: the question "Soll für die Palette(n) …
    // erzeugt werden?" (Rueckfrage).
    TErgebnis<T_Palettenlieferschein> _Lieferschein_Aus_Palettenscheinen(const QList<int>& Palettenscheine,
                                                                         bool Bestaetigt);
    // the positions of a pallet note not yet delivered into a note (nor in
    // this note with the pallet as group), each marked delivered; stops at
    // the first refusal or question (Bestaetigt: the questions of the first
    // position answered "Ja"). Palette fails when the positions cannot be
    // read (nothing taken) or the pallet's state cannot be written (the
    // positions taken stay).
    T_Palettenuebernahme _Palettenschein_Uebernehmen(int LieferscheinNr, int PalettenscheinNr,
                                                     const QStringList& Bestaetigt = {});
    // GELIEFERT of the pallet note from its positions (CHECK_PALETTENPOS)
    TErgebnis<> _Palette_Geliefert_Pruefen(int PalettenscheinNr);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;


private:
    struct Auftragsposition;
    struct Uebernahme;
    struct Schritt;
    // the order line and its order head (taken from and added to Auftraege
    // when given); false when either is missing
    bool positionLaden(TransaktionsLauf& lauf, int AuftragNr, int AuftragPos, int Nummer, Auftragsposition& p,
                       QHash<int, QVariantMap>* Auftraege = nullptr);
    bool pruefen(Uebernahme& u, Schritt& schritt, Auftragsposition& p);
    bool positionUebernehmen(Uebernahme& u, const T_Uebernahmeposition& Position, const QString& Modus, int VorPosition);
    T_Uebernahmeergebnis uebernehmen(int LieferscheinNr, const QList<T_Uebernahmeposition>& Positionen,
                                     const QString& Modus, int VorPosition, const QStringList& Bestaetigt);
    // the question before a shipping-cost article is added again; empty
    // when the note has none of it
    TErgebnis<QString> versandkostenFrage(int LieferscheinNr, const QString& ArtikelNr);
    // the invoiced flag of the positions the condition names, after the
    // right is asked (refused without it); the rows changed
    TErgebnis<int> berechnetSchreiben(const QString& Bedingung, QVariantMap Werte, const QString& Kennzeichen,
                                      const std::function<bool()>& Berechtigt);
};

// the one instance (nullptr while the program has none)
inline T_dataLieferscheinKunde* _dataLieferscheinKunde = nullptr;
// the instance, created on first use (owned by the application)
T_dataLieferscheinKunde* _DataLieferscheinKunde();
