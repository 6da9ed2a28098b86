#pragma once
// TfKostenstEdit ("Kostenstelle"): asks for the number of a new cost
// centre. The field takes digits only; "OK" is enabled while it is not
// empty, "Abbrechen" cancels.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}

class TfKostenstEdit : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfKostenstEdit")
public:
    Q_INVOKABLE explicit TfKostenstEdit(QWidget* owner = nullptr);
    ~TfKostenstEdit() override;

    // the typed number, -1 while the field is empty
    int Nummer() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edt_Kostenstellennummer;
    QPushButton* btn_OK;
    QPushButton* btn_Abbrechen;
};

// Shows the dialog modally, pre-filled with Nummer when it is above 0;
// true and the number on "OK".
bool _Kostenstellennummer_Abfragen(int& Nummer, QWidget* Owner = nullptr);
