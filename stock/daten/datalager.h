#pragma once
// T_dataLager: the program-wide stock service. Every stock movement of the
// system is one call of its booking routine (_Lag_LagBeweg_Neu or, in the
// module's own transaction, _Lag_LagBeweg_Neu_Lokal); the running stock
// columns of the journal (LAGERBEW) are kept by the database. Beside it:
// stock figures read from the journal, location services and the
// relocation between locations.
//
// Booking results: see _Lagerbuchung (the answer; _Lag_LagBeweg_Neu answers
// the same). Other areas
// book through the interface ILagerbuchung (core/schnittstellen), whose
// movement TLagerbewegung it takes.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/data/ergebnis.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "stock/daten/lagerortsaetze.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace mv::db {
class Query;
class Transaction;
}

// A relocation of a quantity of one part and batch from one location to
// another, as the relocation dialog hands it over.
struct TUmbuchung {
    QString TeileArt;
    QString TeileNr;
    int QuellLagerortNr = -1;
    QString QuellLagerort;        // name of the source location
    double BestandAmLagerort = 0;  // the source row's stock as listed
    int ChargenNummer = 0;         // the source row's batch
    int ZielLagerortNr = -1;
    QString ZielLagerort;
    double Menge = 0;

    // The questions of the relocation (its answer Rueckfrage): the window
    // asks the user and, on yes, calls Bestaetigen and the relocation again.
    enum Frage { KeineFrage = 0, BestandGeaendert = 1, MengeAnpassen = 2, NegativerBestand = 4 };
    // the question the last call asked
    Frage Offen = KeineFrage;
    // the questions answered with yes
    int Bestaetigt = 0;
    void Bestaetigen()
    {
        Bestaetigt |= Offen;
        Offen = KeineFrage;
    }
};

class T_dataLager : public QObject {
    Q_OBJECT
public:
    explicit T_dataLager(QObject* owner = nullptr);
    ~T_dataLager() override;

    // --- booking ---------------------------------------------------------------------
    // Books one movement and answers; it asks and shows nothing. With a
    // transaction of the caller the movement is committed retaining together
    // with the caller's work (on failure that transaction is left to the
    // caller); without one it is committed in the module's own transaction.
    // Bookings of one part run one after the other: the negative-stock check
    // and the insert see the same stock. `MitBuchung` (optional) writes what
    // belongs to the movement (its number in the caller's rows) in the same
    // transaction before the commit, so that a crash leaves both or neither;
    // an error it raises books nothing.
    // Done with the movement number (0: the part is no stock part, nothing
    // booked); Rueckfrage when the settings warn of negative stock and the
    // movement is not confirmed yet (the window asks, sets NegativBestaetigt
    // and books again); Abgelehnt when the quantity, value or degree is no
    // number or negative stock is not allowed; Fehler when the database
    // failed (nothing booked).
    TErgebnis<int> _Lagerbuchung(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung,
                                 const std::function<void(int Nummer)>& MitBuchung = {});
    // The booking routine by its old name, for the callers that book with
    // the module's own or their transaction (and by name); it answers as
    // _Lagerbuchung: the caller passes a refusal or failure on, the window
    // shows it ("T_dataLager._Lag_LagBeweg_Neu()") or asks the question and
    // books again with NegativBestaetigt.
    TErgebnis<int> _Lag_LagBeweg_Neu(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung,
                                     const std::function<void(int Nummer)>& MitBuchung = {});
    // Books one movement in the caller's running transaction and neither
    // commits nor rolls it back: for a booking whose other rows must commit
    // with its movements or not at all. The change notice follows the
    // caller's commit. Answers as _Lagerbuchung; on Fehler the caller rolls
    // its work back.
    TErgebnis<int> _Lagerbuchung_In_Transaktion(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung);
    TErgebnis<int> _Lag_LagBeweg_Neu_Lokal(const TLagerbewegung& Bewegung);
    // A movement that leaves its location and batch holding `BestandDanach`:
    // the negative-stock rule of the settings for that place. Not allowed:
    // Abgelehnt with the refusal; allowed with a warning: Rueckfrage unless
    // the movement is confirmed; otherwise done. A movement that does not
    // lower the stock always passes.
    TErgebnis<> _Negativer_Bestand_Am_Ort(const TLagerbewegung& Bewegung, double BestandDanach);
    // the same for other areas, by name with named values ("TeileArt",
    // "TeileNr", "Datum", "Menge", "Bemerkung", "Wert", "LagerortNr",
    // "Buchungsgrund", "BelegNr", "BelegPos", "BelegArt", "Benutzer",
    // "PersonalNr", "MatBezeichnung", "MatWerkstoff", "MatFormat", "Charge",
    // "ChargenNr" or "ChargenNummer", "Meldungen" or "Meldung",
    // "Bewertungsgrad" or "Bewertung_Grad"; a missing date is now)
    Q_INVOKABLE TErgebnis<int> _Lag_LagBeweg_Neu_Lokal(const QVariantMap& Werte);
    Q_INVOKABLE TErgebnis<int> _Lag_LagBeweg_Neu(QObject* Transaktion, const QVariantMap& Werte);

