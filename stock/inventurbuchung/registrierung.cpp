// The stocktaking and correction booking dialog, made known to the main
// program's register (the launcher's _Inventurbuchung_Oeffnen).
#include "core/launcher/formularregister.h"
#include "stock/inventurbuchung/finventurbuchungen.h"

void Formulare_Inventurbuchung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFInventurBuchungen>(QStringLiteral("TFInventurBuchungen"));
}
