// The forecast settings list, the forecast grid
// and the article planning tab, made known to the main program's register;
// the forecast module's dialog and question installed.
#include "core/launcher/formularregister.h"
#include "disposition/forecast/fartikelplanung.h"
#include "disposition/forecast/fforecast.h"
#include "disposition/forecast/fforecaststamm.h"

void Formulare_ForeCast_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFForeCast_Stamm>(QStringLiteral("TFForeCast_Stamm"));
    r.registrieren<TFormForeCast>(QStringLiteral("TFormForeCast"));
    r.registrieren<TFArtikel_Planung>(QStringLiteral("TFArtikel_Planung"));
    ForeCast_Fenster_Einrichten();
}
