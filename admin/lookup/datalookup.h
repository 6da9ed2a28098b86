#pragma once
// T_dataLookUp: the lookup cache of the small master tables that pick lists,
// combo boxes and trees of every subsystem show (units, currencies, payment
// terms, case states, users, personnel, stock locations, article and
// material groups, pallet kinds ...), with the single-value lookups read
// through the same caches. One program-wide instance (_dataLookUp), created
// after the main window and freed at exit; main thread only.
//
// Every cache holds one copy of its table and a version: the value of the
// table's change counter in UPDATE_STATUS at which it was loaded. The
// database raises a table's counter whenever a transaction that changed its
// rows commits; a cache reloads when the counter no longer equals its
// version (some caches also whenever the counter is 0 or less, i.e. could
// not be read).
//
// A caller that shows a list keeps the version it got (usually in the Tag of
// its combo box) and hands it back on the next call: when neither the table
// nor the caller's copy is stale, the call costs one counter query and
// leaves the caller's list untouched.
//
// Text lists hold one line per row, lines separated by CR LF, each line
// "display text", TAB, "stored value" (the form the value-list combo boxes
// take). A cache that cannot be refreshed (its counter or its rows cannot
// be read) stays as it was and the call leaves the caller's list untouched;
// the failure is kept until the window that filled its list takes it
// (_Ladefehler_Abholen) and shows it.
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "core/data/ergebnis.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class TqvMemTable;
class TqvIBMemTable;

namespace mv::comp {
class TqvTreeList;
}

namespace mv::db {
class MemoryDataSet;
class Query;
class Transaction;
}

// The article type code attached to an entry of an article-type pick list
// (the item data of the combo box entry).
struct TArtikeltypObjekt {
    QString Artikeltyp;
};
Q_DECLARE_METATYPE(TArtikeltypObjekt)

// The barcode to print for a customer or supplier in one output area.
struct TBarcodeZuordnung {
    QString GeneratorName;
    QString Symbology;
    QString SymbologyName;
    int Hoehe = 50;
};

// A drop-down whose list is a tree of nodes (the stock-location pickers):
// the lookup cache fills its nodes and restores the selected node.
class TBaumCombo {
public:
    virtual ~TBaumCombo() = default;
    // the tree the drop-down shows
    virtual QTreeWidget* Knoten() = 0;
    virtual QTreeWidgetItem* AusgewaehlterKnoten() const = 0;
    virtual void SetAusgewaehlterKnoten(QTreeWidgetItem* knoten) = 0;
    // the text shown in the closed drop-down
    virtual void SetText(const QString& text) = 0;
};

class T_dataLookUp : public QObject {
    Q_OBJECT
public:
    explicit T_dataLookUp(QObject* owner = nullptr);
    // empties the memory tables and commits the module's transactions
    ~T_dataLookUp() override;

    // --- counter -----------------------------------------------------------------
    // The counter of an object key (upper case, as the cache keys are), its
    // row created with the value 1 when missing; Fehler ("Fehler beim
    // Ermitteln des Update-Status.") when it cannot be read or created.
    TErgebnis<int> _Get_UpdateStatus(const QString& Objekt);

    // the failed refreshes since the last call, oldest first; taking them
    // empties the list
    QList<TBenanntesErgebnis> _Ladefehler_Abholen();

