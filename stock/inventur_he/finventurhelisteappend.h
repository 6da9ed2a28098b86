#pragma once
// TFInventur_HE_Liste_Append "Auftrag hinzufügen": asks the order number
// and position to add to a semi-finished count list.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;

class TFInventur_HE_Liste_Append : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventur_HE_Liste_Append(QWidget* owner = nullptr);
    ~TFInventur_HE_Liste_Append() override;

    // closes with OK when both fields are filled
    bool _Uebernehmen();

    QLineEdit* edt_Auftragsnummer;
    QLineEdit* edt_Auftragsposition;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
