#pragma once
// TFSammelKostenSt ("Sammelkostenstellen"): the collective cost centres in
// a list with a detail panel (number and description). Saving a changed
// number moves its cost centres along, deleting one makes them "Nicht
// zugeordnet"; the rules are TSammelKostenStDienst's. The list runs in the
// window's own transaction, the changes in a second one.
#include <memory>

#include "core/forms/quorform_mv.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TSammelKostenStDienst;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFSammelKostenSt : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSammelKostenSt")
public:
    explicit TFSammelKostenSt(QWidget* owner = nullptr);
    ~TFSammelKostenSt() override;

    // saves first when asked; reloads the list and returns to the row
    void _Sammelkostenstellen_Ermitteln(bool Speichern);
    // saves a pending edit of the detail panel; false when it was refused
    bool _Speichern();
    void Hinzufuegen();
    void Loeschen();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grd_Sammelkostenstellen;
    QGroupBox* grp_Detail;
    QLineEdit* edt_Nummer;
    QLineEdit* edt_Bezeichnung;
    QPushButton* btn_Speichern;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* ta_Liste;
    mv::db::Transaction* ta_Aendern;
    mv::db::Query* qry_Sammelkostenstellen;
    mv::db::DataSource* ds_Sammelkostenstellen;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void zeileZeigen();
    bool bearbeitet() const;
    std::unique_ptr<TSammelKostenStDienst> m_dienst;
    // the row shown in the detail panel (its key, 0: none) and its values
    int m_nummer = 0;
    QString m_sammelNummer;
    QString m_bezeichnung;
    bool m_neu = false;
    bool m_geoeffnet = false;
};
