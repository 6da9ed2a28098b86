#pragma once
// T_dataAuftrag: the program-wide service of customer orders. The order
// form and other areas (requisitions, disposition, delivery call-offs, the
// shop floor, lists that colour order kinds) create order heads and
// positions, number them, set dates, prices and the net value, copy and
// delete orders, ask for the state of a position, keep its reservations and
// requisitions, log date changes and reach the production parts tree
// through it.
//
// Each routine runs its statements in one of the module's own transactions
// on the main connection, commits its work and hands failures back as its
// failure value; most show the program-wide data module's problem report
// with the routine's label first (see each routine). Values from outside
// are bound as parameters, never pasted into statement text. One
// program-wide instance (_dataAuftrag), main thread only.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "orders/daten/auftragsarten.h"

namespace mv::db {
class Transaction;
}
namespace mv::comp {
class TwowCustomDBGrid;
}

class T_dataAuftrag : public QObject {
    Q_OBJECT
public:
    explicit T_dataAuftrag(QObject* owner = nullptr);
    ~T_dataAuftrag() override;

    // --- kinds ------------------------------------------------------------------
    // the list colours of a kind text (auftragsarten.h); never fails
    void _Auftragstyp_Farben(const QString& Auftragstyp, QColor& Hintergrund, QColor& Schrift);

    // --- creating -----------------------------------------------------------------
    // A new order head of the kind, which the caller has chosen (a window
    // asks the user with auftragsart::waehlen, orders/dialoge). Customer
    // data (address, terms, currency, agent when VertreterNr is 0 or below,
    // work-preparation user) come from KUNDEN; the currency falls back to
    // SYSTEM.DEFWAEHRUNGNR. The new order number; Abgebrochen for an empty
    // kind (after trimming; nothing drawn), a database error
    // as the answer ("T_dataAuftrag._Auftrag_Anlegen()"). `Ergaenzen`, when
    // given, runs after the insert in the same transaction with the new
    // number: a head that needs more than the insert commits together with
    // it, and when it answers anything but Erledigt nothing is kept and that
    // answer is the answer.
    TErgebnis<int> _Auftrag_Anlegen(const QString& Auftragstyp, const QString& BestellNr, const QString& ProjektNr,
                                    const QDate& Bestelldatum, const QString& Bemerkung, const QString& KundenNr,
                                    int VertreterNr, const QString& Besteller, const QString& Briefanrede,
                                    const std::function<TErgebnis<>(mv::db::Transaction*, int AuftragNr)>& Ergaenzen =
                                        {});
    // A new position line of an order of the kind `Auftragstyp`. Without
    // NummernVorgegeben the record number is drawn and a position number
    // below 0 becomes the order's next one. PREISMENGE 0 counts as 1;
    // SUMME = BESTELLWERT = price ÷ price unit × quantity less the discount.
    // Positions of a "Lieferplanauftrag" are created disposed, covered by
    // stock orders and get a stock reservation "K"; a position naming the
    // complained position it copies (ReklaAuftragNr above 0) is written
    // with REKLAMATION "J". Refused (nothing
    // written): a quantity, price, price unit, discount, VAT rate or value
    // that is no number or out of range (_Zahl_Pruefen), an article number
    // that names no article (looked up in the writing transaction). The
    // record number, or -1 with the reason in Fehlertext (refusal, numbering
    // or database error).
    int _AufPos_Anlegen(bool NummernVorgegeben, const QString& Auftragstyp, int Nummer, int AuftragNr, int AufPos,
                        const QString& BestellNr, int BestPos, const QString& ProjektNr, const QString& KundenNr,
                        const QString& Versandtermin, const QString& ArtikelNr, const QString& ArtikelBez,
                        const QString& Aenderindex, double Menge, int MehNr, const QString& Termin,
                        double Einzelpreis, double Preismenge, int PreissatzNr, const QString& Wertart,
                        const QString& Preisart, double Rabatt, const QString& Skontofaehig, double MwstProzent,
                        int MwstNr, const QString& MwstFibuCode, const QString& Unbenutzt, const QString& Bemerkung,
                        int RaAuftragNr, int RaAufPos, int AngebotNr, int AngebotPos, int ReklaAuftragNr,
                        int ReklaAufPos, bool HinweisePruefen, int& AufPosNeu, QString& Fehlertext);
    // next position record number (AUFPOS_NEXTNUMMER), -1 on an error
    Q_INVOKABLE int _AufPos_NextNummer();
    // next free position number of the order, -1 on an error
    Q_INVOKABLE int _AufPos_Get_Next_AufposNr(int AuftragNr);
    // The internal date: the due date moved SYSTEM.AUFPOS_DIFF_INTTERMIN_KDTERMIN
    // working days earlier. False (nothing computed) without a due date or
    // when an internal date is already given. Preisart, ArtikelNr and
    // Versandtermin do not influence the result.
    bool _AufPos_InternerTermin_Berechnen(const QString& TerminText, const QString& InternerTerminText,
                                          const QDate& Termin, const QDate& InternerTermin, const QString& Preisart,
                                          const QString& ArtikelNr, const QString& Versandtermin,
                                          QDate& InternerTerminNeu);

