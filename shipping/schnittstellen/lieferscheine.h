#pragma once
// Shipping's side of ILieferscheine: the customer delivery note window.
#include "core/schnittstellen/lieferscheine.h"

class TLieferscheine : public ILieferscheine {
public:
    mv::vcl::Form* Lieferschein_Aus_Auftrag(int AuftragNr) override;
    mv::vcl::Form* Lieferscheinauswahl_Mehrfach(QWidget* Owner) override;
};
