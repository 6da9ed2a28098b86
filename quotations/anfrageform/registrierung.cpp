// The enquiry window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "quotations/anfrageform/fkundenanfrage.h"

void Formulare_Anfrageformular_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKundenAnfrage>(QStringLiteral("TFKundenAnfrage"));
}
