// The program-wide enquiry service, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "quotations/anfrage/kundenanfragedm.h"

void Formulare_Anfragedaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<TKundenanfrageDM>(QStringLiteral("TKundenanfrageDM"));
}
