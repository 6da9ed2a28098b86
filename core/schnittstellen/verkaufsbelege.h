#pragma once
// IVerkaufsbelege: the customer enquiries, quotations and pre-calculation
// articles other areas start in their windows; owned by quotations.
#include <QString>

namespace mv::vcl {
class Form;
}

class IVerkaufsbelege {
public:
    static constexpr const char* Name = "IVerkaufsbelege";
    virtual ~IVerkaufsbelege() = default;

    // The caller made the window through the form register ("TFKundenAnfrage",
    // "TFAngebot", "TFVkArtikel") and shows it; each routine starts a new
    // document in it for the customer (blank: none preset), the window asks
    // and tells the user itself. False when Fenster is not that window.

    // a new enquiry
    virtual bool Anfrage_Neu(mv::vcl::Form* Fenster, const QString& KundenNr) = 0;
    // a new quotation, the quick quotation preselected when asked for
    virtual bool Angebot_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, bool Schnellangebot) = 0;
    // a new pre-calculation article, linked to the archive's case
    // (VorgangSatznummer, its document kind BelegArt) once it is made
    virtual bool Vorkalkulation_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int VorgangSatznummer,
                                    const QString& BelegArt) = 0;
};
