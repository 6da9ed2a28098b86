#pragma once
// IRechnungsuebersicht: the overview of the invoices, opened from the
// welcome page; owned by invoicing.

namespace mv::vcl {
class Form;
}

class IRechnungsuebersicht {
public:
    static constexpr const char* Name = "IRechnungsuebersicht";
    virtual ~IRechnungsuebersicht() = default;

    // The overview of the invoices, shown and searched at once. The window;
    // nullptr when it could not be made (reported).
    virtual mv::vcl::Form* Rechnungsuebersicht_Zeigen() = 0;
};
