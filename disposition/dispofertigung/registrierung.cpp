// The production disposition dialog, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "disposition/dispofertigung/fdispofertigung.h"

void Formulare_DispoFertigung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDispoFertigung>(QStringLiteral("TFDispoFertigung"));
}
