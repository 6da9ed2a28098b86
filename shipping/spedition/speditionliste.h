#pragma once
// TFSpeditionListe ("Liste der Speditionen und Transportdienste"): the
// modal picker of a forwarding agent. The caller reads Abgebrochen (true
// unless "Übernehmen" ended the run) and SpeditionNr (-1 when none).
#include "core/forms/quorform_mv.h"

class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFSpeditionListe : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSpeditionListe")
public:
    explicit TFSpeditionListe(QWidget* owner = nullptr);
    ~TFSpeditionListe() override;

    bool Abgebrochen = true;
    int SpeditionNr = -1;

    // takes the highlighted agent (nothing without one)
    void btn_UebernehmenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* wowgrd_Spedition;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void FormCreate() override;
};
