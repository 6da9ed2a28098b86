// The contacts modules, made known to the main program's register (made at
// start; the main menu "Kontakte" and the partner forms reach them by name).
#include "communication/contacts/daten/datageschaeftsbriefe.h"
#include "communication/contacts/daten/datakontakte.h"
#include "core/launcher/formularregister.h"

void Formulare_KontakteDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataGeschaeftsbriefe>(QStringLiteral("T_dataGeschaeftsbriefe"));
    r.modulRegistrieren<T_dataKontakte>(QStringLiteral("T_dataKontakte"));
}
