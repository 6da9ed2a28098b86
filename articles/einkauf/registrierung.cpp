// The purchase price window, made known to the main program's register
// (main menu purchase "Preise und Definitionen").
#include "articles/einkauf/fpreiseeinkauf.h"
#include "core/launcher/formularregister.h"

void Formulare_Einkaufspreise_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPreiseEinkauf>(QStringLiteral("TFPreiseEinkauf"));
}
