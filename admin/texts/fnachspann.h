#pragma once
// TFNachspann ("Textbausteine: Nachspann"): the footer texts, listed above
// and edited in place in the detail editor below. A change is posted when the
// user moves to another row, refreshes or closes; the window's transaction
// commits after two idle seconds and when it closes.
#include "core/forms/quorform_mv.h"

class QPushButton;
class TDBRichEdit;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class MemoryDataSet;
class DataSource;
class Query;
class Transaction;
}

class TFNachspann : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFNachspann(QWidget* owner = nullptr);
    ~TFNachspann() override;

    Q_INVOKABLE void Aktualisieren();
    void Neu();
    void Loeschen();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grd_Nachspann;
    TDBRichEdit* re_Nachspanntext;
    mv::comp::TInfoPanel* ip_Hinweis;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Speichern;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* IBTransaction;
    // the texts as read; the grid and the editor work on the copy
    // mem_Nachspann, whose rows are written through the data module when
    // they are posted or deleted
    mv::db::Query* qry_Nachspann;
    mv::db::MemoryDataSet* mem_Nachspann;
    mv::db::DataSource* ds_Nachspann;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void oeffnen();
    void hinweis();
    // the row posted or deleted, written (a refusal is shown and aborts)
    void schreiben(mv::db::DataSet& Zeile);
    void loeschen(mv::db::DataSet& Zeile);
};
