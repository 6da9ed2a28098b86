// The dispatch store, made known to the main program's register (main menu
// "Versandlager").
#include "core/launcher/formularregister.h"
#include "shipping/versandlager/fversandlager.h"

void Formulare_Versandlager_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFVersandLager>(QStringLiteral("TFVersandLager"));
}
