#pragma once
// Disposition's side of IForecast: the forecast module TDM_ForeCast.
#include "core/schnittstellen/forecast.h"

class TForecast : public IForecast {
public:
    bool Massnahme_Eintragen(const TForecastMassnahme& Massnahme) override;
};
