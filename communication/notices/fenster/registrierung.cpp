// The tab of the automatic notices, made known to the main program's
// register (the article, customer, supplier and customer-order forms embed
// it by name).
#include "communication/notices/fenster/fautohinweise.h"
#include "core/launcher/formularregister.h"

void Formulare_AutoHinweise_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAutomatische_Hinweise>(QStringLiteral("TFAutomatische_Hinweise"));
}
