// The open order positions picker, made known to the main program's
// register (requisitions, purchase orders, delivery notes, shipping, the
// order form and the settings open it by class name).
#include "core/launcher/formularregister.h"
#include "orders/auswahl/aufoffpos.h"

void Formulare_Auftragsauswahl_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAufOffPos>(QStringLiteral("TFAufOffPos"));
}
