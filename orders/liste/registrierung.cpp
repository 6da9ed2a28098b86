// The order list, made known to the main program's register (main menu
// "Auftragsliste"; the launcher's order pickers).
#include "core/main/formularregister.h"
#include "orders/liste/aufliste.h"

void Formulare_Auftragsliste_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAufliste>(QStringLiteral("TFAufliste"));
    // the orders in production and the parts
    // status of a position land later
    for (const char* k : {"TFKundAuf_in_Fertigung", "TFAuftrag_Teilestatus"})
        r.nochNichtGebaut(QLatin1String(k));
}
