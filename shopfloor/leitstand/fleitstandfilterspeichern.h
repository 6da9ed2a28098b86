#pragma once
// TFLeitstandFilterSpeichern ("Filter speichern"): the name under which the
// control station saves its settings and whether they are the standard
// ones. "Speichern" (only with a name) hands the name back in the core's
// hand-over text and the tick in its hand-over flag; "Abbrechen" empties
// the text.
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFLeitstandFilterSpeichern : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLeitstandFilterSpeichern")
    Q_CLASSINFO("Uebergabe", "Uebergabe_Text_1 Uebergabe_Flag_1")
public:
    explicit TFLeitstandFilterSpeichern(QWidget* owner = nullptr);

    QLineEdit* edFilterBez;
    QCheckBox* cbStandardfilter;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbruch;
};
