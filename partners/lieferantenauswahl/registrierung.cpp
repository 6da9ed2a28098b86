// The supplier selection, made known to the main program's register (the
// supplier form's "Auswahl").
#include "core/launcher/formularregister.h"
#include "partners/lieferantenauswahl/flieferantenauswahl.h"

void Formulare_Lieferantenauswahl_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLieferantenAuswahl>(QStringLiteral("TFLieferantenAuswahl"));
}
