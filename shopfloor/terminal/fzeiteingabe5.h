#pragma once
// TFZeiteingabe5 ("Zeit- und Mengeneingabe") of the Ostrimo terminal:
// finished quantity, set-up and production minutes, work centre and remark;
// the terminal fills them in and says which field takes the focus. Only for
// orders ("A"): a nesting job is refused when the dialog opens. Hands back
// what TfZeiteingabe does.
#include "shopfloor/terminal/zeitdialog.h"

class TFZeiteingabe5 : public TZeitdialog {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeiteingabe5")
public:
    explicit TFZeiteingabe5(QWidget* owner = nullptr);

    // the order kind letter of the terminal's order ID
    QString Auftragsart = QStringLiteral("A");
    // the field with the focus: 1 quantity, 2 set-up minutes, 3 production
    // minutes, 4 work centre, any other the quantity
    int Fokus = 1;

    QLineEdit* edFertigZeit;
    QLineEdit* edRuestzeit;
    QLineEdit* edKostenstelle;
    QLineEdit* edBemerkung;
    QLineEdit* edMenge;

protected:
    void doShow() override;
    bool verbuchen() override;
};
