#pragma once
// Orders' side of IAuftragsanlage: the order window TFAuftrag starts a new
// order.
#include "core/schnittstellen/auftragsanlage.h"

class TAuftragsanlage : public IAuftragsanlage {
public:
    bool Auftrag_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int VorgangSatznummer,
                     const QString& BelegArt) override;
};
