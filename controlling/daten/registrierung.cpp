// The program-wide controlling data, made known to the main program's
// register (the program block creates it by name).
#include "controlling/daten/datacontrolling.h"
#include "core/launcher/formularregister.h"

void Formulare_Controllingdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataControlling>(QStringLiteral("T_dataControlling"));
}
