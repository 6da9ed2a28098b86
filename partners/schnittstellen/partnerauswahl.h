#pragma once
// The partners' side of IPartnerauswahl: the customer list TFKundlist (set
// to customers only) and the supplier list TFLiefLst as pickers.
#include "core/schnittstellen/partnerauswahl.h"

class TPartnerauswahl : public IPartnerauswahl {
public:
    QString Kunde_Waehlen() override;
    QString Lieferant_Waehlen() override;
};
