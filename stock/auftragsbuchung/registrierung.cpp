// The booking dialogs of order positions, made known to the main program's
// register (the production order window, the customer order form and the
// stock menu open them by name).
#include "core/launcher/formularregister.h"
#include "stock/auftragsbuchung/flauflagerbuchen.h"
#include "stock/auftragsbuchung/fmatabbuchen.h"

void Formulare_Auftragsbuchung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLAufLagerbuchen>(QStringLiteral("TFLAufLagerbuchen"));
    r.registrieren<TFKAufLagerbuchen>(QStringLiteral("TFKAufLagerbuchen"));
    r.registrieren<TFMatAbbuchen>(QStringLiteral("TFMatAbbuchen"));
}
