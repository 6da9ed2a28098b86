#pragma once
// ILieferuebersicht: the overview of the delivered positions, opened from
// the welcome page; owned by shipping.

namespace mv::vcl {
class Form;
}

class ILieferuebersicht {
public:
    static constexpr const char* Name = "ILieferuebersicht";
    virtual ~ILieferuebersicht() = default;

    // The overview of the delivered positions, shown with its first choice
    // of invoiced state and searched at once. The window; nullptr when it
    // could not be made (reported).
    virtual mv::vcl::Form* Lieferuebersicht_Zeigen() = 0;
};
