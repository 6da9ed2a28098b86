#pragma once
// The documents' side of IDokumentenverwaltung: the archive module TDM_DMS
// and the archive windows.
#include "core/schnittstellen/dokumentenverwaltung.h"

class TDokumentenverwaltung : public IDokumentenverwaltung {
public:
    TErgebnis<> Recherche_Export_Starten() override;
    void Gruppen_Stamm_Zeigen() override;
};
