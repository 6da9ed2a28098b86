#pragma once
// Shopfloor's side of IBetriebszustand: the module T_dataAutoBetriebszustand.
#include "core/schnittstellen/betriebszustand.h"

class TBetriebszustand : public IBetriebszustand {
public:
    void Ueberwachung_Starten() override;
    int Modus() override;
};
