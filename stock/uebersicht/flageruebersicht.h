#pragma once
// TFLagerUebersicht "Lagerübersicht": a navigation tree and the pages of
// the stock overview — movements and stock per location and batch, each for
// articles and for materials (one parameterised page each). A page filters,
// sorts, loads its list, adds up, and (stock levels) corrects a row's stock
// or copies the list into a stocktaking count list.
#include <QWidget>

#include "core/forms/quorform_mv.h"
#include "stock/uebersicht/sortierung.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QToolButton;
class QProgressBar;
class TLagerListendruck;
class QAction;
class QMenu;
namespace lageruebersicht {
class TChargenAuswahl;
class TListeLaden;
}

// the sort list of a page: ticked items in list order, one direction
class TSortListe : public QWidget {
    Q_OBJECT
public:
    TSortListe(const QList<TSortEintrag>& Eintraege, bool Absteigend, QWidget* eltern);
    QList<TSortEintrag> Eintraege() const;
    bool Absteigend() const;
    QListWidget* lvw_Sortierung;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
};

// the movement page of articles ("A") or materials ("M")
class TLagerUeb_LagerBew : public QWidget {
    Q_OBJECT
public:
    TLagerUeb_LagerBew(const QString& TeileArt, QWidget* eltern);
    // "Aktualisieren": sums and title reset, the list through the wait panel
    void _Aktualisieren();
    // builds and opens the list; false (message shown) when a filter is refused
    bool _Lagerbewegungen_Laden();
    void _Summen_Berechnen();
    // the chosen group: articles with the groups below it, materials alone
    QList<int> _Gewaehlte_Gruppen() const;
    // the booking period of a code (1 today, 2 yesterday, 3 the day before,
    // 6/7/8 this/last/the week before, 11/12/13 this/last/the month before;
    // 0 no period) into both dates
    void _Zeitraum_Setzen(int Code);
    // one filter back to its start, or all of them
    enum class Filter { Alle, Buchungszeitraum, Buchungsgrund, TeileNr, Bezeichnung, Menge, Auftrag, Gruppe, Lagerort, Charge };
    void _Filter_Zuruecksetzen(Filter Code = Filter::Alle);

    QString TeileArt;
    bool Geladen = false;
    QLineEdit* edLbTeileNr;
    QPushButton* btn_F8;
    QCheckBox* chbx_TeileNrLike;
    QComboBox* tcBewGruppe;  // tcBewWarengruppe / tcBewMaterialGruppe
    QComboBox* tcLagerort_Bew;  // the location and those below it
    QLineEdit* edt_Bez;
    QDateEdit* VonDatum;
    QDateEdit* BisDatum;
    QComboBox* lcBuchungsgrund;
    QComboBox* cbMenge;
    QLineEdit* edAuftragNr;
    QLineEdit* edAuftragPos;
    QLineEdit* dbc_ChargenNr;
    QPushButton* btn_GetChargenTeileNr;  // "Nur zum Artikel" / "Nur zum Material"
    QPushButton* btn_GetChargenAlle;     // "Alle"
    lageruebersicht::TChargenAuswahl* Chargen;
    QCheckBox* cbx_Konsignationslager = nullptr;  // materials
    QPushButton* btn_BuchungDatum_Zeitraum;        // "...": today; its menu the other periods
    QPushButton* btn_FilterLoeschen;               // "Alle Filtereinstellungen zurücksetzen"
    // the reset buttons of the single filters
    QToolButton* btn_FilterBuchungsdatumLoeschen;
    QToolButton* btn_FilterBuchungsgrundLoeschen;
    QToolButton* btn_FilterTeileNrLoeschen;
    QToolButton* btn_ArtBezLoeschen;
    QToolButton* btn_FilterMengeLoeschen;
    QToolButton* btn_FilterAuftragLoeschen;
    QToolButton* btn_FilterWarengruppeLoeschen;
    QToolButton* btn_LagerortLoeschen;
    QToolButton* btn_FilterChargenNrLoeschen;
    TSortListe* Sortierung;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Summen;
    QLabel* lbl_SummeLagerzugaenge;
    QLabel* lbl_SummeLagerabgaenge;
    QLabel* ip_LagerBew;
    QTableWidget* grdLagerbewegung;
    lageruebersicht::TListeLaden* Laden;
    QMenu* ppm_System;
    QAction* mi_AnzeigeZuruecksetzen;
    QAction* mi_SqlAnzeige;  // checked: each list statement is shown before it runs
};

// the stock-level page of articles ("A") or materials ("M")
class TLagerUeb_LagerBestand : public QWidget {
    Q_OBJECT
public:
    TLagerUeb_LagerBestand(const QString& TeileArt, QWidget* eltern);
    bool _Filter_Gesetzt() const;
    // "Aktualisieren": the filter message when no filter is set, else the
    // list through the wait panel
    void _Aktualisieren();
    // builds and opens the list (the filter message when no filter is set)
    bool _Lagerbestand_Laden(bool OhneFilterpruefung = false);
    // "F8" beside the customer: the chosen customer's number into the filter
    void _Kunde_Waehlen();
    // the three location drop-downs refilled (the chosen entries kept)
    void _Lagerorte_Fuellen();
    // one filter back to its start, or all of them (materials keep their format choice)
    enum class Filter { Alle, TeileNr, Bezeichnung, Gruppe, Lagerort, Charge, Bestand, Mindestbestand, Lagerwert, Kunde,
                        Konsignationslager };
    void _Filter_Zuruecksetzen(Filter Code = Filter::Alle);
    void _Summen_Berechnen();
    void _Bestand_Berichtigen();
    // the count-list export; the list number or 0
    int _Export_Inventurliste();

