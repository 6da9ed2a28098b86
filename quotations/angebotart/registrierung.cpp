// The quotation kind chooser, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "quotations/angebotart/fangebotauswahl.h"

void Formulare_Angebotsart_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAngebotAuswahl>(QStringLiteral("TFAngebotAuswahl"));
}
