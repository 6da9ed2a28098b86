// The serial number dialog, made known to the main program's register (the
// "Seriennummern" buttons of delivery notes and customer orders).
#include "core/launcher/formularregister.h"
#include "stock/seriennr/fseriennummeredit.h"

void Formulare_Seriennummern_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFSeriennummer_Edit>(QStringLiteral("TFSeriennummer_Edit"));
}
