// The payment list, made known to the main program's register (main menu
// and the payment entry's "Zahlungsliste").
#include "core/launcher/formularregister.h"
#include "invoicing/zahlungsliste/fzahlliste.h"

void Formulare_Zahlungsliste_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFZahlliste>(QStringLiteral("TFZahlliste"));
}
