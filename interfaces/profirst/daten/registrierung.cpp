// The CAM material link's data module, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "interfaces/profirst/daten/dataprofirst.h"

void Formulare_ProFirst_Daten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataProFirst>(QStringLiteral("T_dataProFirst"));
}
