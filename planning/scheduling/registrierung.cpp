// The scheduling windows, made known to the main program's register (the
// order scheduling dialog of the dispositions, its day-load detail, the
// planning groups of the menu).
#include "core/launcher/formularregister.h"
#include "planning/scheduling/fkostenstellengruppenplanung.h"
#include "planning/scheduling/fterminierungauftrag.h"
#include "planning/scheduling/fterminierungdetail.h"

void Formulare_Terminierung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFrm_Terminierung_Auftrag>(QStringLiteral("TFrm_Terminierung_Auftrag"));
    r.registrieren<TFrm_Terminierung_Detail>(QStringLiteral("TFrm_Terminierung_Detail"));
    r.registrieren<TFKostenstellenGruppenPlanung>(QStringLiteral("TFKostenstellenGruppenPlanung"));
}
