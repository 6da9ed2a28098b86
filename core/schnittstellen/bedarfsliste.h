#pragma once
// IBedarfsliste: the demand lists of purchasing and production that the
// main menu and the windows of other areas open; owned by purchasing.
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

// What a caller filters the demand list on; 0 and empty filter nothing.
struct TBedarfslisteFilter {
    // the order and position that demand the parts (a customer or a
    // production order)
    int AuftragNr = 0;
    int AufPos = 0;
    QString TeileNr;
    // the status entry: 0 "<Keine Auswahl>", 1 "Offen", 2 "Erledigt"
    int Status = 1;
    // the bought parts and materials only (the purchasing list's kinds)
    bool Kaufteile = false;
};

class IBedarfsliste {
public:
    static constexpr const char* Name = "IBedarfsliste";
    virtual ~IBedarfsliste() = default;

    // The demand list, shown with the open requisitions chosen: the
    // production list (Fertigung) of the production parts, its take-over
    // into a purchase document only where the firm allows it, else the
    // purchasing list of the bought parts and materials. Not run. The
    // window; nullptr when it could not be made (reported).
    virtual mv::vcl::Form* Bedarfsliste_Zeigen(bool Fertigung) = 0;
    // The demand list owned by Besitzer (none: the main window) on the
    // filter, run and shown. The window; nullptr when the program does not
    // contain it (reported).
    virtual mv::vcl::Form* Bedarfsliste_Gefiltert(QWidget* Besitzer, const TBedarfslisteFilter& Filter) = 0;
    // The production list of a production order: the requisitions the order
    // (its position; below 1 the whole order) fulfils, of any status, their
    // take-over into production going into this order; run and shown, owned
    // by Besitzer. The window; nullptr as above.
    // The demand list of a customer order position, of any status, run and
    // shown: the requisitions the position raised, or (AnDiesenAuftrag)
    // those it is to fulfil. The window; nullptr as above.
    virtual mv::vcl::Form* Bedarfsliste_Der_Position(QWidget* Besitzer, int AuftragNr, int AufPos,
                                                     bool AnDiesenAuftrag) = 0;
    virtual mv::vcl::Form* Bedarfsliste_Fertigungsauftrag(QWidget* Besitzer, int AuftragNr, int AufPos) = 0;
};
