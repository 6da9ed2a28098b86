#pragma once
// TFVkArtikelPreise: the modal choice of the sales prices (PREISE of the
// pre-calculation article) a quotation takes. Valid prices not yet charged
// are chosen beforehand; "Übernehmen" leaves the NUMMER values of the chosen
// rows, in choosing order and joined with ", ", in Auswahl_Nummer;
// "Abbrechen" leaves it as the caller cleared it.
#include <QString>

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

class TFVkArtikelPreise : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVkArtikelPreise")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFVkArtikelPreise(QWidget* owner = nullptr);
    ~TFVkArtikelPreise() override;

    // the article whose prices are offered; set by the caller before showing
    QString ArtikelNr;

    // opens the prices of ArtikelNr and chooses the valid, uncharged ones
    void _Preise_Anzeigen();
    void Uebernehmen();
    void Abbrechen();

    mv::comp::TInfoPanel* ip_Header;
    mv::comp::TwowDBGrid* grid_Preise;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbruch;
    mv::db::Transaction* ta_Preise;
    mv::db::Query* qry_Preise;
    mv::db::DataSource* ds_Preise;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
};
