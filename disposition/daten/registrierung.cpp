// The disposition and production modules, made known to the main
// program's register.
#include "core/main/formularregister.h"
#include "disposition/daten/datadisposition.h"

void Formulare_Dispositionsdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataDisposition>(QStringLiteral("T_dataDisposition"));
}
