#pragma once
// The ProFirst link's side of IProFirst: the program's one T_dataProFirst.
#include "core/schnittstellen/profirst.h"

class TProFirst : public IProFirst {
public:
    TErgebnis<> Material_Uebernehmen(const TProFirstMaterial& Material, bool Schliessen) override;
    void Verbindung_Schliessen() override;
};
