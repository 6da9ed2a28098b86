// The load-carrier types and the pallet account, made known to the main
// program's register (main menu "Ladungsträger" and "Palettenkonto").
#include "core/launcher/formularregister.h"
#include "shipping/paletten/fpalettenart.h"
#include "shipping/paletten/fpalettenauswahl.h"
#include "shipping/paletten/fpalettenkonto.h"

void Formulare_Paletten_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPalettenart>(QStringLiteral("TFPalettenart"));
    r.registrieren<TFPalettenkonto>(QStringLiteral("TFPalettenkonto"));
    r.registrieren<TFPalettenAuswahl>(QStringLiteral("TFPalettenAuswahl"));
}
