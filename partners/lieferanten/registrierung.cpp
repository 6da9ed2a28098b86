// The supplier windows, made known to the main program's register (main
// menu "Lieferanten", the launcher's _Lieferant_Oeffnen and supplier pick).
#include "core/launcher/formularregister.h"
#include "partners/lieferanten/flieferst.h"
#include "partners/lieferanten/flieflst.h"

void Formulare_Lieferanten_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLieferst>(QStringLiteral("TFLieferst"));
    r.registrieren<TFLiefLst>(QStringLiteral("TFLiefLst"));
}
