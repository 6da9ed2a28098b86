#pragma once
// Shipping's side of ISpeditionen: the forwarding agents' module
// T_dataSpedition.
#include "core/schnittstellen/speditionen.h"

class TSpeditionen : public ISpeditionen {
public:
    bool Anzeigen(mv::comp::TwowDBGrid& Grid) override;
    std::optional<int> Neu(const TSpeditionsdaten& Daten) override;
    bool Aendern(int Nummer, const TSpeditionsdaten& Daten) override;
    bool Loeschen(int Nummer) override;
    int Palettenbuchungen(int Nummer) override;
};
