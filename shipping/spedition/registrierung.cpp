// The forwarding agents' data module, made known to the main program's
// register; the agents' windows land later.
#include "core/main/formularregister.h"
#include "shipping/spedition/dataspedition.h"

void Formulare_Spedition_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataSpedition>(QStringLiteral("T_dataSpedition"));
}
