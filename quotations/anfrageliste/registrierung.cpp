// The enquiry list and the enquiry position picker, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "quotations/anfrageliste/fkundenanfragelist.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"

void Formulare_Anfrageliste_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKundenAnfrageList>(QStringLiteral("TFKundenAnfrageList"));
    r.registrieren<TFKundenAnfrPosAuswahl>(QStringLiteral("TFKundenAnfrPosAuswahl"));
}
