// The purchase document form, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/bestellung/fbestell.h"

void Formulare_Bestellung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFBestell>(QStringLiteral("TFBestell"));
}
