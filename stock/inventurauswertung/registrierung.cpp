// The stocktaking evaluation, made known to the main program's register
// (stock menu "Inventur", "Inventur-Auswertung").
#include "core/launcher/formularregister.h"
#include "stock/inventurauswertung/finventurauswertung.h"

void Formulare_Inventurauswertung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFInventurAuswertung>(QStringLiteral("TFInventurAuswertung"));
}
