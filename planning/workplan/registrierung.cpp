// The overall work plan editor, made known to the main program's register
// (the article form and both dispositions open it by name).
#include "core/launcher/formularregister.h"
#include "planning/workplan/fgesamtarbeitsplan.h"

void Formulare_Gesamtarbeitsplan_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFGesamtarbeitsplan>(QStringLiteral("TFGesamtarbeitsplan"));
}
