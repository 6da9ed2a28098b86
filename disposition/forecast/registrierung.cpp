// The forecast data module and the forecast settings list, made known to
// the main program's register.
#include "core/main/formularregister.h"
#include "disposition/forecast/dmforecast.h"
#include "disposition/forecast/fforecaststamm.h"

void Formulare_ForeCast_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<TDM_ForeCast>(QStringLiteral("TDM_ForeCast"));
    r.registrieren<TFForeCast_Stamm>(QStringLiteral("TFForeCast_Stamm"));
}
