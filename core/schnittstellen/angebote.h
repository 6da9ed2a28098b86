#pragma once
// IAngebote: the customer quotations as other areas mark them; owned by
// quotations.

class IAngebote {
public:
    static constexpr const char* Name = "IAngebote";
    virtual ~IAngebote() = default;

    // The quotation position (number and POS) counts as ordered
    // (AUFTRAGERHALTEN 'J'). Several rows of that POS are marked only on the
    // user's yes to the quotation service's question; nothing for a position
    // that is not there; a database error is told through the service's
    // hook, which the program shows.
    virtual void Position_Auftrag_Erhalten(int AngebotNr, int AngebotPos) = 0;
};
