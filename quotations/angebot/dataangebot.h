#pragma once
// T_dataAngebot: the program-wide service of customer quotations. Other
// areas create quotation heads and positions through it, mark positions as
// ordered (the order form by quotation number and position number), replace
// a position's article number, check the positions before printing or
// ordering, and make sure an article exists in the article master (taking a
// pre-calculation article over with its work plan and parts list).
//
// Each routine runs in one of the module's own short transactions on the
// main connection, commits its work and hands failures back as its failure
// value after the problem report with the routine's label. Values from
// outside are always bound as parameters. One program-wide instance
// (_dataAngebot), main thread only.
#include <QDate>
#include <QList>
#include <QPair>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"
#include "core/launcher/archivuebergabe.h"
#include "quotations/angebot/positionswerte.h"

namespace mv::db {
class Transaction;
}

// A run of rows written one by one: every row is tried; the rows written,
// or the first failure when a row failed.
struct TZeilenlauf {
    int Anzahl = 0;
    TErgebnis<> Fehler;
    void zaehlen(const TErgebnis<>& Zeile)
    {
        if (Zeile)
            ++Anzahl;
        else if (Fehler)
            Fehler = Zeile;
    }
    TErgebnis<int> ergebnis() const
    {
        if (!Fehler)
            return Fehler;
        return Anzahl;
    }
};

// The values of one quotation position as they are written.
struct TAngebotPosDaten {
    int AngebotNr = 0;
    int Pos = 0;
    int MehNr = 0;
    int MwstNr = 0;
    int AnfrageNr = 0;   // 0: none (null); -1 on the position of a quick quotation
    int AnfragePos = 0;
    QString ArtikelNr;
    QString ArtikelBez;
    QString ArtikelBezFremdsprache;
    QString Bemerkung;
    QString WertArt;
    QString MwstFibuCode;
    QString PreisArt;
    double BMenge = 0;
    double EinzelPreis = 0;
    double Rabatt = 0;
    double Summe = 0;
    double MwstProz = 0;
    double Mwst = 0;
    double Gesamt = 0;
    double PreisMenge = 1;
    bool Skontofaehig = true;
};

// One index row handed to the scan companion: kind ("K" head, "P"
// position), preselected, read-only, position, name and the identifier /
// word pairs.
using TScanIndexZeile = TArchivIndexZeile;

// What the quotation-to-order take-over tells the user on the way: the
// text and whether it is a warning (else a note).
// A step that failed without stopping the take-over comes as Problem (the
// window shows it as it shows any answer); Text is then empty.
struct TAngebotHinweis {
    QString Text;
    bool Warnung = false;
    TErgebnis<> Problem;
};

class T_dataAngebot : public QObject {
    Q_OBJECT
public:
    explicit T_dataAngebot(QObject* owner = nullptr);
    ~T_dataAngebot() override;

    // --- heads -----------------------------------------------------------------------
    // A new head: number from ANGEBOTSTAMM_NEXTNUMMER, today as enquiry and
    // creation date, the login name, NACHGEFRAGT "N", the standard header and
    // footer texts, ADRESSE_VERSION 1; empty texts are written as null.
    // The number; Fehler on an error.
    TErgebnis<int> _AngebotKopf_Neu(const QString& KundenNr, const QString& KundAnfrageNr, const QString& ProjektNr);
    // next head number; Fehler on an error
    TErgebnis<int> _AngebotStamm_NextNummer();

    // --- positions ---------------------------------------------------------------------
    // Inserts one position as given (AUFTRAGERHALTEN "N", ABSAGENR 0; the
    // caller supplies SUMME, MWST and GESAMT); the database gives NUMMER,
    // which is returned; Fehler on an error. With a transaction the insert
    // joins it and leaves committing to its owner; an error then reaches the
    // caller, which answers it and rolls the whole work back.
    TErgebnis<int> _Insert_Angebotsposition(const TAngebotPosDaten& Pos, mv::db::Transaction* Transaktion = nullptr);
    // one position's article number; Fehler on an error
    TErgebnis<> _AngebotPos_Update_ArtikelNr(int PosNummer, const QString& ArtikelNr);

