// The order list, made known to the main program's register (main menu
// "Auftragsliste"; the launcher's order pickers).
#include "core/launcher/formularregister.h"
#include "orders/liste/aufliste.h"

void Formulare_Auftragsliste_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAufliste>(QStringLiteral("TFAufliste"));
}
