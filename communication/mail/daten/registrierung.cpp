// The outbox module, made known to the main program's register (the
// invoice form and the main window reach it by name).
#include "communication/mail/daten/datapostausgang.h"
#include "core/launcher/formularregister.h"

void Formulare_MailDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataPostausgang>(QStringLiteral("T_dataPostausgang"));
}
