// The telephony module, made known to the main program's register (made at
// the main window's first show; the main menu and the partner forms reach
// it by name).
#include "communication/telephony/daten/dmtapi.h"
#include "core/launcher/formularregister.h"

void Formulare_TelefonieDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<TDM_TAPI>(QStringLiteral("TDM_TAPI"));
}
