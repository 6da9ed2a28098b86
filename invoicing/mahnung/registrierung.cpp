// The dunning window, made known to the main program's register (main menu
// "&Mahnungen").
#include "core/launcher/formularregister.h"
#include "invoicing/mahnung/fmahnungen.h"

void Formulare_Mahnung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFMahnungen>(QStringLiteral("TFMahnungen"));
}
