#pragma once
// TFOffRech ("Rechnungsübersicht"): the invoice overview. The page
// "Rechnungen" lists invoices by its filters (out of the box: the printed,
// unpaid, not cancelled invoices of kind "Rechnung"), the page "Summe
// (nicht erledigt)" sums the unpaid invoices per customer; both print
// through their report. The work is TRechnungsuebersicht's.
//
// The page "Rechnungen" is the list window's own filter area and list (the
// rows are the service's result); the sums page holds a grid of its own.
// Once searched, the invoice list follows the invoices other windows save.
#include <QList>
#include <QStringList>
#include <memory>

#include "core/forms/listenfenster.h"
#include "invoicing/rechuebersicht/rechnungsuebersicht.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TRavePrintDialog;
namespace mv::db {
class DataSource;
class MemoryDataSet;
}

class TFOffRech : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFOffRech")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFOffRech(QWidget* owner = nullptr);
    ~TFOffRech() override;

    // "Aktualisieren" of the page "Rechnungen": the number of rows, -1 on error
    Q_INVOKABLE int _SucheStarten();
    // the welcome page's refresh: the search of the page "Rechnungen"
    Q_INVOKABLE void Aktualisieren();
    // "Aktualisieren" of the page "Summe (nicht erledigt)"
    Q_INVOKABLE int _SummenErmitteln();
    // resets filters by code (0 everything of the invoice page … 12)
    Q_INVOKABLE void _Filter_Loeschen(int Code);
    // "Drucken" of the page shown
    Q_INVOKABLE void Drucken();
    // "CSV-Export" of the page shown
    Q_INVOKABLE void CSV_Export();
    // a period of the time-range menu (code of the period routine; 0 resets)
    // into a date pair: 0 invoice date, 1 due date, 2 the sums page's due date
    void Zeitraum_Setzen(int Paar, int Code);

    TOffRechFilter Filter() const;
    // filters the type-ahead list by the combo's text (the timer's work)
    void ListeFilternClick();
    // the customer number the combo names (empty when none)
    QString Kundennummer() const;
    const QList<TOffRechZeile>& Zeilen() const { return m_zeilen; }
    const QStringList& Filtertext() const { return m_beschreibung; }

    QTabWidget* pc_Seiten;
    QLineEdit* tRechNr;
    QLineEdit* tRechVon;
    QLineEdit* tRechBis;
    QCheckBox* chk_Rechdatum;
    QDateEdit* tVonRechdatum;
    QDateEdit* tBisRechdatum;
    QCheckBox* chk_Termin;
    QDateEdit* tVonTermin;
    QDateEdit* tBisTermin;
    QComboBox* LCBKundenfilter;
    QLabel* lbl_Kunde;
    QTimer* tmr_Kundenfilter;
    QLineEdit* edt_ArtikelNr;
    QLineEdit* edt_BestellNr;
    QCheckBox* chbx_TypRechnung;
    QCheckBox* chbx_TypKorrektur;
    QCheckBox* chbx_TypProforma;
    QCheckBox* chbx_GedrucktJa;
    QCheckBox* chbx_GedrucktNein;
    QCheckBox* chbx_BezahltJa;
    QCheckBox* chbx_BezahltNein;
    QCheckBox* chbx_ExportiertJa;
    QCheckBox* chbx_ExportiertNein;
    QCheckBox* chbx_InVerzugJa;
    QCheckBox* chbx_InVerzugNein;
    QCheckBox* chbx_StorniertJa;
    QCheckBox* chbx_StorniertNein;
    QComboBox* dbc_Sortierung;
    QComboBox* dbc_SortierRichtung;
    QPushButton* btn_FilterAlleLoeschen;
    // the list (the kit's grid under its name here); "Aktualisieren",
    // "Drucken", "Schließen" and the label of the number of rows are the kit's
    mv::comp::TwowDBGrid* grd_Rechnungen;
    QLabel* lbl_Gesamt;
    QLabel* lbl_Netto;
    QLabel* lbl_MwSt;
    QLabel* lbl_Offen;
    QLineEdit* tKdNr;
    QPushButton* btn_KdNrListe;
    QCheckBox* chk_SummenDatum;
    QDateEdit* tVonDatum;
    QDateEdit* tBisDatum;
    QPushButton* btn_SummenAktualisieren;
    QPushButton* btn_SummenFilterLoeschen;
    QPushButton* btn_SummenDrucken;
    mv::comp::TwowDBGrid* grd_Summen;
    mv::db::DataSource* ds_Summen;
    QLabel* lbl_SummenWerte;
    QPushButton* btn_ZeitraumRechdatum;
    QPushButton* btn_ZeitraumTermin;
    QPushButton* btn_ZeitraumSummen;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void Geladen() override;
    // a double click: the invoice
    void Satz_Aendern(const QString& Schluessel) override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
    void kundenLabel();
    void kundenKopieren();

    TRechnungsuebersicht m_dienst;
    QList<TOffRechZeile> m_zeilen;
    QList<TKundenSumme> m_summen;
    // the rows the sums grid shows
    std::unique_ptr<mv::db::MemoryDataSet> m_summenAnzeige;
    // the list asks the service only once the user asked for it
    bool m_bereit = false;
    // an invoice saved elsewhere reloads the list once the user searched
    bool m_gesucht = false;
    int m_ergebnis = -1;
    QList<TKundenEintrag> m_kunden;
    QList<TKundenEintrag> m_kundenGefiltert;
    bool m_kundenGeladen = false;
    // the local copy of the lookup cache's customer list; copied again only
    // when the cache's version changed
    mv::db::MemoryDataSet* MemTbl_Kunden = nullptr;
    int m_kundenVersion = -1;
    QStringList m_beschreibung;
    std::unique_ptr<mv::db::MemoryDataSet> m_druck;
};
