// The mass-mail module, made known to the main program's register (made at
// start; the customer selection's contact pool reaches it by name).
#include "communication/newsletter/daten/dataemail.h"
#include "core/launcher/formularregister.h"

void Formulare_NewsletterDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataEMail>(QStringLiteral("T_dataEMail"));
}
