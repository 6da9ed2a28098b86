#pragma once
// TFAngebot_AuswahlAufPos ("Angebot: Auswahl Auftragsposition"): the modal
// picker of an order position of the customer and article that is not yet
// linked to a quotation. The caller sets KundenNr and ArtikelNr, shows it
// and, when Abgebrochen is false, reads AuftragNr and AufPos.
#include "core/forms/quorform_mv.h"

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

class TFAngebot_AuswahlAufPos : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(QString KundenNr MEMBER KundenNr)
    Q_PROPERTY(QString ArtikelNr MEMBER ArtikelNr)
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AufPos MEMBER AufPos)
public:
    explicit TFAngebot_AuswahlAufPos(QWidget* owner = nullptr);
    ~TFAngebot_AuswahlAufPos() override;

    QString KundenNr;
    QString ArtikelNr;
    bool Abgebrochen = true;
    int AuftragNr = -1;
    int AufPos = -1;

    void Uebernehmen();
    void Abbrechen();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TInfoPanel* ip_Liste;
    mv::comp::TwowDBGrid* grd_Auftraege;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Auftraege;
    mv::db::DataSource* ds_Auftraege;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
};
