// The semi-finished stocktaking window, made known to the main program's register.
#include "core/main/formularregister.h"
#include "stock/inventur_he/finventurhe.h"

void Formulare_Inventur_HE_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFInventur_HE>(QStringLiteral("TFInventur_HE"));
}
