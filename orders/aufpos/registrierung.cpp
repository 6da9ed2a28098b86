// The production-papers window, made known to the main program's register
// (the order form's "Fertigungsbelege" opens it by class name).
#include "core/launcher/formularregister.h"
#include "orders/aufpos/faufpos.h"

void Formulare_Fertigungsbelege_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAufpos>(QStringLiteral("TFAufpos"));
}
