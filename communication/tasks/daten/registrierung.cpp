// The tasks module, made known to the main program's register (the main
// window, the business forms and the event reactions reach it by name).
#include "communication/tasks/daten/dataaufg.h"
#include "core/launcher/formularregister.h"

void Formulare_AufgabenDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataAufg>(QStringLiteral("T_dataAufg"));
}
