#pragma once
// Orders' side of IAuftragsuebersicht: the overview window TFOffKundAuf2.
#include "core/schnittstellen/auftragsuebersicht.h"

class TAuftragsuebersicht : public IAuftragsuebersicht {
public:
    mv::vcl::Form* Offene_Auftraege_Zeigen(bool Schnellauswertung) override;
};
