// The stock overview, made known to the main program's register (stock menu
// "Lagerübersicht", the launcher's _Lageruebersicht_Oeffnen).
#include "core/launcher/formularregister.h"
#include "stock/uebersicht/flageruebersicht.h"

void Formulare_Lageruebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLagerUebersicht>(QStringLiteral("TFLagerUebersicht"));
}
