#pragma once
// TFVorspann ("Textbausteine: Vorspann"): the list of the header texts with
// "Neu" and "Ändern" (the dialog TVorspanntextBearbeiten) and "Löschen".
// TVorspanntextBearbeiten ("Vorspanntext bearbeiten"): the modal dialog that
// edits one header text; Nummer 0 makes a new one, numbered by
// VORSPANN_NEXTNUMMER when it is saved.
#include "core/forms/quorform_mv.h"

class QPushButton;
class TDBRichEdit;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class MemoryDataSet;
class DataSource;
class Query;
class Transaction;
}

class TFVorspann : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFVorspann(QWidget* owner = nullptr);
    ~TFVorspann() override;

    Q_INVOKABLE void Aktualisieren();
    void Neu();
    void Aendern();
    void Loeschen();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grd_Vorspann;
    QPushButton* btn_Neu;
    QPushButton* btn_Aendern;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* IBTransaction;
    mv::db::Query* qry_Vorspann;
    mv::db::DataSource* ds_Vorspann;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void bearbeiten(int Nummer);
};

class TVorspanntextBearbeiten : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Nummer MEMBER Nummer)
public:
    explicit TVorspanntextBearbeiten(QWidget* owner = nullptr);
    ~TVorspanntextBearbeiten() override;

    // -1 at creation; 0 a new text, else the text's NUMMER
    int Nummer = -1;

    // true when the text was stored (the dialog closes with OK)
    bool Speichern();
    void Abbrechen();

    mv::comp::TInfoPanel* ip_Info;
    TDBRichEdit* re_Vorspanntext;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* IBTransaction;
    // the text as read; the editor works on its copy mem_Text, the save
    // writes through the data module
    mv::db::Query* qry_Text;
    mv::db::MemoryDataSet* mem_Text;
    mv::db::DataSource* ds_Text;

protected:
    void doShow() override;
};
