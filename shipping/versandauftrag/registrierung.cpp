// The shipping-order data module, made known to the main program's register.
#include "core/main/formularregister.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

void Formulare_Versandauftrag_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataVersandauftrag>(QStringLiteral("T_dataVersandauftrag"));
}