    // --- updating -----------------------------------------------------------------
    // the due date and internal date of a position (the call-off adjustment)
    Q_INVOKABLE bool _AufPos_Termin_Aendern(int AuftragNr, int AufPos, const QDate& InternerTermin, const QDate& Termin);
    // quantity, price, discount, cash-discount flag and price record of a
    // position (the call-off adjustment); false without writing for a price
    // unit of 0 or less: no value is worked out from it
    Q_INVOKABLE bool _AufPos_Menge_Aendern(int AuftragNr, int AufPos, int PreissatzNr, const QString& Skontofaehig,
                                           double Rabatt, double Menge, double Preismenge, double Einzelpreis);
    // both dates on every line of the position; false on an error (silent)
    Q_INVOKABLE bool _AufPos_Termin_Setzen(int AuftragNr, int AufPos, const QDate& InternerTermin,
                                           const QDate& Termin);
    // quantity, price, discount, cash-discount flag, price record and SUMME
    // on every line of the position (BESTELLWERT stays); a price unit of 0
    // counts as 1; false on an error or a value that is no number or out of
    // range (silent, nothing written)
    bool _AufPos_Preis_Setzen(int AuftragNr, int AufPos, double Einzelpreis, double Preismenge, double Menge,
                              double Rabatt, const QString& Skontofaehig, int PreissatzNr);
    // NETTOSUMME := the BESTELLWERT of all lines, rounded to 2 decimals
    Q_INVOKABLE bool _Auftrag_NettoSumme_Setzen(int AuftragNr);
    // KUNDEN.DATUM_KUNDE := Datum when the customer has exactly one order
    Q_INVOKABLE TErgebnis<> _Auftrag_Set_KundeSeitDatum(const QString& KundenNr, const QDate& Datum);

    // --- reading ------------------------------------------------------------------
    // the newest quantity contract with that purchase-order number, -1 when
    // none; the error as the answer
    TErgebnis<int> _MK_Vorhanden(const QString& BestellNr);
    // the kind text of the order; false and empty when none or on an error
    bool _Auftrag_Get_Auftragstyp(int AuftragNr, QString& Auftragstyp);
    // the same as a result (the disposition launcher calls it by name)
    Q_INVOKABLE QString _Auftragstyp_Holen(int AuftragNr);

    // --- copying and deleting -----------------------------------------------------------
    // Copies head and positions into a new order in one transaction (nothing
    // is left behind when a step fails); the new number, the failure of the
    // head or of the positions as the answer (shown by the window as
    // "T_dataAuftrag._Auftrag_St_Kopieren_2()").
    TErgebnis<int> _Auftrag_St_Kopieren_2(int AuftragNr);
    // The positions of the old order into the new one (RECHKZ "J" on text
    // lines, else `Berechnet`; RECHNUNGSWERT 0; the article's current change
    // index, the changed ones listed in _Kopie_Hinweis). Joins the copy
    // transaction when the head copy runs it, else commits its own work;
    // the error as the answer (the head copy then keeps nothing).
    TErgebnis<> _Auftrag_Pos_Kopieren_2(int AuftragNrAlt, int AuftragNrNeu, const QString& Berechnet);
    // The hint of the last copy for the user: the positions whose change
    // index was taken from the article; empty when there are none.
    const QString& _Kopie_Hinweis() const { return m_kopieHinweis; }
    // Deletes the order with its positions, reservations (kind "K") and,
    // when asked, its complaints, and detaches the requisitions assigned to
    // its positions, in one transaction; false and a report on an error.
    Q_INVOKABLE TErgebnis<> _Auftrag_Loeschen(int AuftragNr, bool ReklamationenLoeschen);