    // --- text lists ("text TAB value" lines) -------------------------------------
    // Each returns the cache version. When the counter equals the cache
    // version and `Version` equals it too, `Text` is left untouched and
    // `Version` returned. Otherwise the lines are built in the cache's order,
    // the whole text is trimmed (blanks and line breaks at both ends) and,
    // with `MitLeer`, the empty entry is put in front.
    int _Get_Vorgang_Status_Liste(QString& Text, bool MitLeer, int Version);            // STATUS \t NUMMER; "\t-1\r\n"
    int _Get_Vorgang_Typ_Liste(QString& Text, bool MitLeer, int Version);               // TYP \t NUMMER; "\t-1\r\n"
    int _Get_Vorgang_Typ_Erfassung_Liste(QString& Text, bool MitLeer, int Version);     // TYP_ERFASSUNG \t NUMMER
    int _Get_UserDaten_Liste(QString& Text, bool MitLeer, int Version);                 // NAME \t NUMMER; "\t-1\r\n"
    int _Get_Reportobjekte_Liste(QString& Text, bool MitLeer, int Version);             // REPORT_TEXT \t NUMMER
    int _Get_Barcode_Typen_Liste(QString& Text, bool MitLeer, int Version);             // BARCODE_NAME \t BARCODE_SYMBOLOGY; "\t\r\n"
    // compares `Version` with the counter: equal means unchanged
    int _Get_Belegarten_Liste(QString& Text, bool MitLeer, int Version);                // BEZEICHNUNG \t NUMMER; "\t\r\n"
    int _Get_LandTyp_Liste(QString& Text, bool MitLeer, int Version);                   // TYP \t NUMMER; "\t\r\n"
    int _Get_Edi_Vda_Praeferenz_Liste(QString& Text, bool MitLeer, int Version);        // BEZEICHNUNG \t NUMMER
    // BEZEICHNUNG[   [LADUNGSTRAEGER_TYP]] \t NUMMER; "\t\r\n"
    int _Get_Palettenarten_Liste(QString& Text, bool MitLeer, int Version);
    int _Get_Auftragstypen_Liste(QString& Text, bool MitLeer, int Version);             // BEZEICHNUNG only; "\t\r\n"
    int _Get_Preiseinheiten_Liste(QString& Text, bool MitLeer, int Version);            // PREIS_EINH as number text; "\r\n"
    int _Get_Waehrungen_Liste(QString& Text, int Version);                              // KZ \t NUMMER
    int _Get_Zahlungsziele_Liste(QString& Text, int Version);                           // BEZEICHNUNG \t NUMMER

    // Refreshes first; when `Version` differs from the cache version the
    // text becomes the "MENG_EINH \t NUMMER" lines (not trimmed), with
    // "\t\r\n" in front when asked; else it stays untouched.
    int _Get_Mengeneinheiten_Liste(QString& Text, bool MitLeer, int Version);
    // the purchase accounts (KONTONR only); with `MitNull` "0\r\n" in front,
    // then with `MitLeerzeile` "\r\n" in front of that
    int _Get_EKFibuKonten_Liste(QString& Text, bool MitLeerzeile, bool MitNull, int Version);
    // BEZEICHNUNG \t SPRACHE_KZ; with `MitDeutsch` "Deutsch\tDE\r\n" in
    // front, then with `MitLeer` "\t\r\n" in front of that
    int _Get_Sprache_Laender_Liste(QString& Text, bool MitDeutsch, bool MitLeer, int Version);
    // the display text by mode and the value PERSNR: 1 NACHNAME, 2 VORNAME,
    // 3 NACHNAME + Trenner + VORNAME, 4 VORNAME + Trenner + NACHNAME (both
    // parts trimmed, the separator only between two non-empty parts); any
    // other mode gives no lines; empty entry "\t-1\r\n"
    int _Get_Personal_Liste(QString& Text, bool MitLeer, int Modus, const QString& Trenner, int Version);

    // When `Liste` is given and `Version` differs from the cache version:
    // "ARTIKELBEZEICHNUNG \t ARTIKELTYP" per type into the emptied list.
    int _Get_Artikeltypen_Liste(QStringList* Liste, int Version);
    // When `Liste` is given and `Version` differs: the box's entries become
    // the types (text ARTIKELBEZEICHNUNG, item data a TArtikeltypObjekt with
    // ARTIKELTYP); mode 2 adds "Material" ("M") and "Fertigungsteil" ("A")
    // at the end. `Version` becomes the cache version.
    void _Get_Artikeltypen_Objekte(int& Version, QComboBox* Liste, int Modus);
    // Refreshes the customer cache; when `Version` differs, `Tabelle` (open
    // afterwards) gets a copy of every cached row (rows that cannot be
    // copied are skipped) and `Version` the cache version. A table without
    // field definitions takes the cache's.
    void _Get_Kundenliste_Komplett(int& Version, mv::db::MemoryDataSet* Tabelle);

