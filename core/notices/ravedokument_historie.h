#pragma once
// TFRaveDokument_Historie ("Druck-Historie"): every output the print dialog
// logged in DOKUMENTE_RAVE for one form number and record key (printer,
// fax, e-mail, file), newest first. Opened modally by
// _dataGlobal->_Druck_Historie_Anzeigen; a list window of the kit without
// record actions.
#include "core/forms/listenfenster.h"

class TFRaveDokument_Historie : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFRaveDokument_Historie(QWidget* owner = nullptr);

    int FormularNr = -1;
    QString SatzID;

    mv::comp::TInfoPanel* const& ipKopf = ip_Kopf;
    mv::comp::TwowDBGrid* const& grdHistorie = grd_Liste;
    mv::comp::TInfoPanel* const& ipFuss = ip_Fuss;
    mv::db::Transaction* const& ta_Historie = ta_Liste;
    mv::db::Query* const& qryHistorie = qry_Liste;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void doShow() override;
};
