#pragma once
// TFLieferschein_KundeAbfrSortPosNr ("Lieferscheinpositionen neu sortieren"):
// asks how the positions of a delivery note are to be renumbered. The
// chosen criterion (1 to 4) is the dialog's result; "Abbrechen", Escape or
// closing give 0. "Übernehmen" waits until a criterion is chosen.
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
}

class TFLieferschein_KundeAbfrSortPosNr : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferschein_KundeAbfrSortPosNr")
public:
    explicit TFLieferschein_KundeAbfrSortPosNr(QWidget* owner = nullptr);

    // the chosen criterion, 0 while none is chosen or after cancelling
    int Kriterium() const { return m_kriterium; }

    mv::comp::TInfoPanel* ip_Kopf;
    QButtonGroup* rgSortierung;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;

private:
    int m_kriterium = 0;
};