    QString TeileArt;
    bool Geladen = false;
    QLineEdit* edTeileNr;
    QPushButton* btn_F8;
    QLineEdit* edt_Bez;
    QComboBox* tcFilterGruppe;  // tcFilterWarenGruppe / tcFilterMaterialGruppe
    // the location: exact (with those below it) or a range of end nodes by name
    QTabWidget* PC_Lagerort;
    QComboBox* edLagerOrt;
    QComboBox* edVon_LagerOrt;
    QComboBox* edBis_LagerOrt;
    QCheckBox* cbx_Konsignationslager = nullptr;  // materials
    QComboBox* wDBCBFormat = nullptr;             // materials: all, remnants, standard formats
    QPushButton* btn_FilterLoeschen;              // "Alle Filtereinstellungen zurücksetzen"
    // the reset buttons of the single filters
    QToolButton* btn_FilterTeileNrLoeschen;
    QToolButton* btn_ArtBezLoeschen;
    QToolButton* btn_FilterWarengruppeLoeschen;
    QToolButton* btn_FilterLagerortLoeschen;  // the exact location or the range, as shown
    QToolButton* btn_FilterChargenNrLoeschen;
    QToolButton* btn_FilterBestandStichtagLoeschen;
    QToolButton* btn_FilterMindestbestandLoeschen;
    QToolButton* btn_FilterLagerweetAnzeigeLoeschen;  // valuation kind and "Lagerwert anzeigen"
    QToolButton* btn_FilterKundeLoeschen;
    QToolButton* btn_FilterKonsignationslagerLoeschen = nullptr;  // materials
    QLineEdit* edChargenNr;
    QPushButton* btn_GetChargenTeileNr;  // "Nur zum Artikel" / "Nur zum Material"
    QPushButton* btn_GetChargenAlle;     // "Alle"
    lageruebersicht::TChargenAuswahl* Chargen;
    QComboBox* cbBestand;
    QComboBox* cbMindestbestand;
    QLineEdit* edKundennummer;
    QPushButton* btnKundenauswahl;
    QComboBox* cbLagerwert;
    QCheckBox* chbx_MitLagerwert;
    TSortListe* Sortierung;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Summen;
    QWidget* ip_SummeLagerwerte;  // shown while "Lagerwert anzeigen" is ticked
    QLabel* lbl_SummeLagerwerte;
    QLabel* lbl_SummeGewicht;
    QTableWidget* grdLagerBestand;
    lageruebersicht::TListeLaden* Laden;
    QMenu* ppm_System;
    QAction* mi_AnzeigeZuruecksetzen;
    QAction* mi_SqlAnzeige;
    QRadioButton* AdvOfficeRBtn_Export_Neu;
    QRadioButton* AdvOfficeRBtn_Export_Vorhanden;
    QLineEdit* AdvEdit_Titel;
    QLineEdit* AdvEdit_Zaehlliste_Nr;
    QPushButton* btn_Export_Inventurliste;
    QProgressBar* pgb_Export_Verlauf;  // shown while the lines are written
};

class TLagerUeb_LagerBestand_GB;

class TFLagerUebersicht : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Nummer_1 MEMBER FVorgabe_AuftragNr)
    Q_PROPERTY(int Nummer_2 MEMBER FVorgabe_AuftragPos)
public:
    Q_INVOKABLE explicit TFLagerUebersicht(QWidget* owner = nullptr);

    // the movement page of the kind, filtered to the preset order, loaded
    Q_INVOKABLE void _Seite_Setzen(const QString& TeileArt);
    void _Zeige_Lagerbewegungen_Artikel(int AuftragNr);
    // activates the page of a tree node value (11, 12, 31, 32, 21, 22); others do nothing
    void Seite_Aktivieren(int Knotenwert);
    // "Drucken": the active page's list through the print dialog (its rows
    // handed over under a print id); the total-stock pages print nothing
    void _Seite_Drucken();
    // "CSV-Export": the active page's loaded list through the core's export
    void _Seite_Exportieren();

    int FVorgabe_AuftragNr = -1;
    int FVorgabe_AuftragPos = 0;
    QTreeWidget* fctv_LagerUebersichtStruktur;
    QStackedWidget* aopgr_LagerUebersicht;
    QLabel* lblTitel;
    TLagerUeb_LagerBew* LagerBew_Artikel;
    TLagerUeb_LagerBew* LagerBew_Material;
    TLagerUeb_LagerBestand* LagerBestand_Artikel;
    TLagerUeb_LagerBestand* LagerBestand_Material;
    TLagerUeb_LagerBestand_GB* LagerBestand_Artikel_GB;
    TLagerUeb_LagerBestand_GB* LagerBestand_Material_GB;
    QPushButton* btn_Drucken;
    QPushButton* btn_CSVExport;
    QPushButton* btn_Schliessen;
    TLagerListendruck* Druck = nullptr;
};
