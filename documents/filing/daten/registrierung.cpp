// The filing module, made known to the main program's register (made at
// start; the filing windows and the document area's interface reach it
// through the register).
#include "core/launcher/formularregister.h"
#include "documents/filing/daten/datadoku.h"

void Formulare_AblageDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataDoku>(QStringLiteral("T_dataDoku"));
}
