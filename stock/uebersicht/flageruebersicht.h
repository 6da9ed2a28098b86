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
class QTreeWidget;
class TLagerListendruck;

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
    // builds and opens the list; false (message shown) when a filter is refused
    bool _Lagerbewegungen_Laden();
    void _Summen_Berechnen();

    QString TeileArt;
    bool Geladen = false;
    QLineEdit* edLbTeileNr;
    QCheckBox* chbx_TeileNrLike;
    QLineEdit* edt_Bez;
    QDateEdit* VonDatum;
    QDateEdit* BisDatum;
    QComboBox* lcBuchungsgrund;
    QComboBox* cbMenge;
    QLineEdit* edAuftragNr;
    QLineEdit* edAuftragPos;
    QLineEdit* dbc_ChargenNr;
    TSortListe* Sortierung;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Summen;
    QLabel* lbl_SummeLagerzugaenge;
    QLabel* lbl_SummeLagerabgaenge;
    QLabel* ip_LagerBew;
    QTableWidget* grdLagerbewegung;
};

// the stock-level page of articles ("A") or materials ("M")
class TLagerUeb_LagerBestand : public QWidget {
    Q_OBJECT
public:
    TLagerUeb_LagerBestand(const QString& TeileArt, QWidget* eltern);
    bool _Filter_Gesetzt() const;
    // "Aktualisieren": the filter message when no filter is set
    bool _Lagerbestand_Laden(bool OhneFilterpruefung = false);
    void _Summen_Berechnen();
    void _Bestand_Berichtigen();
    // the count-list export; the list number or 0
    int _Export_Inventurliste();

    QString TeileArt;
    bool Geladen = false;
    QLineEdit* edTeileNr;
    QLineEdit* edt_Bez;
    QLineEdit* edChargenNr;
    QComboBox* cbBestand;
    QComboBox* cbMindestbestand;
    QLineEdit* edKundennummer;
    QComboBox* cbLagerwert;
    QCheckBox* chbx_MitLagerwert;
    TSortListe* Sortierung;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Summen;
    QLabel* lbl_SummeLagerwerte;
    QLabel* lbl_SummeGewicht;
    QTableWidget* grdLagerBestand;
    QRadioButton* AdvOfficeRBtn_Export_Neu;
    QRadioButton* AdvOfficeRBtn_Export_Vorhanden;
    QLineEdit* AdvEdit_Titel;
    QLineEdit* AdvEdit_Zaehlliste_Nr;
    QPushButton* btn_Export_Inventurliste;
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
