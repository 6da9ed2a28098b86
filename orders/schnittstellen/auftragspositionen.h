#pragma once
// Orders' side of IAuftragspositionen: the orders service T_dataAuftrag.
#include "core/schnittstellen/auftragspositionen.h"

class TAuftragspositionen : public IAuftragspositionen {
public:
    bool ProduktionsBemerkung_Ergaenzen(int AufposNummer, const QString& Text) override;
};
