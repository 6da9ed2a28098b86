// The production order overview and pick list, made known to the main
// program's register (menu "Fertigungsauftragsübersicht", "Liste F8" of the
// production order window).
#include "core/main/formularregister.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"

void Formulare_Fertigungsuebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLagerAufUebersicht>(QStringLiteral("TFLagerAufUebersicht"));
    r.registrieren<TFLAufPList>(QStringLiteral("TFLAufPList"));
}
