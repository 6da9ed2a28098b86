// The production order overview, pick list and print dialog, made known to the main
// program's register (menu "Fertigungsauftragsübersicht", "Liste F8" of the
// production order window).
#include "core/launcher/formularregister.h"
#include "disposition/fertuebersicht/ffertaufdru.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"

void Formulare_Fertigungsuebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLagerAufUebersicht>(QStringLiteral("TFLagerAufUebersicht"));
    r.registrieren<TFLAufPList>(QStringLiteral("TFLAufPList"));
    r.registrieren<TFFertAufDru>(QStringLiteral("TFFertAufDru"));
}
