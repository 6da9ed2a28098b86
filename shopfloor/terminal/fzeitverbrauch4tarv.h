#pragma once
// TfZeitVerbrauch4Tarv ("Zeitverbrauch und Menge buchen"): the overhead
// minutes and a remark for a booking of the Tarv terminal. "verbuchen"
// (Return) takes them, "Abbrechen" (Esc) leaves without.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;

class TfZeitVerbrauch4Tarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeitVerbrauch4Tarv")
public:
    explicit TfZeitVerbrauch4Tarv(QWidget* owner = nullptr);

    // what was taken: the minutes as typed and the remark; false when cancelled
    bool Gebucht = false;
    QString Minuten;
    QString Bemerkung;

    QLineEdit* edIstZeit;
    QLineEdit* edBemerkung;
    QPushButton* btnVerbuchen;
    QPushButton* btnAbbrechen;

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};
