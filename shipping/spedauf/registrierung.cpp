// The forwarding-agent order module and windows, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/spedauf/fspeditionsauftrag.h"
#include "shipping/spedauf/fuebernahme.h"

// Enters the data module and the four windows of the forwarding-agent orders into the register
// handed in. Each is filed under its class name as text, so a renamed class needs its string
// changed here as well as in its constructor.
void Formulare_Speditionsauftrag_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataSpeditionsauftrag>(QStringLiteral("T_dataSpeditionsauftrag"));
    r.registrieren<TFSpeditionsauftrag>(QStringLiteral("TFSpeditionsauftrag"));
    r.registrieren<TFSpedAuf_Uebernahme_VersandAufPos>(QStringLiteral("TFSpedAuf_Uebernahme_VersandAufPos"));
    r.registrieren<TFSpeditionsauftragListe>(QStringLiteral("TFSpeditionsauftragListe"));
    r.registrieren<TFSpeditionsauftragUebersicht>(QStringLiteral("TFSpeditionsauftragUebersicht"));
}
