#pragma once
// IAngebote: the customer quotations as other areas mark them; owned by
// quotations.
#include "core/data/ergebnis.h"

class IAngebote {
public:
    static constexpr const char* Name = "IAngebote";
    virtual ~IAngebote() = default;

    // The quotation position (number and POS) counts as ordered
    // (AUFTRAGERHALTEN 'J'). Several rows of that POS are marked only with
    // AlleMarkieren; without it the answer is the question (Rueckfrage) the
    // caller's window asks before it calls again (_Mit_Rueckfrage). Nothing
    // for a position that is not there; a database error answers Fehler for
    // the caller's window to show.
    virtual TErgebnis<> Position_Auftrag_Erhalten(int AngebotNr, int AngebotPos, bool AlleMarkieren) = 0;
};
