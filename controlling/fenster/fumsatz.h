#pragma once
// TFUmsatz ("Auswertungen Umsätze"): the turnover statistics. A run empties
// the user's work rows, fills them by the chosen kind (turnover of printed
// invoices, turnover preview, liquidity preview, contribution margin 1)
// with the filters, groups them by the chosen cumulation and shows the
// groups as a chart (bars, stacked bars of the strongest customers, pie)
// and as a list, which prints, exports as CSV and hands its articles to the
// sales prices. Opened with "Artikel", "Kunde" or "Vertreter" in the
// hand-over fields it presets that filter and runs at once.
#include <QDate>

#include "controlling/daten/umsatzdaten.h"
#include "core/forms/quorform_mv.h"
#include "platform/db/memorydataset.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TDruckknopf;
class TKnopfzeile;
class TKreisdiagramm;
class TSaeulendiagramm;
class TWarengruppenCombo;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}

class TFUmsatz : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFUmsatz")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Formular_Schluessel_3")
public:
    Q_INVOKABLE explicit TFUmsatz(QWidget* owner = nullptr);
    ~TFUmsatz() override;

    // one run (F5, "Aktualisieren")
    void Aktualisieren();
    void Drucken();
    // the list as CSV; the file just written opens on request
    void CSV_Export();
    void CSV_Export_Adresse();
    // hands the listed articles to "Preise und Definitionen im Verkauf"
    void Artikelliste_Uebergeben();

    TUmsatzArt Art() const;
    TUmsatzKumulation Kumulation() const;
    bool WocheDetailKunde() const;
    TUmsatzSortierung Sortierung() const;
    TUmsatzFilter Filter() const;
    const QString& Filtertext() const { return m_filtertext; }
    double Gesamt() const { return m_gesamt; }
    // the list's rows as the reports and the export read them
    mv::db::MemoryDataSet& Liste() { return m_liste; }

    QDateEdit* VonDatum;
    QDateEdit* BisDatum;
    QComboBox* lcFilterKunde;
    QLineEdit* edUmsatzVon;
    QLineEdit* edUmsatzBis;
    QLineEdit* edArtikelNr;
    QLineEdit* edArtikelNrbis;
    TWarengruppenCombo* tcFilterWarenGruppe;
    QComboBox* lcVertreter;
    QDateEdit* dtp_Kunde_von;
    QDateEdit* dtp_Kunde_bis;
    QCheckBox* CBox_OhneNebenkosten;
    QComboBox* lcLieferbed;
    QButtonGroup* rg_Art;
    QRadioButton* rbArtUmsatzauswertung;
    QRadioButton* rbArtUmsatzvorschau;
    QRadioButton* rbArtLiquiditaetsvorschau;
    QRadioButton* rbArtRueckstand;
    QRadioButton* rbArtDB1;
    QRadioButton* rbArtDB2;
    QPlainTextEdit* memAuswertArtInfo;
    QCheckBox* cbVergleich;
    QButtonGroup* rg_Sortierung;
    QRadioButton* rbSortWert;
    QRadioButton* rbSortZeit;
    QRadioButton* rbSortKunde;
    QRadioButton* rbSortArtikel;
    QRadioButton* rbSortWarengruppe;
    QButtonGroup* rg_Kumulation;
    QRadioButton* rbKumMonatlich;
    QRadioButton* rbKumJaehrlich;
    QRadioButton* rbKumWoechentlich;
    QRadioButton* rbKumWoechentlich2;
    QRadioButton* rbKumKunde;
    QRadioButton* rbKumArtikel;
    QRadioButton* rbKumWarengruppe;
    QLabel* lbl_WDKHinweis;
    QLabel* lbl_Series;
    QLineEdit* edt_Series;
    QButtonGroup* RGForm;
    QButtonGroup* RGFarbe;
    QButtonGroup* RGWerte;
    QLineEdit* edBalkenproSeite;
    QLineEdit* edt_AnzahlKunden;
    QCheckBox* cbKunden_Anzahl;
    QLabel* lbl_Legende;
    QTabWidget* aopgr_Umsatz;
    QStackedWidget* pnl_Diagramm;
    TSaeulendiagramm* chr_Umsatz;
    TKreisdiagramm* Series12;
    QLabel* lbl_Seite;
    QPushButton* btn_FirstChartPage;
    QPushButton* btn_PrevChartPage;
    QPushButton* btn_NextChartPage;
    QPushButton* btn_LastChartPage;
    mv::comp::TwowDBGrid* wowgrd_Umsatz;
    QPushButton* btn_ExportExcel;
    QPushButton* btn_ExportExcelAdresse;
    QWidget* pnl_Preispositionen;
    QLabel* lbl_Umsatz_AnteilPreisPos_Wert;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schiesen;
    QPushButton* btn_Aktualisieren;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void artOptionen();
    void kumulationOptionen();
    void kumulationAnzeigen();
    void listeAufbauen(const QList<QPair<QString, QString>>& Spalten, const QList<QVariantList>& Zeilen);
    // the address rows of the run per customer as the address report reads them
    void adressListeAufbauen();
    void diagrammZeigen();
    void seiteZeigen(int Seite);
    void artikelWaehlen(QLineEdit* Feld);

    TUmsatzDaten* m_daten;
    TKnopfzeile* m_aktionen;
    TKnopfzeile* m_listenknoepfe;
    TDruckknopf* m_druck;
    mv::db::MemoryDataSet m_liste;
    mv::db::DataSource* m_quelle;
    QList<QVariantMap> m_adressen;
    // the rows of the list with the customers' addresses, for its report
    mv::db::MemoryDataSet m_adressListe;
    QDate m_vonVJ, m_bisVJ;
    QString m_filtertext;
    double m_gesamt = 0;
    double m_preispositionen = 0;
    // the points of the chart (label, value) before they are drawn as bars
    // or as a pie
    QList<TUmsatzPunkt> m_punkte;
    TUmsatzKumulation m_gelaufen = TUmsatzKumulation::Monatlich;
};