    // --- figures ----------------------------------------------------------------------
    // A figure that could not be read is no 0: the answer is Fehler with the
    // message the user has always been shown (and the database's text);
    // windows show it under the routine's label, "T_dataLager.<routine>()"
    // (" T_dataLager._Lagerbestand_Ort_Datum()", "stpTeil_Auftrag_Lagermenge",
    // "LAG_RESERVB_TERMIN" and "sprLAG_RESERVB_TERMIN_ZUTEILUNG" for those).
    // total stock over all locations and batches
    Q_INVOKABLE TErgebnis<double> _Lagerbestand_Gesamt(const QString& TeileNr, const QString& TeileArt);
    // stock at one location and batch at a moment
    Q_INVOKABLE TErgebnis<double> _Lagerbestand_Ort_Datum(const QString& TeileArt, const QString& TeileNr,
                                                          int LagerortNr, int ChargenNummer, const QDateTime& Datum);
    // The stock value of the part (procedure LAG_LAGERW): the current stock
    // over all locations and batches times the weighted average value per
    // unit of its receipts (movements above 0 that carry a value, each
    // value counted at its valuation degree); 0 without stock or without a
    // valued receipt.
    Q_INVOKABLE TErgebnis<double> _Lag_Lagerwert(const QString& TeileArt, const QString& TeileNr);
    // Distributes the part's free stock over the parts-tree nodes of its open
    // reservations, in the order of the parameter
    // Dispo_Lagerbestand_Zuteilen_Reihenfolge ("TERMIN" due date, "NUMMER"
    // reservation number), each node getting at most what it reserved
    // (procedure LAGERBESTAND_ZUTEILEN). A failure is the error
    // "Problem beim Zuteilen von Lagerbestand für Artikel/Teil: <nr>" with
    // the database's text (shown under the label "_LAGERBESTAND_ZUTEILEN").
    Q_INVOKABLE TErgebnis<> _Lagerbestand_Zuteilen(const QString& TeileNr, const QString& TeileArt);
    // quantity reserved and not yet issued
    Q_INVOKABLE TErgebnis<double> _Lag_ReservBestand(const QString& TeileArt, const QString& TeileNr);
    // name and number of the part's master location ("" / 0 when none)
    Q_INVOKABLE TErgebnis<QString> _Lag_Lagerort_Bezeichnung(const QString& TeileArt, const QString& TeileNr);
    Q_INVOKABLE TErgebnis<int> _Lag_LagerortNr(const QString& TeileArt, const QString& TeileNr);
    // quantity on open purchase orders, from purchasing's procedure
    // LAG_BESTELLB; 0 while purchasing is not part of the database
    Q_INVOKABLE TErgebnis<double> _Lag_BestellBestand(const QString& TeileArt, const QString& TeileNr);
    // reservations and requisitions of a parts-tree node (its part id)
    Q_INVOKABLE TErgebnis<int> _Fert_Get_Reservierungen(int TeileID);
    Q_INVOKABLE TErgebnis<int> _Fert_Get_Anforderungen(int TeileID);
    // the quantity of a part booked for one order position
    Q_INVOKABLE TErgebnis<double> _Teil_Auftrag_Lagermenge(const QString& TeileArt, const QString& TeileNr,
                                                           int AuftragNr, int AuftragPos);
    // open reservations due up to the date
    Q_INVOKABLE TErgebnis<double> _Lag_ReservBestand_Termin(const QString& TeileArt, const QString& TeileNr,
                                                            const QDateTime& Termin);
    // the quantity reserved with a due date up to the date, less what stock
    // has already allotted to the reservations' parts-tree nodes
    Q_INVOKABLE TErgebnis<double> _Lag_ReservBestand_Termin_Zuteilung(const QString& TeileArt, const QString& TeileNr,
                                                                      const QDateTime& Termin);
    // The last stocktaking of a part up to the date: true and its moment,
    // the part's stock after it and who booked it; false (0, 0, "") when
    // it was never counted. Errors reach the caller.
    bool _Lag_Lagerbew_Inventur(const QString& TeileArt, const QString& TeileNr, const QDateTime& Datum,
                                QDateTime& InventurDatum, double& InventurBestand, QString& Mitarbeiter);