    // --- state of a position ------------------------------------------------------
    // true when the article line counts as delivered (LIEFERKZ not null and
    // not "N"); false without article line; a database error is the answer
    // ("T_dataAuftrag._Auftrag_Aufpos_Ist_Geliefert()")
    TErgebnis<bool> _Auftrag_Aufpos_Ist_Geliefert(int AuftragNr, int AufPos);
    // The lookups below that answer a TErgebnis give a database error as the
    // answer; the window shows it under the label named beside each.
    // NUMMER of the article line, 0 when none ("T_dataAuftrag._Auftrag_Pos_Get_Nummer()")
    TErgebnis<int> _Auftrag_Pos_Get_Nummer(int AuftragNr, int AufPos);
    // the head's order number and the position's BESTPOS; false when there is
    // no article line ("T_dataAuftrag._Get_BestellNummer_BestellPos()")
    TErgebnis<bool> _Get_BestellNummer_BestellPos(int AuftragNr, int AufPos, QString& BestellNr, QString& BestPos);
    // parts-tree rows exist for the position ("_dataAuftrag._Aufpos_Dispo_Begonnen") / the order
    TErgebnis<bool> _Aufpos_Dispo_Begonnen(int AuftragNr, int AufPos);
    Q_INVOKABLE bool _Auftrag_Hat_Stueckfert(int AuftragNr);
    Q_INVOKABLE bool _AufPos_Hat_Reservierung(int AuftragNr, int AufPos);
    Q_INVOKABLE bool _AufPos_Hat_Anforderungen(int AuftragNr, int AufPos);
    // database errors reach the caller
    Q_INVOKABLE bool _AufPos_Vorhanden(int AuftragNr, int AufPos);
    // sum of the delivered quantities (LIEFPOS), 0 when none
    Q_INVOKABLE double _AufPos_Get_Liefermenge(int AuftragNr, int AufPos);
    // true while fewer than two lines carry the article ("T_dataAuftrag._AufPos_Ist_Erstauftrag()")
    TErgebnis<bool> _AufPos_Ist_Erstauftrag(const QString& ArtikelNr);
    // purchase documents of the position (procedure of the purchasing area);
    // true when there is any ("_Aufpos_Belege_Anz_Str")
    TErgebnis<bool> _Aufpos_Belege_Anz_Str(int AuftragNr, int AufPos, int& AnzahlAnfragen, int& AnzahlBestellungen,
                                           int& AnzahlAnforderungen, QString& AnfrageNummern, QString& BestellNummern);
    // due date of a line (record number above 0) or of the article line
    // ("T_dataAuftrag._Auftrag_Pos_Get_Termin()")
    TErgebnis<QDate> _Auftrag_Pos_Get_Termin(int AuftragNr, int AufPos, int Nummer);
    // degree of completion (procedure of the production area), 0 when it
    // gives none ("T_dataAuftrag._Auftr_Pos_FertStatus_Plan()")
    TErgebnis<double> _Auftr_Pos_FertStatus_Plan(int AuftragNr, int AufPos);
    // ("_AUFTR_GET_KUNDSUCHNAME", "_AUFTR_POS_GET_ARTIKELNR")
    TErgebnis<QString> _AUFTR_GET_KUNDSUCHNAME(int AuftragNr);
    TErgebnis<QString> _AUFTR_POS_GET_ARTIKELNR(int AuftragNr, int AufPos);
    // production order of the position (procedure of the production area), -1 when none
    Q_INVOKABLE int _AufPos_Get_FertAuftrag(int AuftragNr, int AufPos);

