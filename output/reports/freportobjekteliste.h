#pragma once
// TFReportObjekteListe ("Verfügbare Reporte"): the modal pick list of the
// report objects. "Übernehmen" hands the highlighted one back as its choice
// (_Auswahl_Geben): its number, as name title, " \ " and file, and the file;
// the abort button takes the choice back.
#include "core/forms/quorform.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
}

class TFReportObjekteListe : public TFQuorForm {
    Q_OBJECT
public:
    explicit TFReportObjekteListe(QWidget* owner = nullptr);
    ~TFReportObjekteListe() override;

    // rebuilds and opens the list from the file filter and the sort order
    void Liste_Aufbauen();
    void Uebernehmen();
    void Abbrechen();
    // the title of the row taken over
    QString GewaehlterTitel;

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* ed_Filter;
    QButtonGroup* rg_Sortierung;  // 0 Reportdatei, 1 Reporttitel, 2 Bereich
    QPushButton* btn_Aktualisieren;
    mv::comp::TwowDBGrid* grd_Liste;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Query* qry_Liste;
    mv::db::DataSource* ds_Liste;

protected:
    void FormCreate() override;
};
