#pragma once
// INachkalkulation: the post-calculation of production orders that other
// areas open on an order and position; owned by controlling.

namespace mv::vcl {
class Form;
}

class INachkalkulation {
public:
    static constexpr const char* Name = "INachkalkulation";
    virtual ~INachkalkulation() = default;

    // The post-calculation window (of class "TFNKFertAuf" the form register
    // made on the order and position) run on its filter; nothing for
    // another window.
    virtual void Nachkalkulation_Ausfuehren(mv::vcl::Form* Fenster) = 0;
};
