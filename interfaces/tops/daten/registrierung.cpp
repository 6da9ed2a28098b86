// The nesting jobs' data module, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "interfaces/tops/daten/datatopsauftrag.h"

void Formulare_Tops_Daten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataTopsAuftrag>(QStringLiteral("T_dataTopsAuftrag"));
}
