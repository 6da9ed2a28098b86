#pragma once
// IAuftragsartwahl: the choice of the kind of a new customer order for
// other areas; owned by orders.
class QWidget;

class IAuftragsartwahl {
public:
    static constexpr const char* Name = "IAuftragsartwahl";
    virtual ~IAuftragsartwahl() = default;

    // The order-kind dialog shown modally over the owner with "Normaler
    // Auftrag" preselected; without AbrufErlauben call-off orders are not
    // offered. The code of the chosen kind (orders' codes 0 … 11), -1 when
    // nothing was chosen or the program lacks the dialog (told as a fault).
    virtual int Auftragsart_Waehlen(QWidget* Owner, bool AbrufErlauben) = 0;
};
