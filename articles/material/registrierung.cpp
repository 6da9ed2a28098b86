// The material master form, made known to the main program's register
// (main menu "Material", the launcher's _Material_Oeffnen).
#include "articles/material/fmatstamm.h"
#include "core/launcher/formularregister.h"

void Formulare_Material_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFMatstamm>(QStringLiteral("TFMatstamm"));
}
