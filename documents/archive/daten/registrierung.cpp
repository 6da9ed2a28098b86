// The archive module, made known to the main program's register (the main
// window makes it when first shown).
#include "core/launcher/formularregister.h"
#include "documents/archive/daten/dmsmodul.h"

void Formulare_Archiv_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<TDM_DMS>(QStringLiteral("TDM_DMS"));
}
