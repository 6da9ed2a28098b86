#pragma once
// Invoicing's side of IRechnungsuebersicht: the overview window TFOffRech.
#include "core/schnittstellen/rechnungsuebersicht.h"

class TRechnungsuebersichtZeigen : public IRechnungsuebersicht {
public:
    mv::vcl::Form* Rechnungsuebersicht_Zeigen() override;
};
