#pragma once
// IVerkaufspreise: the sales price definitions other areas open on one
// customer; owned by articles.
#include <QString>

namespace mv::vcl {
class Form;
}

class IVerkaufspreise {
public:
    static constexpr const char* Name = "IVerkaufspreise";
    virtual ~IVerkaufspreise() = default;

    // The price definitions, loaded and shown, with the customer chosen in
    // their filter: the view of the discount groups (Rabatte), else the
    // article prices of the kind "Zusatz"; nullptr when the program has no
    // such window (the user is told).
    virtual mv::vcl::Form* Preise_Des_Kunden_Zeigen(const QString& KundenNr, bool Rabatte) = 0;
};
