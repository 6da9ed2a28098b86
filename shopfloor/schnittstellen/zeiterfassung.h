#pragma once
// Shopfloor's side of IZeiterfassung: the time booking service T_data_Zeit
// and the overview TFZeitErf, called by their types.
#include "core/schnittstellen/zeiterfassung.h"

class TZeiterfassung : public IZeiterfassung {
public:
    TErgebnis<> Arbeitsgang_Fertig_Buchen(const TArbeitsgangFertig& Arbeitsgang) override;
    mv::vcl::Form* Zeiten_Des_Lieferscheins_Zeigen(QWidget* Owner, int LieferscheinNr, bool Neu) override;
};