    // --- ordered marks -----------------------------------------------------------------
    // ANGEBOTPOS_AUFTRAGERHALTEN for one row; Fehler on an error
    TErgebnis<> _AngebotPos_AuftragErhalten_Intern(int PosNummer, const QString& Wert);
    // "J" for true, "N" for false; nothing for numbers of 0 or below
    TErgebnis<> _AngebotPos_AuftragErhalten_Satz(int PosNummer, bool Erhalten);
    // Every row of the quotation with that position number: none does
    // nothing, one is marked; several are marked only with AlleMarkieren,
    // without it the answer is the question (Rueckfrage) for the window to
    // ask before it calls again (_Mit_Rueckfrage), nothing marked.
    // Erhalten is 0 (open again) or not 0 (ordered). A database error
    // answers Fehler; the rows marked before it stay marked.
    Q_INVOKABLE TErgebnis<> _AngebotPos_AuftragErhalten(int AngebotNr, int AngebotPos, int Erhalten,
                                                        bool AlleMarkieren = false);

    // --- checks --------------------------------------------------------------------------
    // True when the article rows (PREISART "A") of every position number
    // name one article; false when one position number names two. A
    // database error answers Fehler, so that nothing is printed or ordered
    // on an unchecked quotation.
    TErgebnis<bool> _Check_AngebotsposZuArtikelnummer(int AngebotNr);

    // --- article master ----------------------------------------------------------------
    // Makes sure the article exists in the master: a pre-calculation article
    // of the number is taken over with its work plan and parts list (and its
    // parts that are not master articles), any other number becomes a plain
    // master article with the description. Abgebrochen for an empty number
    // and when the master article was not made; the failed step's answer
    // (Fehler) on an error. Work plans that could not be copied are named in
    // Warnung (the warning text), empty when there were none.
    Q_INVOKABLE TErgebnis<> _Artikel_Anlegen(const QString& ArtikelNr, const QString& ArtikelBez,
                                             QString* Warnung = nullptr);
    // the number names a master article
    Q_INVOKABLE bool _Stammartikel_Vorhanden(const QString& ArtikelNr);

    // --- new quotations, customer, deletion (angebotkopf.cpp) ------------------------------
    // A head as the quotation form appends it: number, enquiry and creation
    // date today, login name and full name, NACHGEFRAGT "N", ADRESSE_VERSION
    // 1, a new archive group, the standard texts, TYP "A" or "S"; then the
    // follow-up task ("Wiedervorlage", due today + SYSTEM.ANGEBOTWIEDERVORLAGETAGE)
    // when that setting is above 0. The number, Fehler on an error.
    TErgebnis<int> _Angebot_Neu(const QString& Typ);
    // The follow-up task of a quotation through the tasks' interface
    // IAufgaben; false when the tasks are not there or refused it.
    bool _Wiedervorlage_Anlegen(int AngebotNr, int Tage, const QString& KundenName);
    // The customer into the head: number, address, PLZ_ORT, currency (the
    // default currency when the customer has none), terms and agent; every
    // row gets the VAT of its article for that customer and is recomputed.
    // Refused with "Kunde konnte nicht gefunden werden." when the customer
    // does not exist; Fehler on an error.
    TErgebnis<> _Kunde_Setzen(int AngebotNr, const QString& KundenNr);
    // The quick quotation of the kind chooser: a head of TYP "S" for the
    // customer with the remark "Schnell-Angebot" and one position (POS 1,
    // PREISMENGE 1, PREISART "A", WERTART "Preis", enquiry -1/-1). The
    // number; Fehler on an error of the head, Abgebrochen when the position
    // failed (reported). A customer that could not be set leaves the quick
    // quotation without one; that step's answer goes to Kunde.
    TErgebnis<int> _Schnellangebot_Neu(const QString& KundenNr, const QString& ArtikelNr, const QString& ArtikelBez,
                                       double Menge, int MehNr, double EinzelPreis, TErgebnis<>* Kunde = nullptr);
    // The head with its positions and its tasks (subject kind 2, subject text
    // exactly the number) in one transaction; Fehler on an error.
    TErgebnis<> _Angebot_Loeschen(int AngebotNr);
    // the sum of SUMME over every row of the quotation
    Q_INVOKABLE double _Angebotswert(int AngebotNr);

