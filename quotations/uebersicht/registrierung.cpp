// The enquiry and quotation position overviews, made known to the main
// program's register (main menu, welcome window, the customer's quotations).
#include "core/launcher/formularregister.h"
#include "quotations/uebersicht/fangebotuebersicht.h"
#include "quotations/uebersicht/fkundenanfrposueber.h"

void Formulare_Angebotsuebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAngebotUebersicht>(QStringLiteral("TFAngebotUebersicht"));
    r.registrieren<TFKundenAnfrPosUeber>(QStringLiteral("TFKundenAnfrPosUeber"));
}
