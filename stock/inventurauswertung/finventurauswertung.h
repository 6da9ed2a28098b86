#pragma once
// TFInventurAuswertung "Inventurauswertung Artikel / Material": a tree
// ("Artikel", "Material") and one parameterised page per part kind that
// values the stock at a key date — per part, location and batch its last
// movement (or last stocktaking booking) in the period, the stock after it
// and the stocktaking value by the chosen valuation kind.
#include <QVariantMap>
#include <QWidget>

#include "core/forms/quorform_mv.h"
#include "stock/inventurauswertung/inventurabfrage.h"
#include "stock/uebersicht/seitenhilfen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TLagerListendruck;
namespace mv::comp {
class TInfoPanel;
}

class TInventurAuswertungSeite : public QWidget {
    Q_OBJECT
public:
    TInventurAuswertungSeite(const QString& TeileArt, QWidget* eltern);
    // builds and opens the list; false (message shown) when refused
    bool _Inventurauswertung_Laden();
    // "Aktualisieren": the wait panel in front, the list from its timer
    void _Aktualisieren();
    // each time the frame shows the page: the list in front, the look-ups
    // read again (what is chosen stays chosen), the valuation kind of the
    // system parameter, both key dates today, the sort list as shipped;
    // the other filters keep their state
    void FQuorForm_MVShow();
    // the lookups of the filter: article kinds, types, groups, locations
    void _Auswahl_Fuellen();
    void _Summe_Berechnen();
    // a click on a title: "Nummer *" of the part opens the current row's
    // article or material, "Nummer *" of the last invoice that invoice
    void _Titel_Oeffnen(int Spalte);

    QString TeileArt;
    bool Geladen = false;
    QString DruckSql;       // the statement of the loaded list
    QVariantMap DruckWerte;  // and its values
    QRadioButton* rbn_Stichtag;
    QRadioButton* rbn_StichtagInvBuchungen;
    QDateEdit* cbInventurDatum;
    QDateEdit* cbInventurDatumAb;
    QCheckBox* chbx_Stichtag;
    // the key date, period and "Nur dieser Tag" of the stocktaking bookings
    QDateEdit* cbInventurDatum_NurInvBuchungen;
    QDateEdit* cbInventurDatum_NurInvBuchungenAb;
    QCheckBox* chbx_StichtagInvBuchungen;
    QCheckBox* chbx_MitLagerwert;
    QComboBox* cbLagerwert;
    QCheckBox* chbx_Keine0Bestaende;
    // articles only: kind, types, group
    QComboBox* dbc_ArtikelArt = nullptr;
    QListWidget* cblArtikeltyp = nullptr;
    QComboBox* tcFilterWarenGruppe = nullptr;
    // materials only: material code, group
    QLineEdit* edt_Werkstoff = nullptr;
    QComboBox* tcFilterMatGruppe = nullptr;
    // the location exactly (with the locations below it) or a range of names
    QTabWidget* PC_Lagerort;
    QComboBox* edLagerOrt;
    QComboBox* edVon_LagerOrt;
    QComboBox* edBis_LagerOrt;
    // the sort list: ticked items in their order, the direction
    QListWidget* lvw_Sortierung;
    QPushButton* btn_SortHoch;
    QPushButton* btn_SortRunter;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    // one filter's reset by its name ("Stichtag", "StichtagInvBuchungen",
    // "Lagerwert", "Keine0Bestaende", "Artikelart", "Artikeltyp",
    // "Warengruppe", "Werkstoff", "Materialgruppe", "Lagerort"), "" every
    // filter; the date modes, "Nur dieser Tag" and the sort list stay
    void _Filter_Zuruecksetzen(const QString& Filter);
    // the sort list as shipped; the ticked expressions in their order
    void _Sortierung_Fuellen();
    QStringList _Sortierung_SQL() const;
    // moves the current sort item up (-1) or down (+1)
    void _Sortierung_Verschieben(int Richtung);
    // the filter the controls set
    TInventurFilter Filter() const;
    QPushButton* btn_FilterZuruecksetzen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Summe;
    QLabel* lbl_SummeLagerwerte;
    QWidget* ip_SummeLagerwerte;
    // the list's title, with the number of rows after a run
    QLabel* lbl_Liste;
    QTableWidget* grdInvAuswert;
    // the wait panel in front of the list while it loads
    lageruebersicht::TListeLaden* Laden;
    // the list's tab and the tab "Informationen" on the valuation by the
    // last purchase order, opened by the link beside the valuation kind
    QTabWidget* aopgr_Seite;
    QWidget* aop_Informationen;
    QLabel* lbl_Informationen;
    // the page's menu: "Anzeige zurücksetzen (Standardeinstellungen)", SQL display
    lageruebersicht::TSystemMenue System;
};

class TFInventurAuswertung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventurAuswertung(QWidget* owner = nullptr);
    // 11 articles, 12 materials; other values change nothing
    void Seite_Aktivieren(int Knotenwert);
    // the page shown changed: the header's title names it, and a page's
    // show handler runs
    void _Seite_Gewechselt();
    // "Drucken": the active page's list as "Inventurliste" or
    // "InventurlisteMaterial" with the values the window shows
    void _Seite_Drucken();
    // "CSV-Export": the active page's list through the core's export
    void _Seite_Exportieren();

    QTreeWidget* fctv_InventurAuswertungStruktur;
    QStackedWidget* aopgr_InventurAuswertung;
    mv::comp::TInfoPanel* ip_Header;
    TInventurAuswertungSeite* Artikel;
    TInventurAuswertungSeite* Material;
    QPushButton* btn_Drucken;
    QPushButton* btn_CSVExport;
    TLagerListendruck* Druck = nullptr;

private:
    // the node chosen last in the tree: a click on the root chooses it again
    QTreeWidgetItem* m_letzterKnoten = nullptr;
};
