#pragma once
// TFLeitstandFilterSpeichern ("Filter speichern"): the name under which the
// control station saves its settings and whether they are the standard
// ones. "Speichern" (only with a name) hands back the name (Name) and the
// tick (Standard); any other close hands back no name.
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFLeitstandFilterSpeichern : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLeitstandFilterSpeichern")
public:
    explicit TFLeitstandFilterSpeichern(QWidget* owner = nullptr);

    // the name to save under, empty unless "Speichern" closed the dialog
    QString Name() const { return m_name; }
    bool Standard() const { return m_standard; }

    QLineEdit* edFilterBez;
    QCheckBox* cbStandardfilter;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbruch;

private:
    QString m_name;
    bool m_standard = false;
};
