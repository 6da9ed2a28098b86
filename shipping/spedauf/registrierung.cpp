// The forwarding-agent order module, made known to the main program's
// register.
#include "core/main/formularregister.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"

void Formulare_Speditionsauftrag_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataSpeditionsauftrag>(QStringLiteral("T_dataSpeditionsauftrag"));
}
