#pragma once
// TFKunden: customers and prospects. On the left the filter panel (items of
// a data inspector, saved filters of USERFILTER, the list of the customers
// found); on the right the head data of the current customer, the tabs
// "Weiteres" and the customer's dependent data. Tabs of areas that are not
// built here are created by class name through the form register and say
// "noch nicht verfügbar" until their class exists. The rules live in
// kundenfilter.h and kundenstamm.h; the window only drives them.
#include <memory>

#include "core/forms/quorform_mv.h"
#include "partners/kunden/kundenfilter.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TRavePrintDialog;
class TwwDataInspector;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKunden : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKunden")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFKunden(QWidget* owner = nullptr);
    ~TFKunden() override;

    // --- filter panel ---------------------------------------------------------------
    TKundenFilter Filterwerte() const;
    void Filter_Setzen(const TKundenFilter& Filter);
    // builds the statement from the items and opens the list
    void _Einstellen();
    // "Filter aufheben"
    void _Filter_Zuruecksetzen();
    // saves the items: new (with a name) or into the chosen saved filter
    bool _Filter_Speichern(bool Neu, const QString& Name = QString(), const QString& Beschreibung = QString(),
                           bool Oeffentlich = false);
    void _Filter_Laden(int Index);
    void _Filter_Loeschen();
    void _Filterliste_Laden();

    // --- commands ---------------------------------------------------------------------
    // "Aktualisieren" / Enter in the number field
    void Aktualisieren();
    void Neu();
    void Loeschen();
    void Kopieren();
    void Drucken();
    void Auswahl();
    // the current customer's number (empty when the list is empty)
    QString Aktuelle_Nummer() const;
    // saves the head record being edited
    bool Speichern();

    mv::comp::TInfoPanel* ip_Kopf;
    TwwDataInspector* insp_Filter;
    QComboBox* cb_Filter;
    QPushButton* btn_Suchen;
    QPushButton* btn_FilterMenue;
    QMenu* pm_Filter;
    mv::comp::TwowDBGrid* grd_Kunden;
    QLineEdit* edt_Nummer;
    QPushButton *btn_ListeF8, *btn_Aktualisieren, *btn_Neu, *btn_Kopieren, *btn_Loeschen, *btn_Drucken, *btn_Auswahl,
        *btn_Ende, *btn_EMail, *btn_Internet;
    QTabWidget* pc_Weiteres;
    QTabWidget* pc_Daten;
    mv::comp::TwowDBGrid* grd_Ansprech;
    mv::comp::TwowDBGrid* grd_Rabatte;
    mv::comp::TwowDBGrid* grd_Zusatzpreise;
    mv::comp::TwowDBGrid* grd_Lieferadressen;
    mv::comp::TwowDBGrid* grd_Rechnungsadressen;
    TRavePrintDialog* rpd_Kunde;

    mv::db::Transaction* ta_Haupt;
    mv::db::Transaction* ta_Daten;
    mv::db::Transaction* ta_Filter;
    mv::db::Query *qryKunden, *qryAnsprech, *qryRabatte, *qryZusatzpreise, *qryLieferadressen, *qryRechnungsadressen;
    mv::db::DataSource *dsKunden, *dsAnsprech, *dsRabatte, *dsZusatzpreise, *dsLieferadressen, *dsRechnungsadressen;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void kundeGewechselt();
    void datenLaden();
    void seiteEinbetten(int Index);
    bool positionieren(const QString& Nr);
    QList<TGespeicherterFilter> m_filter;
    std::unique_ptr<TKundenFilterSpeicher> m_speicher;
    QString m_letzteNummer;
    bool m_geoeffnet = false;
};
