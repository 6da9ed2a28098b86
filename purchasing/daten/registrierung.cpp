// The purchasing services, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/daten/dataanford.h"
#include "purchasing/daten/databestell.h"

void Formulare_Einkaufsdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataBestell>(QStringLiteral("T_dataBestell"));
    r.modulRegistrieren<T_dataAnford>(QStringLiteral("T_dataAnford"));
}
