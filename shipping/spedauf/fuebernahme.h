#pragma once
// TFSpedAuf_Uebernahme_VersandAufPos ("Speditionsauftrag: Übernahme
// Versandauftragspositionen"): the packages, packaging units and packed
// positions of a shipping order as one list; the selected rows become
// positions of a new forwarding-agent order (mode 1: with the agent
// SpeditionNr and the shipping order's customer and delivery address, and
// the link to the shipping order) or of the order Speditionsauftrag (mode
// 2). Rows already in a forwarding-agent order of the shipping order are
// marked and nothing is preselected then. The caller sets the properties,
// runs it modally and reads Abgebrochen and Speditionsauftrag.
#include "core/forms/quorform_mv.h"

class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFSpedAuf_Uebernahme_VersandAufPos : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSpedAuf_Uebernahme_VersandAufPos")
    Q_PROPERTY(int Versandauftrag MEMBER Versandauftrag)
    Q_PROPERTY(int Speditionsauftrag MEMBER Speditionsauftrag)
    Q_PROPERTY(int SpeditionNr MEMBER SpeditionNr)
    Q_PROPERTY(int Modus MEMBER Modus)
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
public:
    explicit TFSpedAuf_Uebernahme_VersandAufPos(QWidget* owner = nullptr);

    // fills the list (the shipping order set)
    void _Liste_Laden();
    void btn_UebernehmenClick();

    int Versandauftrag = -1;
    int Speditionsauftrag = -1;
    int SpeditionNr = -1;
    int Modus = 1;
    bool Abgebrochen = true;

    mv::comp::TInfoPanel* ip_Liste;
    mv::comp::TwowDBGrid* wowgrd_VersandAufPos;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    bool m_geladen = false;
};
