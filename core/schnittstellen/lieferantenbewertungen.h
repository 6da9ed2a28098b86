#pragma once
// ILieferantenbewertungen: the supplier evaluations other areas show on a
// range of their own (a supplier, a purchase document, a delivery position,
// a part); owned by partners.
#include <QString>

namespace mv::vcl {
class Form;
}

// The range of the evaluations shown: the texts of the window's filter
// fields, an empty one narrows nothing.
struct TBewertungsbereich {
    QString LiefNr;
    QString BestNr;
    QString BestPos;
    QString LieferschPos;
    QString Teilenummer;
    // the kind of the part: "A" article, "M" material; empty: every kind
    QString Kennzeichen;
    // "Neu" and "Löschen" off (a master record looks at its evaluations)
    bool NurAnsehen = false;
};

class ILieferantenbewertungen {
public:
    static constexpr const char* Name = "ILieferantenbewertungen";
    virtual ~ILieferantenbewertungen() = default;

    // The evaluation window on the range, its list loaded, shown; nullptr
    // when the program has no such window.
    virtual mv::vcl::Form* Bewertungen_Zeigen(const TBewertungsbereich& Bereich) = 0;
};
