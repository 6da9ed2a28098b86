#pragma once
// IArtikeluebersicht: the article overview other areas open on one
// customer's articles; owned by articles.
#include <QString>

namespace mv::vcl {
class Form;
}

class IArtikeluebersicht {
public:
    static constexpr const char* Name = "IArtikeluebersicht";
    virtual ~IArtikeluebersicht() = default;

    // The article overview, shown, with the customer chosen in its filter
    // and the search run; nullptr when the program has no such window.
    virtual mv::vcl::Form* Artikel_Des_Kunden_Zeigen(const QString& KundenNr) = 0;
};
