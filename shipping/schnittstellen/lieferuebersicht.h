#pragma once
// Shipping's side of ILieferuebersicht: the overview window TFLiefUebersicht.
#include "core/schnittstellen/lieferuebersicht.h"

class TLieferuebersicht : public ILieferuebersicht {
public:
    mv::vcl::Form* Lieferuebersicht_Zeigen() override;
};
