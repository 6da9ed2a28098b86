#pragma once
// TFLiefLieferant_Neu ("Neuer Lieferschein an Lieferant"): asks the kind of
// a new delivery note to a supplier. "Übernehmen" leaves the stored kind in
// Auswahl_Nummer, "Abbrechen" or Esc leave "Abbruch".
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}

class TFLiefLieferant_Neu : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFLiefLieferant_Neu(QWidget* owner = nullptr);

    // the stored kind of choice 0…3
    static QString Art(int Auswahl);

    mv::comp::TInfoPanel* ip_Kopf;
    QButtonGroup* rg_Art;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};