    // --- positions (angebotpositionen.cpp) ----------------------------------------------
    // Appends one row: cash discount "N" for text rows and "J" otherwise when
    // not given; a "% gesamt" row takes its percentage of the subtotal up to
    // Pos − 1; the VAT of the article for the head's customer; the row values.
    // Done when the row was written, Fehler otherwise.
    TErgebnis<> _Neue_AngebotPos(int AngebotNr, int Pos, const QString& ArtikelNr, const QString& ArtikelBez,
                                 double BMenge, int MehNr, double EinzelPreis, double PreisMenge, double Rabatt,
                                 const QString& Bemerkung, const QString& PreisArt, const QString& Skontofaehig,
                                 const QString& WertArt, int AnfrageNr, int AnfragePos);
    // the rows in grid order (POS, NUMMER) for the subtotal
    QList<TSummenZeile> _Summenzeilen(int AngebotNr);
    // the highest POS of the quotation (0 when none)
    Q_INVOKABLE int _Letzte_Pos(int AngebotNr);
    // the enquiry (KUNDANFRAGEKOPF.NUMMER) the quotation answers: that of its
    // rows taken from an enquiry, else the customer's enquiry under the
    // head's enquiry reference; 0 when none
    int _Anfrage_Zum_Angebot(int AngebotNr);
    // SUMME, MWST and GESAMT of one stored row anew; false when there is no
    // such row, Fehler on an error
    TErgebnis<bool> _Position_Rechnen(int PosNummer);
    // A master article under the next position number (or under Pos when it
    // is above 0) with the rows of the price procedure ART_GET_VKPREIS for
    // the customer and quantity (the article's price and its additional
    // articles). The number of rows added; Fehler when the prices could not
    // be read or a row failed (the others are written).
    TErgebnis<int> _Stammartikel_Einfuegen(int AngebotNr, const QString& ArtikelNr, const QString& Typ,
                                           int AnfragePos, int AnfrageNr, const QString& KundenNr,
                                           const QString& ArtikelBez, double Menge, int Pos = 0);
    // True when the quotation has rows and its customer has additional-cost
    // articles valid at the quotation's creation date ("+ Zusatzartikel"
    // is then shown in red); Fehler on an error
    TErgebnis<bool> _Zusatzartikel_Hinweis(int AngebotNr);
    // A pre-calculation article under the next position number with the
    // customer's valid scale prices (PREISE of type "P"): one article row per
    // scale (only the first with the description) and one price-article row
    // per price with a ZUSATZARTIKELNR; one bare row when there is no price.
    // The number of rows added; Fehler when the prices could not be read or
    // a row failed (the others are written).
    TErgebnis<int> _Kalkulationsartikel_Einfuegen(int AngebotNr, const QString& ArtikelNr, const QString& Typ,
                                                  const QString& KundenNr, const QString& ArtikelBez);
    // The chosen price rows (PREISE NUMMER in choosing order) of an article
    // under one position number: a row with ZUSATZARTIKELNR as price-article
    // row "P" with that article's description, any other as article row
    // "A" (only the first with the description); quantity ABMENGE (1 for 0),
    // the unit of the row's article, discount 0. The rows added; Fehler when
    // the prices could not be read or a row failed (the others are written).
    TErgebnis<int> _Preise_Einfuegen(int AngebotNr, int Pos, const QString& ArtikelNr, const QString& ArtikelBez,
                                     const QList<int>& PreisNummern, int AnfragePos, int AnfrageNr);
    // the article-type letter of a position: "A", "B", "E", "K", "D" give "A"
    static QString _Positionsart(const QString& Typ);

    // --- quotation from a price list (preisliste.cpp) -----------------------------------
    // A quotation for the customer from the chosen PREISE rows of a
    // pre-calculation article, read by LFDNR and NUMMER: every row under POS
    // 1, price-article rows (ZUSATZARTIKELNR) as "P", only the first article
    // row with the description, quantity ABMENGE (1 for 0), the customer's
    // discount when the article allows discounts. Head and rows in one
    // transaction: a failing row leaves no quotation. The follow-up task as
    // with a new quotation. The number; Abgebrochen without rows, Fehler on
    // an error.
    TErgebnis<int> _Angebot_Aus_Preisliste(const QString& VkArtikelNr, const QList<int>& PreisNummern,
                                           const QString& KundenNr, const QString& KundAnfrageNr,
                                           const QString& ProjektNr, int AnfrageNr, int AnfragePos);

