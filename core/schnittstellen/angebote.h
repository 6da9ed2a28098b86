#pragma once
// IAngebote: the customer quotations as other areas mark them; owned by
// quotations.
#include "core/data/ergebnis.h"

class IAngebote {
public:
    static constexpr const char* Name = "IAngebote";
    virtual ~IAngebote() = default;

    // The quotation position (number and POS) counts as ordered
    // (AUFTRAGERHALTEN 'J'). Several rows of that POS are marked only on the
    // user's yes to the quotation service's question; nothing for a position
    // that is not there; a database error answers Fehler for the caller's
    // window to show.
    virtual TErgebnis<> Position_Auftrag_Erhalten(int AngebotNr, int AngebotPos) = 0;
};
