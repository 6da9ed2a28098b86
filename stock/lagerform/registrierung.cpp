// The stock form of a part, made known to the main program's register
// (the launcher's _Lager_Oeffnen and every "Lager" button), and the boxes of
// the stock service's booking for callers that show nothing themselves.
#include "core/launcher/formularregister.h"
#include "stock/lagerform/flager.h"
#include "stock/lagerform/flagerauswertung.h"
#include "stock/lagerform/lageransprache.h"

void Formulare_Lagerform_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLager>(QStringLiteral("TFLager"));
    r.registrieren<TFLagerAuswertung>(QStringLiteral("TFLagerAuswertung"));
    Lager_Ansprache_Einrichten();
}
