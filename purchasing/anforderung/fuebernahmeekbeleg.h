#pragma once
// TFAnforderung_Uebernahme_EKBeleg ("Einkauf: Anforderung verarbeiten"):
// asked by the demand list when the purchase document it was opened from
// has another supplier than the part's master supplier. "Übernehmen" takes
// the requisitions into a new document (for the part's supplier) or into
// the current one, "Abbrechen" takes nothing over.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QRadioButton;

class TFAnforderung_Uebernahme_EKBeleg : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFAnforderung_Uebernahme_EKBeleg(QWidget* owner = nullptr);

    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    // the answer: cancelled (also when the dialog was closed), else into a
    // new document or the current one
    bool Abgebrochen = true;
    bool Neuer_Beleg = true;

    QRadioButton* rbn_NeuerBeleg;
    QRadioButton* rbn_BestehenderBeleg;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};
