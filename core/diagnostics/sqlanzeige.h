#pragma once
// The SQL display: while a form's SQL display switch is on (system-menu
// command 1125), a business routine shows each statement before it runs it
// and lets the user continue or abort:
//
//   if (!_SQL_Anzeigen(zQuorSQLAnzeige(), qry->sql()))
//       return;   // the user aborted
#include <QString>

#include "core/forms/quorform_mv.h"

class QPlainTextEdit;
class QPushButton;
namespace mv::comp { class TInfoPanel; }

class TFSQL_Text_Viewer : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSQL_Text_Viewer(QWidget* owner = nullptr);

    mv::comp::TInfoPanel* ipKopf;
    QPlainTextEdit* mo_SQL;
    QPushButton* btn_Fortsetzen;
    QPushButton* btn_Abbrechen;

protected:
    void FormCreate() override;
};

// switch off: true at once; on: the statement in the viewer (modal), true
// when the user chose "SQL fortsetzen"
bool _SQL_Anzeigen(bool schalter, const QString& sql);
