#pragma once
// Disposition's side of IForecast: the forecast module TDM_ForeCast and
// the planning page TFArtikel_Planung.
#include "core/schnittstellen/forecast.h"

class TForecast : public IForecast {
public:
    TErgebnis<> Massnahme_Eintragen(const TForecastMassnahme& Massnahme) override;
    void Artikelplanung_Laden(mv::vcl::Form* Planung, const QString& ArtikelNr) override;
};
