// The stock form of a part, made known to the main program's register
// (the launcher's _Lager_Oeffnen and every "Lager" button).
#include "core/launcher/formularregister.h"
#include "stock/lagerform/flager.h"
#include "stock/lagerform/flagerauswertung.h"

void Formulare_Lagerform_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLager>(QStringLiteral("TFLager"));
    r.registrieren<TFLagerAuswertung>(QStringLiteral("TFLagerAuswertung"));
}
