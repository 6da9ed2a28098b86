#pragma once
// ILieferscheine: the customer delivery notes other areas make; owned by
// shipping.

namespace mv::vcl {
class Form;
}

class ILieferscheine {
public:
    static constexpr const char* Name = "ILieferscheine";
    virtual ~ILieferscheine() = default;

    // A new delivery note in a new delivery note window, shown, that offers
    // the open positions of the customer order to take over (the first one
    // taken fills the head from the order); what went wrong the window tells
    // the user itself. The window.
    virtual mv::vcl::Form* Lieferschein_Aus_Auftrag(int AuftragNr) = 0;
};
