#pragma once
// The articles' side of IEinkaufspreise: the price window TFPreiseEinkauf.
#include "core/schnittstellen/einkaufspreise.h"

class TEinkaufspreise : public IEinkaufspreise {
public:
    mv::vcl::Form* Preise_Des_Artikels(QWidget* Besitzer, const QString& ArtikelNr,
                                       std::function<void(mv::vcl::Form* Fenster, double Preis)> Gewaehlt) override;
};
