// The customer search list, made known to the main program's register (the
// customer form's button "Auswahl" opens it by its class).
#include "core/launcher/formularregister.h"
#include "partners/kundenauswahl/fkundenauswahl.h"

void Formulare_Kundenauswahl_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKundenAuswahl>(QStringLiteral("TFKundenAuswahl"));
}
