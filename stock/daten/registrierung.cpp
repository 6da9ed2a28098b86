// The program-wide stock service, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "stock/daten/datalager.h"

void Formulare_Lagerdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataLager>(QStringLiteral("T_dataLager"));
}
