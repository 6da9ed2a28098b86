#pragma once
// TFKostlist ("Übersicht und Auswahl von Kostenstellen"): the cost-centre
// list and the program-wide cost-centre picker. Filters by number,
// description, operation, active and group (with its subgroups); the pick
// goes to Auswahl_Nummer (KOSTENSTNR) and Auswahl_Name (the operation
// name ARBGANG). Several rows can be ticked in the pick box: callers that
// add one operation per cost centre read them with Markierte_Kostenstellen
// after the list closed with OK.
#include "core/forms/quorform_mv.h"
#include "partners/kostenstellen/kostenstellendienst.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKostlist : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    Q_INVOKABLE explicit TFKostlist(QWidget* owner = nullptr);
    ~TFKostlist() override;

    void _SQLStarten();
    void Zuruecksetzen();
    void Uebernehmen();
    void Abbrechen();
    // the ticked rows in list order, each a map of KOSTENSTNR (integer),
    // ARBGANG and ARBGANGTEXT; after "Übernehmen" the rows ticked then,
    // after "Abbrechen" none
    Q_INVOKABLE QVariantList Markierte_Kostenstellen() const;
    // the filters as they stand
    kostenstellen::ListenFilter filter() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* ed_Kostenstelle;
    QLineEdit* ed_Bezeichnung;
    QLineEdit* ed_Arbeitsgang;
    QCheckBox* cb_NurAktive;
    QTreeWidget* tv_Gruppen;
    QPushButton* btn_AuswahlAufheben;
    QButtonGroup* rg_Sortierung;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Zuruecksetzen;
    mv::comp::TwowDBGrid* grd_Kostenstellen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Kostenstellen;
    mv::db::DataSource* ds_Kostenstellen;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void gruppenLaden();
    QVariantList markierte() const;
    bool m_gruppenGeladen = false;
    bool m_geschlossen = false;
    QVariantList m_uebernommen;
};
