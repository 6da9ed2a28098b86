// The event module, made known to the main program's register (the main
// window and every area that fires events reach it by name).
#include "communication/events/daten/dataereig.h"
#include "core/launcher/formularregister.h"

void Formulare_EreignisDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataEreig>(QStringLiteral("T_dataEreig"));
}
