#pragma once
// Purchasing's side of IEinkaufsbelege: the purchase document window
// TFBestell and the overview of the purchase positions TFOffBest.
#include "core/schnittstellen/einkaufsbelege.h"

class TEinkaufsbelege : public IEinkaufsbelege {
public:
    bool Beleg_Neu(mv::vcl::Form* Fenster, int LiefNr) override;
    mv::vcl::Form* Beleg_Mit_Artikel(QWidget* Besitzer, const QString& ArtikelNr, int LiefNr) override;
    mv::vcl::Form* Beleg_Mit_Material(QWidget* Besitzer, int LiefNr, const QString& MaterialNr) override;
    mv::vcl::Form* Bestelluebersicht_Zeigen(QWidget* Besitzer, const TBestelluebersichtFilter& Filter) override;
};
