// The work-centre loading windows, made known to the main program's
// register (the load evaluation and the work-centre loading of the menu).
#include "core/launcher/formularregister.h"
#include "planning/loading/fkoststbelastung.h"
#include "planning/loading/fkoststbelegung.h"

void Formulare_Belastung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKoststBelastung>(QStringLiteral("TFKoststBelastung"));
    r.registrieren<TFKostStBelegung>(QStringLiteral("TFKostStBelegung"));
}
