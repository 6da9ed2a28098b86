#pragma once
// IEinkaufspreise: the purchase price definitions other areas open on one
// article and take a price from; owned by articles.
#include <QString>
#include <functional>

class QWidget;
namespace mv::vcl {
class Form;
}

class IEinkaufspreise {
public:
    static constexpr const char* Name = "IEinkaufspreise";
    virtual ~IEinkaufspreise() = default;

    // The purchase prices of the article in a new window owned by Besitzer,
    // not yet shown: the part kind "Artikel" chosen and locked, the article
    // as search text, loaded. A unit price the user takes there ("Preis
    // übernehmen") is handed to Gewaehlt with the window it came from, while
    // Besitzer lives. The window; nullptr when the program does not contain
    // it (the user is told).
    virtual mv::vcl::Form* Preise_Des_Artikels(QWidget* Besitzer, const QString& ArtikelNr,
                                               std::function<void(mv::vcl::Form* Fenster, double Preis)> Gewaehlt) = 0;
};
