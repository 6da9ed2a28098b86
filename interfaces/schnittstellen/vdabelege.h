#pragma once
// The EDI area's side of IVdaBelege: the modules of the VDA despatch advice
// (TDM_EDI_VDALieferavis) and of the VDA invoice (TDM_EDI_VDARechnung).
#include "core/schnittstellen/vdabelege.h"

class TVdaBelege : public IVdaBelege {
public:
    bool Lieferavis_Erzeugen(int Versandauftrag) override;
    bool Lieferavis_Historie(QTreeWidget* Liste, int Versandauftrag) override;
    bool Lieferavis_Loeschen(int Nummer) override;
    bool Rechnung_Erzeugen(int RechNr) override;
    bool Rechnung_Historie(QTreeWidget* Liste, int RechNr) override;
    bool Rechnung_Loeschen(int Nummer) override;
};
