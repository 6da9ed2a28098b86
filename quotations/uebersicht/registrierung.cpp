// The enquiry and quotation position overviews, made known to the main
// program's register (main menu, welcome window, the customer's quotations).
#include "core/main/formularregister.h"

void Formulare_Angebotsuebersicht_Registrieren(TFormularRegister& r)
{
    (void)r;
}
