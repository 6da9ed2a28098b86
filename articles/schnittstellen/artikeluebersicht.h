#pragma once
// The articles' side of IArtikeluebersicht: the overview window
// TFArtikelUebersicht.
#include "core/schnittstellen/artikeluebersicht.h"

class TArtikeluebersicht : public IArtikeluebersicht {
public:
    mv::vcl::Form* Artikel_Des_Kunden_Zeigen(const QString& KundenNr) override;
};
