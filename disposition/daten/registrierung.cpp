// The disposition and production modules, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/datafertigung.h"
#include "disposition/daten/dmforecast.h"

void Formulare_Dispositionsdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataDisposition>(QStringLiteral("T_dataDisposition"));
    r.modulRegistrieren<T_dataFertigung>(QStringLiteral("T_dataFertigung"));
    r.modulRegistrieren<TDM_ForeCast>(QStringLiteral("TDM_ForeCast"));
}
