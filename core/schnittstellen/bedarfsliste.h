#pragma once
// IBedarfsliste: the demand lists of purchasing and production that the
// main menu opens; owned by purchasing.

namespace mv::vcl {
class Form;
}

class IBedarfsliste {
public:
    static constexpr const char* Name = "IBedarfsliste";
    virtual ~IBedarfsliste() = default;

    // The demand list, shown with the open requisitions chosen: the
    // production list (Fertigung) without the take-over into a new purchase
    // document, else the purchasing list. The window; nullptr when it could
    // not be made (reported).
    virtual mv::vcl::Form* Bedarfsliste_Zeigen(bool Fertigung) = 0;
};
