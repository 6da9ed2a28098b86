#pragma once
// The EDI area's side of IVdaBelege: the modules of the VDA despatch advice
// (TDM_EDI_VDALieferavis) and of the VDA invoice (TDM_EDI_VDARechnung).
#include "core/schnittstellen/vdabelege.h"

class TVdaBelege : public IVdaBelege {
public:
    TErgebnis<> Lieferavis_Erzeugen(int Versandauftrag) override;
    TErgebnis<> Lieferavis_Historie(QTreeWidget* Liste, int Versandauftrag) override;
    TErgebnis<> Lieferavis_Loeschen(int Nummer) override;
    TErgebnis<> Rechnung_Erzeugen(int RechNr) override;
    TErgebnis<> Rechnung_Historie(QTreeWidget* Liste, int RechNr) override;
    TErgebnis<> Rechnung_Loeschen(int Nummer) override;
};
