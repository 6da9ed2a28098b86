// The EDI data module, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "interfaces/edi/daten/dmedi.h"

void Formulare_EDI_Daten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<TDM_EDI>(QStringLiteral("TDM_EDI"));
}
