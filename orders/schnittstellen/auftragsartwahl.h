#pragma once
// Orders' side of IAuftragsartwahl: the dialog TFAuftragNeu.
#include "core/schnittstellen/auftragsartwahl.h"

class TAuftragsartwahl : public IAuftragsartwahl {
public:
    int Auftragsart_Waehlen(QWidget* Owner, bool AbrufErlauben) override;
};
