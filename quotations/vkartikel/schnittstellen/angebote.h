#pragma once
// Quotations' side of IAngebote: the program-wide quotation service
// T_dataAngebot.
#include "core/schnittstellen/angebote.h"

class TAngebote : public IAngebote {
public:
    TErgebnis<> Position_Auftrag_Erhalten(int AngebotNr, int AngebotPos, bool AlleMarkieren) override;
};
