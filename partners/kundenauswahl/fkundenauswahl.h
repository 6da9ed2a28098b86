#pragma once
// TFKundenAuswahl ("Auswahl für Kunden / Interessenten"): a selection of
// customers and prospects, in contact mode one row per contact person,
// built from the filter pages "Suchname", "Kunde" and "Ansprechpartner".
// The user marks rows (Ctrl and Shift with the mouse) and prints them
// (address lists and labels; without marks the whole result), exports them
// to CSV, exports the rows with an e-mail address, or takes them into a
// contact pool. The statement and the print run's work table are
// kundenauswahl.h's; the window drives them.
#include <QHash>
#include <QList>
#include <QVariantMap>
#include <memory>

#include "core/forms/listenfenster.h"
#include "partners/kundenauswahl/kundenauswahl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QProgressBar;
class QTimer;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class MemoryDataSet;
class Query;
class Transaction;
}

class TFKundenAuswahl : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKundenAuswahl")
public:
    Q_INVOKABLE explicit TFKundenAuswahl(QWidget* owner = nullptr);
    ~TFKundenAuswahl() override;

    // the filter of the controls as the statement takes it
    TKundenAuswahlFilter Filterwerte() const;
    bool MitAnsprech() const;
    // "Aktualisieren": the waiting panel, then after the delay the search
    void _Suche_Starten();
    // the search of the current mode, at once
    void _Suchen();
    void _KundenSuchen();
    void _KundenAnsprechSuchen();
    void _Filter_Loeschen();
    void _Alles_Auswaehlen();
    void _Auswahl_Aufheben();
    void _Anzahl_Anzeigen();
    // the result of the current mode and its grid
    mv::db::Query* Ergebnis() const;
    mv::comp::TwowDBGrid* Ergebnisraster() const;
    // the marked rows of the current mode's result, in their order
    QList<QVariantMap> Markierte_Zeilen() const;
    void _Kunde_Oeffnen();
    void _Export();
    void _EMail_Export_Kunden();
    void _EMail_Export_Ansprechpartner();
    void _Kontaktpool();
    void Drucken();
    void _Druckliste_Leeren();

    // how long "Aktualisieren" waits before it searches (ms)
    int Suchverzoegerung = 1000;
    // the group typed into the group field: the group of exactly that name
    void _Warengruppe_Getippt();

    QTabWidget* pc_Filter;
    QLineEdit* tSuchname;
    QComboBox* lcFilterArt;
    QLineEdit *edFilterSuchname, *edFilterBez, *edFilterPlzVon, *edFilterPlzBis, *edFilterOrt;
    QComboBox* cbx_Land;
    QCheckBox* cb_not_Land;
    QComboBox *cbFilterKundeAuftragssperre, *cbFilterKundeLiefersperre, *cbFilterKundeWeihGeschenk,
        *cbFilterKundeWeihKarte;
    QLineEdit *dtp_Kunde_seit, *dtp_Kunde_bis, *dtp_Erfasst_von, *dtp_Erfasst_bis;
    QComboBox* dbc_Kundengruppen;
    QCheckBox* cb_GruppeAusser;
    QCheckBox* chbx_Umsatz;
    QComboBox* dbc_UmsatzRelation;
    QLineEdit *ed_UmsatzWert, *dtp_Umsatz_von, *dtp_Umsatz_bis;
    QComboBox* tcWarenGruppe;
    QCheckBox* cb_AlleWarengruppen;
    QCheckBox* cbAnsprech;
    QLineEdit *edFilterAspName, *edFilterAspFunktion;
    QComboBox *cbFilterAspWeihGeschenk, *cbFilterAspWeihKarte;
    QListWidget* lb_Sortierung;
    // the kit's buttons under the window's own names ("Drucken", "Schließen"
    // and lbl_Anzahl are the kit's own)
    QPushButton* const& btFilterStarten = btn_Aktualisieren;
    QPushButton* const& btn_Export = btn_Exportieren;
    QPushButton *btn_FilterLoeschen, *btn_AllesAuswaehlen, *btn_AuswahlAufheben, *btn_Anzahl, *btn_ExportKontaktpoolEMail;
    QMenu* pm_Export;
    QLabel* pnl_Warten;
    QProgressBar* pb_Warten;
    // the customer grid is the list's, the contact grid stands in its place
    mv::comp::TwowDBGrid* const& grdKunden = grd_Liste;
    mv::comp::TwowDBGrid* grdKundenAnsprech;
    mv::comp::TwowDBGrid* grd_KundenTemp;
    TRavePrintDialog* rpd_Auswahl;
    QTimer* tm_Suche;

    mv::db::Transaction* const& ta_Auswahl = ta_Liste;
    mv::db::Query* const& qryKunden = qry_Liste;
    mv::db::Query *qryKundenAsp, *qryDruckdaten;
    mv::db::DataSource* const& dsKunden = ds_Liste;
    mv::db::DataSource *dsKundenAsp, *dsKundenTemp;
    mv::db::MemoryDataSet *mt_Kunden, *mt_KundenAnsprech, *mt_Etiketten;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void modusGewechselt();
    // the title of a telephone column: the row's customer (or contact) is dialled
    void anrufen(mv::db::DataSet& Ergebnis, bool Ansprechpartner);
    void sortierungFuellen();
    void umsatzSteuern();
    void knoepfeSteuern();
    void nachschlagenFuellen();
    void _FillCombo_Kundengruppen();
    void suchen(bool MitAnsprech);
    void emailExport(bool MitAnsprech);
    // the rows a print reads: the marked rows from KUNDEN_TEMP, else the result
    mv::db::DataSet* druckVorbereiten(QList<QVariantMap>& Zeilen);
    // the article groups: group → its parent
    QHash<int, int> m_obergruppe;
    int m_druckId = 0;
    bool m_geoeffnet = false;
};
