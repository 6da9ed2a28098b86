#pragma once
// IAuftragsanlage: the customer orders other areas start in the order
// window; owned by orders.
#include <QString>

namespace mv::vcl {
class Form;
}

class IAuftragsanlage {
public:
    static constexpr const char* Name = "IAuftragsanlage";
    virtual ~IAuftragsanlage() = default;

    // In the order window Fenster (made through the form register as
    // "TFAuftrag" and shown by the caller), a new order for the customer
    // (blank: none preset) after the kind is asked, linked to the archive's
    // case (VorgangSatznummer, its document kind BelegArt) once it is made;
    // the window tells the user itself what went wrong. False when Fenster
    // is not the order window.
    virtual bool Auftrag_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int VorgangSatznummer,
                             const QString& BelegArt) = 0;
};
