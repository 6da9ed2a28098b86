// The order evaluations, made known to the main program's register (main
// menu, the order form's change evaluation).
#include "core/main/formularregister.h"

void Formulare_Auftragsauswertungen_Registrieren(TFormularRegister& r)
{
    (void)r;
}
