// The rights window, made known to the main program's register (main menu
// "System" > "Sicherheitseinstellung").
#include "admin/rights/fappguardeinstellung.h"
#include "core/launcher/formularregister.h"

void Formulare_Rechte_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAppGuardEinstellung>(QStringLiteral("TFAppGuardEinstellung"));
}
