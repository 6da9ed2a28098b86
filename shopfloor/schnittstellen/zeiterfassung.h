#pragma once
// Shop-floor's side of IZeiterfassung: the time record overview TFZeitErf.
#include "core/schnittstellen/zeiterfassung.h"

class TZeiterfassungsfenster : public IZeiterfassung {
public:
    mv::vcl::Form* Zeiten_Des_Auftrags_Zeigen(int AuftragNr) override;
    mv::vcl::Form* Zeitsatz_Zeigen(int ZeitNr) override;
};
