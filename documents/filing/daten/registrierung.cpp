// The filing module, made known to the main program's register (made at
// start; the drawings and the filing windows reach it by name).
#include "core/launcher/formularregister.h"
#include "documents/filing/daten/datadoku.h"

void Formulare_AblageDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataDoku>(QStringLiteral("T_dataDoku"));
}
