// The shell services module, made known to the main program's register
// (the program block makes it first of all modules).
#include "core/launcher/formularregister.h"
#include "documents/daten/tdmshell.h"

void Formulare_Shell_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<Tdm_Shell>(QStringLiteral("Tdm_Shell"));
}
