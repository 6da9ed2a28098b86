#pragma once
// Controlling's side of INachkalkulation: the post-calculation of production
// orders TFNKFertAuf.
#include "core/schnittstellen/nachkalkulation.h"

class TNachkalkulation : public INachkalkulation {
public:
    void Nachkalkulation_Ausfuehren(mv::vcl::Form* Fenster) override;
};