    // --- complaints ------------------------------------------------------------------
    // the customer's complaints are charged; in the given transaction, or in
    // the module's own when none ("T_dataAuftrag._Reklamation_Berechnen()")
    TErgebnis<bool> _Reklamation_Berechnen(const QString& KundenNr, mv::db::Transaction* Transaktion = nullptr);
    // ("T_dataAuftrag._Reklamation_Vorhanden()")
    TErgebnis<bool> _Reklamation_Vorhanden(int AuftragNr, int AufPos, mv::db::Transaction* Transaktion = nullptr);

    // --- serial numbers of call-offs ("_RA_Pos_SerienStart") ----------------------------
    // the start of the contract position; false when it has none
    TErgebnis<bool> _RA_Pos_SerienStart(int AuftragNr, int AufPos, int& Start);
    // the start after the last call-off before the current order; false when none
    TErgebnis<bool> _Abruf_SerienStart(int AuftragNr, int AufPos, int& Start, int AktuellAuftragNr);
    // the call-off's start, else the contract's; the first error ends it
    TErgebnis<bool> _SerienNr_Start_Ermitteln(int AuftragNr, int AufPos, int AktuellAuftragNr, int& Start);

    // --- reservations and requisitions -------------------------------------------------
    // one reservation; nothing (true) for an empty article number; the
    // stock figures come from the stock interface and the article service
    // (minimum stock and stock in production empty without the latter)
    TErgebnis<> _AufPos_ReservierungErzeugen(int AuftragNr, int AufPos, const QString& Art, const QString& ArtikelNr,
                                      double Menge, const QDate& Termin);
    Q_INVOKABLE TErgebnis<> _Reservierungen_Loeschen(int AuftragNr, int AufPos, const QString& Art);
    Q_INVOKABLE TErgebnis<> _AufPos_AnforderungenZuruecksetzen(int AuftragNr, int AufPos);
    // Before a position is deleted, in one transaction: its complaint rows
    // go (a position marked as complaint) and the quotation position it was
    // ordered from (AngebotNr above 0) counts as not ordered any more (told
    // to the quotation windows); the error as the answer.
    TErgebnis<> _AufPos_Verweise_Loesen(int AuftragNr, int AufPos, bool Reklamation, int AngebotNr, int AngebotPos);
    // Deletes one line of a position (its record number) in the caller's
    // running transaction; the caller commits. Errors reach the caller.
    static void _AufPos_Zeile_Loeschen(mv::db::Transaction* Transaktion, int Nummer);

    // --- change log and production remarks ------------------------------------------
    // One line of the change log as the change evaluation prints it (an
    // invalid date is printed as none).
    struct TAenderungDruckzeile {
        int AuftragNr = 0;
        int AufPos = 0;
        QDateTime GeaendertAm;
        QString GeaendertVon;
        QString Grund;
        QDate TerminAlt, TerminNeu, InternerTerminAlt, InternerTerminNeu;
    };
    // The user's print rows of the change evaluation (DRUCK_AUFPOS_PROT_AEND):
    // the earlier ones go, then the lines are written in one transaction;
    // the failure of either step as the answer.
    TErgebnis<> _Aenderungen_Druckdaten_Schreiben(int UserNr, const QList<TAenderungDruckzeile>& Zeilen);
    // One article of the open orders grouped by article, as printed.
    struct TArtikelgruppeDruckzeile {
        QString ArtikelNr;
        QString ArtikelBez;  // cut to 200 characters
        double Einzelpreis = 0, SummeBestellmenge = 0, SummeBestellwert = 0, HerstellkostenArtikel = 0,
               HerstellkostenGesamt = 0, Differenz = 0;
    };
    // The user's print rows of the grouped open orders
    // (DRUCK_OFFKUNDAUF_ART_GRUPPIERT) under the print id, as above.
    TErgebnis<> _Artikelgruppen_Druckdaten_Schreiben(int UserNr, int DruckID,
                                                     const QList<TArtikelgruppeDruckzeile>& Zeilen);
    // an invalid date is logged as null
    Q_INVOKABLE TErgebnis<> _Protokoll_AufPos_Aenderung_Termin(int AuftragNr, int AufPos, const QDate& Alt,
                                                        const QDate& Neu);
    Q_INVOKABLE TErgebnis<> _Protokoll_AufPos_Aenderung_InternerTermin(int AuftragNr, int AufPos, const QDate& Alt,
                                                                const QDate& Neu);
    // errors reach the caller
    int _AufPos_Prot_Aend_ID();
    // errors reach the caller
    bool _AufPos_Get_ProduktionsBemerkung(int Nummer, QString& Bemerkung);
    // puts "text   dd.mm.yy hh:nn" in front of the remark; errors reach the caller
    Q_INVOKABLE bool _AufPos_ProduktionsBemerkung_Ergaenzen(int Nummer, const QString& Text);

