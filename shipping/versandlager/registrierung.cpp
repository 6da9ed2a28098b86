// The dispatch store, made known to the main program's register (main menu
// "Versandlager").
#include "core/main/formularregister.h"
#include "shipping/versandlager/fversandlager.h"

void Formulare_Versandlager_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFVersandLager>(QStringLiteral("TFVersandLager"));
}
