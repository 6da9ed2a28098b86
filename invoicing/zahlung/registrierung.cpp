// The payment entry, made known to the main program's register (main menu
// "&Zahlung" and the invoice form's "Neue Zahlung").
#include "core/launcher/formularregister.h"
#include "invoicing/zahlung/fzahlung.h"

void Formulare_Zahlung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFZahlung>(QStringLiteral("TFZahlung"));
}
