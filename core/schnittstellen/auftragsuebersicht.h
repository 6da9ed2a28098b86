#pragma once
// IAuftragsuebersicht: the overview of the customers' open orders, opened
// from the main window and its welcome page; owned by orders.

namespace mv::vcl {
class Form;
}

class IAuftragsuebersicht {
public:
    static constexpr const char* Name = "IAuftragsuebersicht";
    virtual ~IAuftragsuebersicht() = default;

    // The overview of the open customer orders, shown: with its quick
    // evaluation running, or else searched at once. The window; nullptr
    // when it could not be made (reported).
    virtual mv::vcl::Form* Offene_Auftraege_Zeigen(bool Schnellauswertung) = 0;
};
