#pragma once
// Planning's side of IKostenstellenbelegung: the board TFrm_Terminierung_Matrix.
#include "core/schnittstellen/kostenstellenbelegung.h"

class TKostenstellenbelegung : public IKostenstellenbelegung {
public:
    mv::vcl::Form* Kostenstellenbelegung_Zeigen() override;
};
