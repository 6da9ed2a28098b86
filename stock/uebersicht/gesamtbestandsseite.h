#pragma once
// The total-stock page of the stock overview for articles ("A") or materials
// ("M"): every part of the master data with its stock over all locations,
// filters, stock values and their sums, and a collapsible detail of the
// chosen part's stock per location and batch.
#include <QWidget>

#include "stock/uebersicht/flageruebersicht.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QTableWidget;
namespace lageruebersicht {
class TListeLaden;
}

class TLagerUeb_LagerBestand_GB : public QWidget {
    Q_OBJECT
public:
    TLagerUeb_LagerBestand_GB(const QString& TeileArt, QWidget* eltern);
    bool _Filter_Gesetzt() const;
    // "Aktualisieren": articles ask for a filter first (materials do not);
    // false when nothing was loaded (message shown)
    bool _Lagerbestand_Laden(bool OhneFilterpruefung = false);
    // "Aktualisieren": the filter check, then the list through the wait panel
    void _Aktualisieren();
    // opens or closes the detail panel and loads the current row's detail
    void _Detailbereich_Schalten(bool Offen);
    // reloads the detail for the part (open) or empties it (closed)
    void _Get_BestandDetail(const QString& TeileNr);
    void _Summen_Berechnen();
    // "Alle Filtereinstellungen zurücksetzen" (materials keep their format choice)
    void _Filter_Zuruecksetzen();
    QString _Aktuelle_TeileNr() const;
    // the group drop-down from the article or material groups, each indented
    // below its parent; the chosen group is kept when it still exists
    void _Gruppen_Fuellen();
    // the chosen group and every group below it; empty without a group
    QList<int> _Gewaehlte_Gruppen() const;
    // "F8": the article or material list (modal); its choice goes into the number filter
    void _Liste_F8();
    // the title of the number column: the current row's part in its form, or
    // the message that it no longer exists
    void _Teil_Oeffnen();

    QString TeileArt;
    bool Geladen = false;
    bool DetailOffen = false;
    QLineEdit* edTeileNr;
    QLineEdit* edt_Bez;
    QPushButton* btn_F8;
    QComboBox* tcFilterGruppe;
    QComboBox* cbBestand;
    QComboBox* cbMindestbestand;
    QComboBox* cbLagerwert;
    QCheckBox* chbx_MitLagerwert;
    QCheckBox* chbx_Konsignationslager = nullptr;  // materials
    QComboBox* wDBCBFormat = nullptr;              // materials
    TSortListe* Sortierung;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_FilterZuruecksetzen;
    QLabel* ip_Liste;
    QTableWidget* grdLager;
    QWidget* ip_SummeLagerwerte;
    QPushButton* btn_Summen;
    QLabel* lbl_SummeLagerwerte;
    QLabel* lbl_SummeGewicht;
    QGroupBox* ip_BestandLagerot;
    QPushButton* btn_OpenCloseBestandDetail;
    QTableWidget* grdDetail;
    lageruebersicht::TListeLaden* Laden;
    QMenu* ppm_System;
    QAction* mi_AnzeigeZuruecksetzen;
    QAction* mi_SqlAnzeige;  // checked: each list statement is shown before it runs

private:
    // false (message shown) when the article page has no filter set
    bool _Filter_Pruefen() const;
};
