// The work-centre loading windows, made known to the main program's
// register (the load evaluation of the menu).
#include "core/launcher/formularregister.h"
#include "planning/loading/fkoststbelastung.h"

void Formulare_Belastung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKoststBelastung>(QStringLiteral("TFKoststBelastung"));
}
