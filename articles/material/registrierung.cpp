// The material master form and the material dialogs, made known to the main program's register
// (main menu "Material", the launcher's _Material_Oeffnen).
#include "articles/material/fmatstamm.h"
#include "articles/material/materialdialoge.h"
#include "core/launcher/formularregister.h"

void Formulare_Material_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFMatstamm>(QStringLiteral("TFMatstamm"));
    r.registrieren<TFMaterialRest>(QStringLiteral("TFMaterialRest"));
    r.registrieren<TMaterialnummerNeu>(QStringLiteral("TMaterialnummerNeu"));
}
