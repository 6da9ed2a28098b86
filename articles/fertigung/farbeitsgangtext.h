#pragma once
// TFArbeitsgangText ("Arbeitsgang"): edits the rich text of one operation
// (ARBGANG of a work-plan dataset). "Übernehmen" posts the row (the caller
// commits), "Abbrechen" cancels the edit; read-only while the dataset may
// not be edited.
#include "platform/vcl/form.h"

class QPushButton;
class TDBRichEdit;
namespace mv::db {
class DataSet;
class DataSource;
}

class TFArbeitsgangText : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArbeitsgangText")
public:
    explicit TFArbeitsgangText(QWidget* owner = nullptr);

    // the operation's row: the current row of this dataset
    void _Set_Arbeitsgang(mv::db::DataSet* Arbeitsplan, const QString& Titel);
    // true when the text was taken over (the row posted)
    bool Uebernommen() const { return m_uebernommen; }

    void Uebernehmen();
    void Abbrechen();

    TDBRichEdit* re_Arbeitsgang;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::DataSource* ds_Arbeitsgang;

private:
    bool m_uebernommen = false;
};

// Opens the editor modally for the current operation of the dataset; true
// when the text was taken over.
bool _Arbeitsgang_Text_Bearbeiten(QWidget* Owner, mv::db::DataSet* Arbeitsplan);
