#pragma once
// TFVkArtikelPreise: the modal choice of the sales prices (PREISE of the
// pre-calculation article) a quotation takes, a picker list. Valid prices not
// yet charged are chosen beforehand; "Übernehmen" hands back the NUMMER values of
// the chosen rows, in choosing order and joined with ", ", as its choice
// (_Auswahl_Modal, core/launcher/formuebergabe.h); "Abbrechen" hands back none.
#include <QString>

#include "core/forms/listenfenster.h"

class TFVkArtikelPreise : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVkArtikelPreise")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFVkArtikelPreise(QWidget* owner = nullptr);
    ~TFVkArtikelPreise() override;

    // the article whose prices are offered; set by the caller before showing
    QString ArtikelNr;

    // reads the prices of ArtikelNr and chooses the valid, uncharged ones
    void _Preise_Anzeigen();

    // the kit's parts under the names of this window
    mv::comp::TInfoPanel* const& ip_Header = ip_Kopf;
    mv::comp::TwowDBGrid* const& grid_Preise = grd_Liste;
    QPushButton* const& btn_Abbruch = btn_Abbrechen;
    mv::db::Transaction* const& ta_Preise = ta_Liste;
    mv::db::Query* const& qry_Preise = qry_Liste;
    mv::db::DataSource* const& ds_Preise = ds_Liste;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void Auswahl_Uebergeben() override;
    void doClose(mv::vcl::CloseAction& action) override;
};
