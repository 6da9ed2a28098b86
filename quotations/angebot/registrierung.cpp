// The program-wide quotation service, made known to the main program's
// register.
#include "core/launcher/formularregister.h"
#include "quotations/angebot/dataangebot.h"

void Formulare_Angebotsdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataAngebot>(QStringLiteral("T_dataAngebot"));
}
