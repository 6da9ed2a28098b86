#pragma once
// TFLiefLieferant_Neu ("Neuer Lieferschein an Lieferant"): asks the kind of
// a new delivery note to a supplier. "Übernehmen" hands back the stored
// kind (Gewaehlte_Art, also by name), "Abbrechen" or Esc none.
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}

class TFLiefLieferant_Neu : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(QString Gewaehlte_Art READ Gewaehlte_Art)
public:
    explicit TFLiefLieferant_Neu(QWidget* owner = nullptr);

    // the stored kind taken over; empty until "Übernehmen"
    QString Gewaehlte_Art() const { return m_art; }

    // the stored kind of choice 0…3
    static QString Art(int Auswahl);

    mv::comp::TInfoPanel* ip_Kopf;
    QButtonGroup* rg_Art;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

private:
    QString m_art;
};
