#pragma once
// TFRaveDokument_Historie ("Druck-Historie"): every output the print dialog
// logged in DOKUMENTE_RAVE for one form number and record key (printer,
// fax, e-mail, file), newest first. Opened modally by
// _dataGlobal->_Druck_Historie_Anzeigen.
#include "core/forms/quorform_mv.h"

class QPushButton;
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFRaveDokument_Historie : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFRaveDokument_Historie(QWidget* owner = nullptr);

    int FormularNr = -1;
    QString SatzID;

    mv::comp::TInfoPanel* ipKopf;
    mv::comp::TwowDBGrid* grdHistorie;
    mv::comp::TInfoPanel* ipFuss;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* ta_Historie;
    mv::db::Query* qryHistorie;
    mv::db::DataSource* dsHistorie;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;
};
