#pragma once
// Shipping's side of ISpeditionen: the forwarding agents' module
// T_dataSpedition.
#include "core/schnittstellen/speditionen.h"

class TSpeditionen : public ISpeditionen {
public:
    TErgebnis<> Anzeigen(mv::comp::TwowDBGrid& Grid) override;
    TErgebnis<int> Neu(const TSpeditionsdaten& Daten) override;
    TErgebnis<> Aendern(int Nummer, const TSpeditionsdaten& Daten) override;
    TErgebnis<> Loeschen(int Nummer) override;
    TErgebnis<int> Palettenbuchungen(int Nummer) override;
};