    // --- quotation to order (auftrag.cpp) -----------------------------------------------
    // The order of the chosen rows (NUMMER in ticking order) of the kind
    // text. Refused with its message: a prospect, a refused customer block,
    // two articles under one position number. A row without article number
    // asks ArtikelWaehlen (empty: the take-over stops before anything is
    // created); articles missing in the master are created (pre-calculation
    // articles taken over) and listed in Uebernommen. Order positions follow
    // the running number rule, "% gesamt" rows carry the price list's
    // percentage; each row is marked ordered. The order head gets the
    // quotation's terms. The order number; refused with its message;
    // Abgebrochen when stopped or on an error (reported). What the user is
    // told on the way (terms that differ from the customer's, a row whose
    // article is not in the master, problems of an article taken over, the
    // lump-sum calculations to check) is added to Hinweise in its order, for
    // the window to show once the order is made.
    // A customer with an order or delivery lock (Art 0 or 1) goes on only
    // when SperreFortsetzen, the window's question, answers true; without
    // it the take-over is refused with the lock.
    TErgebnis<int> _Auftrag_Erzeugen(int AngebotNr, const QList<int>& Zeilen, const QString& Auftragstyp,
                                     const std::function<QString(int PosNummer)>& ArtikelWaehlen,
                                     QStringList* Uebernommen = nullptr, QList<TAngebotHinweis>* Hinweise = nullptr,
                                     const std::function<bool(int KundenNr, int Art)>& SperreFortsetzen = nullptr);
    // the order position numbers of rows with these POS values in ticking
    // order: 1 for the first, +1 whenever the POS differs from the previous row's
    static QList<int> _AufPos_Folge(const QList<int>& PosFolge);

    // --- linked order positions (auftragszuordnung.cpp) ---------------------------------
    // AUFTRAGNR, AUFPOS, ARTIKELNR and ARTIKELBEZ of the order positions that
    // point to the quotation's position number; Fehler on an error
    TErgebnis<QList<QVariantMap>> _AufPos_Zu_AngPos_Ermitteln(int AngebotNr, int AngebotPos);
    // the order position points to the quotation position (0, 0 removes the
    // link); Fehler (nothing changed) on an error
    TErgebnis<> _AufPos_Zuordnen(int AuftragNr, int AufPos, int AngebotNr, int AngebotPos);
    // ABSAGENR of every row of the quotation; Fehler on an error
    TErgebnis<> _Absagegrund_Alle_Setzen(int AngebotNr, int AbsageNr);

    // --- printing (druck.cpp) -----------------------------------------------------------
    // After a report was output: tag 1 (the printed quotation) sets
    // DRUCKDATUM to today; other tags (the cost estimate, 5) change nothing.
    // Fehler on an error.
    TErgebnis<> _Nach_Druck(int AngebotNr, int Tag);
    // The index rows for the scan companion: two rows of kind "K" (quotation
    // data, customer data), then one of kind "P" per position row in
    // position order; empty when the quotation does not exist; Fehler on an
    // error.
    TErgebnis<QList<TScanIndexZeile>> _ScanIndex_Zeilen(int AngebotNr);
    // The index a printed quotation goes to the archive with: the field
    // names and the head's values (creation and print date, numbers,
    // customer) joined by ";", the output format last; false and empty
    // texts when there is no such quotation, Fehler and empty texts when it
    // cannot be read.
    TErgebnis<bool> _DMS_Indexdaten(int AngebotNr, const QString& Format, QString& Felder, QString& Werte,
                                    int& Gruppe);

    mv::db::Transaction* ta_Exec = nullptr;
    mv::db::Transaction* ta_View = nullptr;

private:
    // the customer's address, currency, terms and agent into the head in the
    // transaction; the customer row (empty when there is none); errors raise
    QVariantMap kundeInKopf(mv::db::Transaction* t, int AngebotNr, const QString& KundenNr);
};

inline T_dataAngebot* _dataAngebot = nullptr;