    // --- stocktaking results in grids (a TwowDBGrid; its missing columns are
    // added) ---------------------------------------------------------------------------
    // the stocktaking movements of a part at one location and batch, latest
    // first; a failed read is the answer ("T_dataLager._Inventurbuchungen_Anzeigen()")
    TErgebnis<> _Inventurbuchungen_Anzeigen(QObject* Grid, const QString& TeileNr, const QString& TeileArt,
                                            int LagerortNr, int ChargenNummer);
    // the last stocktaking of every location and batch of an article; false
    // for a blank number or no grid, a failed read is the answer
    // ("T_dataLager._GetInventurdaten_Multilager()")
    TErgebnis<bool> _GetInventurdaten_Multilager(QObject* Grid, const QString& ArtikelNr);

    // --- locations (errors reach the caller) -----------------------------------------
    Q_INVOKABLE QString _Lagerort_Get_Name(int LagerortNr);
    // -1 when no location has the name
    Q_INVOKABLE int _Lagerort_Get_Nummer(const QString& Lagerort);
    Q_INVOKABLE bool _Lagerort_Existiert(int LagerortNr);
    // Fills the tree with the location hierarchy, names in alphabetical
    // order; a node's text is the name, its data (Qt::UserRole) the number,
    // Qt::UserRole + 1 the number as text. Locations whose parent is
    // missing (or that are their own ancestors) stand at the top.
    void _Lagerorte_Baum_Fuellen(QTreeWidget* Knoten);
    // the first node of the location in index order; none for a number below 0
    QTreeWidgetItem* _Lagerort_Knoten_Suchen(QTreeWidget* Knoten, int LagerortNr);
    // sets the master location of an article ("A") or material ("M"); a
    // failure is the answer ("T_dataLager._Art_Mat_Update_Lagerort()")
    TErgebnis<> _Art_Mat_Update_Lagerort(const QString& TeileNr, const QString& TeileArt, int LagerortNr);
    TErgebnis<> _Artikel_Update_Lagerort(const QString& ArtikelNr, int LagerortNr);
    TErgebnis<> _Material_Update_Lagerort(int MaterialNr, int LagerortNr);

    // The current stock rows (LETZTER_BUCHUNGSSATZ "J") of articles and
    // materials at the listed locations ("3, 7, 12"), with the part's
    // description as LCK_TEILEBEZEICHNUNG, ordered by batch and part
    // number. Only whole numbers are taken from the list; anything else in
    // it is refused (stopped, nothing opened, nothing to tell); a failed read
    // is the error "Problem beim Ermitteln der Bestände an den Lagerorten."
    // with the database's text.
    Q_INVOKABLE TErgebnis<> _LagerBew_Multilager_Oeffnen(const QString& LagerortNummern);
    // "3, 7,12" -> 3, 7, 12; false on anything that is not a whole number
    static bool Lagerortliste_Lesen(const QString& Text, QList<int>& Nummern);

