// The sales disposition dialog, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "disposition/dispoverkauf/fdispoverkauf.h"

void Formulare_DispoVerkauf_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDispoVerkauf>(QStringLiteral("TFDispoVerkauf"));
}
