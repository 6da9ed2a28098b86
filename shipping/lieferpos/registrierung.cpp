// The delivery-note position overview, made known to the main program's
// register (main menu "Lieferscheinübersicht" and the welcome page).
#include "core/launcher/formularregister.h"
#include "shipping/lieferpos/fliefuebersicht.h"

void Formulare_Lieferpositionen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLiefUebersicht>(QStringLiteral("TFLiefUebersicht"));
}
