#pragma once
// The articles' side of IVerkaufspreise: the price window TFPreiseVerkauf.
#include "core/schnittstellen/verkaufspreise.h"

class TVerkaufspreise : public IVerkaufspreise {
public:
    mv::vcl::Form* Preise_Des_Kunden_Zeigen(const QString& KundenNr, bool Rabatte) override;
};
