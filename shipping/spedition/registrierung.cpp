// The forwarding agents' data module, made known to the main program's
// register, and the agents' picker.
#include "core/launcher/formularregister.h"
#include "shipping/spedition/dataspedition.h"
#include "shipping/spedition/speditionliste.h"

void Formulare_Spedition_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataSpedition>(QStringLiteral("T_dataSpedition"));
    r.registrieren<TFSpeditionListe>(QStringLiteral("TFSpeditionListe"));
}