    // --- location tree, types and categories (refusals and database errors
    // reach the caller as exceptions; TLagerortAbweisung carries the text
    // to show) ---------------------------------------------------------------------------
    // Name checks: -2 when another row (number other than `Nummer`; for a
    // location one under the same parent) has exactly this name; else -1
    // for an empty name or the default text of a new row (any case); else 0.
    int _Lagerort_Bezeichnung_Pruefen(int Nummer, int OberNummer, const QString& Bezeichnung);
    int _Lagertyp_Bezeichnung_Pruefen(int Nummer, const QString& Bezeichnung);
    int _Lagerkategorie_Bezeichnung_Pruefen(int Nummer, const QString& Bezeichnung);
    int _Lagerkategorie_Kurz_Pruefen(int Nummer, const QString& Kurz);
    // Gives the listed locations ("3, 7, 12") the new parent (0: top level)
    // in one step. Nothing moved, the answer the error "ExecuteCommand: "
    // with the reason, for a list that is not whole numbers, an unknown
    // parent, a parent that is one of the listed locations or lies below one
    // of them, and a failure of the database.
    TErgebnis<> _Lagerorte_Verschieben(const QString& Lagerorte, int NeueOberNummer);

    // the children of a location by name, with type description and
    // whether they have children of their own
    QList<TLagerortSatz> _Lagerorte_Lesen(int OberNummer);
    // one location with its type description; false when there is none
    bool _Lagerort_Lesen(int Nummer, TLagerortSatz& Satz);
    // Saves the row: refused without type ("Fehlender oder ungültiger
    // Bezeichner für "Lagertyp"") or with a name the check refuses; a new
    // row (NUMMER 0) gets its number here.
    void _Lagerort_Speichern(TLagerortSatz& Satz);
    // refused while movements name the location or it has sub-locations
    void _Lagerort_Loeschen(int Nummer);

    // all types with customer, supplier, category and main location names
    QList<TLagertypSatz> _Lagertypen_Lesen();
    bool _Lagertyp_Lesen(int Nummer, TLagertypSatz& Satz);
    // a new row with its number drawn
    TLagertypSatz _Lagertyp_Neu();
    // refused with a name the check refuses or without a category
    void _Lagertyp_Speichern(TLagertypSatz& Satz);
    // refused while a location uses the type
    void _Lagertyp_Loeschen(int Nummer);

    QList<TLagerkategorieSatz> _Lagerkategorien_Lesen();
    bool _Lagerkategorie_Lesen(int Nummer, TLagerkategorieSatz& Satz);
    TLagerkategorieSatz _Lagerkategorie_Neu();
    // KURZ in upper case; refused with a description or short code the
    // checks refuse; a changed short code moves its types along (same
    // transaction)
    void _Lagerkategorie_Speichern(TLagerkategorieSatz& Satz);
    // refused while a type carries its short code
    void _Lagerkategorie_Loeschen(int Nummer);
    // the letters a to z in upper case, other characters unchanged
    static QString Kurz_Grossschreiben(const QString& Text);

    // --- relocation ---------------------------------------------------------------------
    // the quantity as typed: every minus sign removed, a text that is not a
    // number counts as 0
    static double Umbuchungsmenge_Lesen(const QString& Text);
    // Moves the quantity from the source to the target location: an issue
    // and a receipt with reason 99, the same moment and the source batch,
    // both in one transaction (a failing receipt leaves neither). Asks
    // (Rueckfrage, the question in Umbuchung.Offen) when the source stock
    // changed, holds less than the quantity or would become negative against
    // the settings' warning; refusals and failures come back with their text.
    // Done when both movements are booked.
    TErgebnis<> _Umbuchen(TUmbuchung& Umbuchung);

    mv::db::Transaction* IBTransaction_lokal;
    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_Lagerort;
    mv::db::Query* quLagerBew_Multilager;

private:
    static inline const QString kNegativFrage =
        QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?");
    enum class Pruefung { Gebucht, KeinLagerteil, Negativ };
    // lock, checks and insert in the running transaction, no commit; the
    // movement number or 0 (`pruefung` says why); raises database errors
    int buchenInTransaktion(mv::db::Transaction* t, const TLagerbewegung& b, Pruefung& pruefung);
    // true when the settings warn of negative stock and the issue leads there
    bool negativWarnungNoetig(const TLagerbewegung& b);
    static QString negativText(const TLagerbewegung& b);
    double lagerbestandGesamt(mv::db::Transaction* t, const QString& TeileNr, const QString& TeileArt);
};

inline T_dataLager* _dataLager = nullptr;
