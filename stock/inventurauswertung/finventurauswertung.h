#pragma once
// TFInventurAuswertung "Inventurauswertung Artikel / Material": a tree
// ("Artikel", "Material") and one parameterised page per part kind that
// values the stock at a key date — per part, location and batch its last
// movement (or last stocktaking booking) in the period, the stock after it
// and the stocktaking value by the chosen valuation kind.
#include <QVariantMap>
#include <QWidget>

#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class TLagerListendruck;

class TInventurAuswertungSeite : public QWidget {
    Q_OBJECT
public:
    TInventurAuswertungSeite(const QString& TeileArt, QWidget* eltern);
    // builds and opens the list; false (message shown) when refused
    bool _Inventurauswertung_Laden();
    void _Summe_Berechnen();

    QString TeileArt;
    bool Geladen = false;
    QString DruckSql;       // the statement of the loaded list
    QVariantMap DruckWerte;  // and its values
    QRadioButton* rbn_Stichtag;
    QRadioButton* rbn_StichtagInvBuchungen;
    QDateEdit* cbInventurDatum;
    QDateEdit* cbInventurDatumAb;
    QCheckBox* chbx_Stichtag;
    QCheckBox* chbx_MitLagerwert;
    QComboBox* cbLagerwert;
    QCheckBox* chbx_Keine0Bestaende;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Summe;
    QLabel* lbl_SummeLagerwerte;
    QTableWidget* grdInvAuswert;
};

class TFInventurAuswertung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventurAuswertung(QWidget* owner = nullptr);
    // 11 articles, 12 materials; other values change nothing
    void Seite_Aktivieren(int Knotenwert);
    // "Drucken": the active page's list as "Inventurliste" or
    // "InventurlisteMaterial" with the values the window shows
    void _Seite_Drucken();

    QTreeWidget* fctv_InventurAuswertungStruktur;
    QStackedWidget* aopgr_InventurAuswertung;
    QLabel* ip_Header;
    TInventurAuswertungSeite* Artikel;
    TInventurAuswertungSeite* Material;
    QPushButton* btn_Drucken;
    TLagerListendruck* Druck = nullptr;
};
