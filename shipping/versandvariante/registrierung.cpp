// The variant shipping order's data module, made known to the main
// program's register.
#include "core/main/formularregister.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"

void Formulare_Versandvariante_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataVersandauftrag_Tarv>(QStringLiteral("T_dataVersandauftrag_Tarv"));
}
