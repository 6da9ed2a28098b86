// The DATEV export log, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "invoicing/fibu/datadatevprotokoll.h"

void Formulare_Fibu_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataDatevProtokoll>(QStringLiteral("T_dataDatevProtokoll"));
}
