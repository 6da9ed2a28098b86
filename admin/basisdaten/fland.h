#pragma once
// TFLand ("Länder"): the countries, changed in the dialog TFLand_IU and
// written by their code (a changed code adds a country), and on a page of
// their own the country types, edited in the grid.
#include "admin/basisdaten/stammregeln.h"
#include "core/forms/quorform_mv.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

// TFLand_IU ("Stammdaten Länder"): one country; "Speichern" (Ctrl+S) takes
// the input into Daten and closes with OK, "Abbrechen" (Escape) with
// Cancel. The pick lists come from the lookup cache.
class TFLand_IU : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFLand_IU(QWidget* owner = nullptr);
    // the fields from a country (an empty one for a new country)
    void Setzen(const TLand& Land);
    void Speichern();

    TLand Daten;
    QLineEdit* edKennzeichen;
    QLineEdit* edBezeichnung;
    QLineEdit* edIso;
    QLineEdit* edEdiVda;
    QComboBox* cbLandtyp;
    QComboBox* cbPraeferenz;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};

class TFLand : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFLand(QWidget* owner = nullptr);
    ~TFLand() override;

    // reads countries and country types again (a pending type edit posted)
    void _Laender_Laden();
    // "Hinzufügen" and "Bearbeiten" of the countries: the dialog, then the
    // country is written; without a dialog result nothing happens
    void Land_Hinzufuegen();
    void Land_Bearbeiten();
    void Land_Loeschen();
    // writes the country (update or insert by the code) and moves to it
    bool _Land_IUD(const TLand& Land);
    void Typ_Hinzufuegen();
    void Typ_Loeschen();

    mv::comp::TInfoPanel* ip_Kopf;
    QTabWidget* pcLand;
    mv::comp::TwowDBGrid* grdLaender;
    mv::comp::TwowDBGrid* grdLandtyp;
    QPushButton* btnLandSpeichern;
    QPushButton* btnLandLoeschen;
    QPushButton* btnLandHinzufuegen;
    QPushButton* btnLandBearbeiten;
    QPushButton* btnTypSpeichern;
    QPushButton* btnTypLoeschen;
    QPushButton* btnTypHinzufuegen;
    QPushButton* btnSchliessen;
    mv::db::Transaction* ta_Land;
    mv::db::Query* qry_Laender;
    mv::db::Query* qry_Landtyp;
    mv::db::DataSource* ds_Laender;
    mv::db::DataSource* ds_Landtyp;

protected:
    void FormCreate() override;
    void doDeactivate() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void landDialog(const TLand* Vorgabe);
};
