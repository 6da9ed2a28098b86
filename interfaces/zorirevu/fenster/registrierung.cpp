// The planning link's window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "interfaces/zorirevu/fenster/fplanungfauser.h"

void Formulare_ZorIrevu_Fenster_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPlanungFauser>(QStringLiteral("TFPlanungFauser"));
}
