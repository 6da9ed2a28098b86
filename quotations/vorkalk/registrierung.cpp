// The program-wide pre-calculation service, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "quotations/vorkalk/datavorkalk.h"

void Formulare_Vorkalkdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataVorkalk>(QStringLiteral("T_dataVorkalk"));
}
