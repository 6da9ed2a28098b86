#pragma once
// The partners' side of ILieferantenbewertungen: the evaluation window
// TFLiefBewert.
#include "core/schnittstellen/lieferantenbewertungen.h"

class TLieferantenbewertungen : public ILieferantenbewertungen {
public:
    mv::vcl::Form* Bewertungen_Zeigen(const TBewertungsbereich& Bereich) override;
};