    // --- trees -----------------------------------------------------------------------
    // Without nodes the caller's version is returned. When the counter and
    // `Version` are current, the tree stays untouched. Otherwise the tree is
    // rebuilt from the cache (each node: the item's name as caption, its
    // number as Qt::UserRole data, the number and the item's four data
    // values as a text list in Qt::UserRole + 1), all levels sorted by
    // caption, and the cache version returned.
    int _Get_Lagerorte_Baum(QTreeWidget* Knoten, int Version);
    int _Get_Artikelgruppen_Baum(QTreeWidget* Knoten, int Version);
    int _Get_Materialgruppen_Baum(QTreeWidget* Knoten, int Version);
    int _Get_Kostenstellengruppen_Baum(QTreeWidget* Knoten, int Version);
    // Refills the combo's nodes through _Get_Lagerorte_Baum and selects the
    // node of the number selected before (or clears the text when none was).
    int _Get_Lagerorte_TreeCombo(TBaumCombo* Combo, int Version);

    // --- single values ----------------------------------------------------------------
    // VORGANG_ERLEDIGT_SETZEN of the case state; "N" when not found
    QString _Get_Vorgang_Status_ErledigtSetzen(int Status);
    // MENG_EINH of the unit; the text stays as it was when not found
    void _Get_Mengeneinheit_Text(int Nummer, QString& Text);
    // When `Version` differs from the location cache's version: the
    // location's name, or "<Keine Angabe>"; else the text stays untouched.
    // `Version` is not changed.
    void _Get_Lagerort_Text(int& Version, int Nummer, QString& Text);
    // the barcode assignment of partner type ("K", "L"), partner number and
    // output area (all three trimmed and upper-cased); false when none
    bool _Get_Barcode_Zuordnung(const QString& Typ, const QString& Nummer, const QString& Bereich,
                                TBarcodeZuordnung& Ergebnis);
    // the partner's own name for a unit (not cached); empty when none;
    // Fehler ("Problem beim Ermitteln der kunden- / lieferantenspezifischen
    // Mengeneinheiten.") when it cannot be read
    TErgebnis<QString> _Get_KundLief_Mengeneinheit(const QString& Typ, const QString& Nummer, int MehNr);
    // done when the trimmed account is empty or one of the lines of `Liste`
    // (the text of _Get_EKFibuKonten_Liste); otherwise Rueckfrage whether to
    // keep the entry ("Das von Ihnen eingetragene EK-Konto "…" ist nicht
    // gültig. Möchten Sie Ihre Eingabe dennoch übernehmen?")
    TErgebnis<> _Check_EKKonto(const QString& Liste, const QString& Konto);

    // --- the module's components ---------------------------------------------------------
    mv::db::Transaction* ta_Temp;  // the cache queries
    mv::db::Transaction* ta_Exec;  // the counter reads
    mv::db::Query* qry_UpdateStatus;
    mv::db::Query* qry_UpdateStatus_Insert;
    mv::db::Query* qry_KundLief_Mengeneinheit;