    // --- other ----------------------------------------------------------------------------
    // hands a position to the planning link (procedure PLANUNG_UEBERGABE_INS
    // of the interfaces area); true without a word while the database has no
    // such procedure (no planning link built or installed); an error as the
    // answer ("_Planung_Uebergabe_SetAuftrag")
    TErgebnis<> _Planung_Uebergabe_SetAuftrag(int AuftragNr, int AufPos, const QString& Aktion, int Nummer);
    // BMENGE := LIEFMENGE on every line of the position; false for numbers
    // of 0 or below and on an error
    Q_INVOKABLE TErgebnis<> _Auftrag_Pos_Setze_Erledigt(int AuftragNr, int AufPos);
    // the grid's rows (BESTDATUM, BESTELLWERT) into TMP_AUFTRAGUEBERSICHT
    TErgebnis<> _Auftragsuebersicht_Auswertung_Daten_Erzeugen(mv::comp::TwowCustomDBGrid* Grid);

    // --- production parts tree (procedures of the disposition area) ------------------
    // each the procedure's output; a database error as the answer
    TErgebnis<int> _Stueckfert_Get_Aufpos(int OberteileID);
    TErgebnis<QString> _STUECKFERT_GET_DISPONIERT(int Nummer);
    TErgebnis<QString> _STUECKFERT_GET_DISPONIERT_AUF(int Nummer);
    TErgebnis<double> _Stueckfert_Bedarf_Material(int Nummer);
    TErgebnis<double> _FERT_GET_STUECKFERT_ZUTEILUNG(int Nummer);
    TErgebnis<int> _FertAuf_Teil_Get_Bestellung(int AuftragNr, int AufPos, const QString& TeileNr);
    TErgebnis<int> _FertAuf_Get_Bestellung(int AuftragNr, int AufPos);
    TErgebnis<int> _AUFTR_POS_FERTIG_STATUS(int AuftragNr, int AufPos, int TeileID);
    // the disposition data of a node, logged (_Protokoll_Dispo_Schreiben)
    TErgebnis<> _Stueckfert_Daten_Speichern(int Nummer, const QString& Disponiert, double Bedarf,
                                            double Fertigungsmenge, const QDate& Termin);

    // --- disposition log ---------------------------------------------------------------
    // Art 0 ordinary entry, 1 error entry: one line in
    // <user folder>/Prot_Dispo_Alle/<Protokoll_Praefix>_<login>.txt, only
    // when that folder exists
    void _Protokoll_Dispo_Schreiben(int Art, const QString& Text);
    QString Protokoll_Praefix;

    // the module's transactions
    mv::db::Transaction* ta_Temp;      // creating heads and positions
    mv::db::Transaction* ta_Exec;      // reservations, logs, single statements
    mv::db::Transaction* ta_Lesen;     // reading queries
    mv::db::Transaction* ta_Hintergrund;  // parts-tree data
    mv::db::Transaction* ta_Kopie;     // copying an order

private:
    QString label(const char* routine) const;
    // change-index lines of the running copy, shown after it committed
    QStringList m_indexAenderungen;
    QString m_kopieHinweis;
};

// the one instance; created by the program block (tests create their own)
inline T_dataAuftrag* _dataAuftrag = nullptr;
