// The enquiry list, made known to the main program's register.
#include "core/main/formularregister.h"
#include "quotations/anfrageliste/fkundenanfragelist.h"

void Formulare_Anfrageliste_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKundenAnfrageList>(QStringLiteral("TFKundenAnfrageList"));
}
