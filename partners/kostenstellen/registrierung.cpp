// The cost-centre windows, made known to the main program's register (main
// menu "Kostenstellen"; the launcher's cost-centre list and picker).
#include "core/launcher/formularregister.h"
#include "partners/kostenstellen/fkostauswahl.h"
#include "partners/kostenstellen/fkostenst.h"
#include "partners/kostenstellen/fkostenstedit.h"
#include "partners/kostenstellen/fkostlist.h"

void Formulare_Kostenstellen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKostenst>(QStringLiteral("TFKostenst"));
    r.registrieren<TFKostlist>(QStringLiteral("TFKostlist"));
    r.registrieren<TFKostAuswahl>(QStringLiteral("TFKostAuswahl"));
    r.registrieren<TfKostenstEdit>(QStringLiteral("TfKostenstEdit"));
}
