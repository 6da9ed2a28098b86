// The time record overview and its editor, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"
#include "shopfloor/zeiterfassung/zeiterfassungbearbeiten.h"

void Formulare_Zeiterfassung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFZeitErf>(QStringLiteral("TFZeitErf"));
    r.registrieren<TZeiterfassungBearbeiten>(QStringLiteral("TZeiterfassungBearbeiten"));
}
