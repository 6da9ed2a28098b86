#pragma once
// IPartnerauswahl: a customer or a supplier picked in its list by code that
// may not open the partners' windows by type (the administration's barcode
// assignments); owned by partners.
#include <QString>

class IPartnerauswahl {
public:
    static constexpr const char* Name = "IPartnerauswahl";
    virtual ~IPartnerauswahl() = default;

    // The customer list shown modally as a picker of customers only (no
    // prospects): the number of the customer taken over, empty when the
    // list was closed.
    virtual QString Kunde_Waehlen() = 0;
    // The supplier list shown modally as a picker: the supplier's number,
    // empty when the list was closed.
    virtual QString Lieferant_Waehlen() = 0;
};
