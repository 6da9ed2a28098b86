// The invoice window, made known to the main program's register (main menu
// "&Rechnung", the form launcher's _Rechnung_Oeffnen, the delivery note's
// "Neue Rechnung" and every grid that shows an invoice number).
#include "core/launcher/formularregister.h"
#include "invoicing/rechnung/frechnung.h"

void Formulare_Rechnung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFRechnung>(QStringLiteral("TFRechnung"));
}
