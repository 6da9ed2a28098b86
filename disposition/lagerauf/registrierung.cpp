// The production order window, made known to the main program's register
// (menu "Fertigungsaufträge bearbeiten", _Lagerauftrag_Oeffnen).
#include "core/launcher/formularregister.h"
#include "disposition/lagerauf/flagerauf.h"

void Formulare_Lagerauftrag_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLagerAuf>(QStringLiteral("TFLagerAuf"));
}
