// The invoice overview, made known to the main program's register (main
// menu and the welcome page).
#include "core/launcher/formularregister.h"
#include "invoicing/rechuebersicht/foffrech.h"

void Formulare_Rechnungsuebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFOffRech>(QStringLiteral("TFOffRech"));
}
