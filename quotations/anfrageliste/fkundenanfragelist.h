#pragma once
// TFKundenAnfrageList ("Liste der Kundenanfragen"): the modal picker of
// enquiry heads that the enquiry form opens with "Liste F8". Filters on
// customer, project and the customer's enquiry reference (case-sensitive,
// with the automatic wildcard setting) and on the responsible user; newest
// first. The picked number comes back in Auswahl_Nummer; "Schließen"
// clears it. Filter values are bound.
#include "core/forms/quorform_mv.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKundenAnfrageList : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFKundenAnfrageList(QWidget* owner = nullptr);
    ~TFKundenAnfrageList() override;

    Q_INVOKABLE void _Einstellen();
    void Uebernehmen();
    void Schliessen();
    void Filter_Loeschen();

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* tKundenNr;
    QPushButton* btn_KundenListe;
    QLineEdit* tProjektNr;
    QLineEdit* tKundeAnfrageNr;
    QComboBox* cbZustaendig;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_FilterLoeschen;
    mv::comp::TwowDBGrid* dbGridKundAfragen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* ta_Lokal;
    mv::db::Query* qryKundAnfragen;
    mv::db::DataSource* dsKundAnfragen;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void knoepfeSetzen();
};
