// The forwarding-agent order module and windows, made known to the main
// program's register.
#include "core/main/formularregister.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/spedauf/fspeditionsauftrag.h"

void Formulare_Speditionsauftrag_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataSpeditionsauftrag>(QStringLiteral("T_dataSpeditionsauftrag"));
    r.registrieren<TFSpeditionsauftrag>(QStringLiteral("TFSpeditionsauftrag"));
    r.registrieren<TFSpeditionsauftragListe>(QStringLiteral("TFSpeditionsauftragListe"));
    r.registrieren<TFSpeditionsauftragUebersicht>(QStringLiteral("TFSpeditionsauftragUebersicht"));
}
