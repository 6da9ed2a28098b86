// The invoice picker, made known to the main program's register (the
// invoice form's and the payment entry's "Liste F8").
#include "core/main/formularregister.h"
#include "invoicing/auswahl/frechlist.h"

void Formulare_Rechnungsauswahl_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFRechList>(QStringLiteral("TFRechList"));
}
