#pragma once
// The notices' side of IAutoHinweise: the embedded tab of the automatic
// notices, refreshed on a record.
#include "core/schnittstellen/autohinweise.h"

class TAutoHinweise : public IAutoHinweise {
public:
    void Aktualisieren(mv::vcl::Form& Hinweise, const QString& Schluessel) override;
};