    TqvMemTable* MemTbl_Kunden;
    TqvMemTable* MemTbl_Vorgang_Status;
    TqvMemTable* MemTbl_Vorgang_Typ;
    TqvMemTable* MemTbl_Vorgang_Typ_Erfassung;
    TqvMemTable* MemTbl_UserDaten;
    TqvMemTable* MemTbl_Artikeltypen;
    TqvMemTable* MemTbl_Barcode_Typen;
    TqvMemTable* MemTbl_Barcode_Zuordnung;
    TqvMemTable* MemTbl_Mengeneinheiten;
    TqvMemTable* MemTbl_Preiseinheiten;
    TqvMemTable* MemTbl_Waehrungen;
    TqvMemTable* MemTbl_Zahlungsziele;
    TqvMemTable* MemTbl_EKFibuKonten;
    TqvMemTable* MemTbl_Personal;
    TqvMemTable* MemTbl_Reportobjekte;
    TqvMemTable* MemTbl_Sprache_Laender;
    TqvMemTable* MemTbl_Belegarten;
    TqvIBMemTable* IBMemTbl_LandTyp;
    TqvIBMemTable* IBMemTbl_Edi_Vda_Praeferenz;
    TqvIBMemTable* IBMemTbl_Palettenarten;
    TqvIBMemTable* IBMemTbl_Auftragstypen;
    mv::comp::TqvTreeList* TreeList_Lagerorte;
    mv::comp::TqvTreeList* TreeList_Artikelgruppen;
    mv::comp::TqvTreeList* TreeList_Materialgruppen;
    mv::comp::TqvTreeList* TreeList_Kostenstellengruppen;

    // the version a cache holds now (-999 before its first load; KONTEN and
    // AUFTRAGSTYP start at 0); for diagnostics
    int _Cache_Version(const QString& Objekt) const;

private:
    enum class Regel { Abweichend, NichtPositivOderAbweichend };
    enum class Art { Speicher, Kunden, Artikeltypen, Belegarten, IBSpeicher, Baum };
    enum Nr {
        cKunden, cVorgangStatus, cVorgangTyp, cVorgangTypErfassung, cUserDaten, cArtikeltyp, cBarcodeTypen,
        cBarcodeZuordnung, cMengeneinheiten, cPreiseinheiten, cWaehrungen, cZahlungsziele, cKonten, cPersonal,
        cReportobjekte, cSpracheLaender, cBelegarten, cLandTyp, cEdiVdaPraeferenz, cPalettenarten, cAuftragstypen,
        cLagerorte, cArtikelgruppen, cMaterialgruppen, cKostenstellengruppen, cAnzahl
    };
    struct Cache {
        QString objekt;   // counter key
        QString name;     // for the open message
        Regel regel = Regel::Abweichend;
        Art art = Art::Speicher;
        int version = -999;
        mv::db::Query* query = nullptr;
        TqvMemTable* tabelle = nullptr;
        TqvIBMemTable* ibTabelle = nullptr;
        mv::comp::TqvTreeList* baum = nullptr;
    };
    using Zeile = std::function<bool(QString& zeile)>;

    Cache& einrichten(Nr nr, const QString& objekt, const QString& name, Regel regel, Art art, const QString& sql);

    // refresh when the rule asks for it; false (the failure kept) when the
    // counter cannot be read
    bool aktualisieren(Cache& c);
    // the counter of the cache, or none (the failure kept) when it cannot be
    // read
    std::optional<int> zaehler(const Cache& c);
    void merken(const QString& routine, const TErgebnis<>& fehler);
    bool mussLaden(const Cache& c, int zaehler) const;
    void ladeSpeicher(Cache& c, int zaehler);
    void _Get_Kundenliste_Komplett_Intern();
    void _Get_Artikeltypen_Intern();
    void _Get_Belegarten_Intern();
    void ladeTyp(Cache& c, const QString& fehler, const QString& routine);
    void ladeIBSpeicher(Cache& c);
    void ladeBaum(Cache& c, int zaehler);
    // the cache's query closed and bound, with ta_Temp, to the module's
    // database; the caller's guard begins ta_Temp anew
    void abfrageVorbereiten(Cache& c);

    // the generic text list (see _Get_Vorgang_Status_Liste)
    int textListe(Cache& c, QString& Text, bool MitLeer, const QString& Leer, int Version, const Zeile& zeile);
    QStringList zeilen(Cache& c, const Zeile& zeile);
    int baum(Cache& c, QTreeWidget* Knoten, int Version);

    std::array<Cache, cAnzahl> m_caches;
    QList<TBenanntesErgebnis> m_ladefehler;
};

// the one instance; created and freed by the program block (tests create
// their own)
inline T_dataLookUp* _dataLookUp = nullptr;
