#pragma once
// Purchasing's side of ILieferantenlieferscheine: the supplier delivery note
// window TFLieferscheinLieferant.
#include "core/schnittstellen/lieferantenlieferscheine.h"

class TLieferantenlieferscheine : public ILieferantenlieferscheine {
public:
    mv::vcl::Form* Lieferschein_Fuer_Fertigungsteil(QWidget* Besitzer,
                                                   const TFertigungsteilFuerLieferant& Teil) override;
};
