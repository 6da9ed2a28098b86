// The planning link's data module, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "interfaces/zorirevu/daten/dataplanungfauser.h"

void Formulare_ZorIrevu_Daten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataPlanungFauser>(QStringLiteral("T_dataPlanungFauser"));
}
