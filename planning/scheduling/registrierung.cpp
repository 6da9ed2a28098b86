// The scheduling windows, made known to the main program's register (the
// order scheduling dialog of the dispositions, its day-load detail, the
// planning groups and the load matrix of the menu and the welcome page).
#include "core/launcher/formularregister.h"
#include "planning/scheduling/fkostenstellengruppenplanung.h"
#include "planning/scheduling/fterminierungauftrag.h"
#include "planning/scheduling/fterminierungdetail.h"
#include "planning/scheduling/fterminierungmatrix.h"

void Formulare_Terminierung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFrm_Terminierung_Auftrag>(QStringLiteral("TFrm_Terminierung_Auftrag"));
    r.registrieren<TFrm_Terminierung_Detail>(QStringLiteral("TFrm_Terminierung_Detail"));
    r.registrieren<TFKostenstellenGruppenPlanung>(QStringLiteral("TFKostenstellenGruppenPlanung"));
    r.registrieren<TFrm_Terminierung_Matrix>(QStringLiteral("TFrm_Terminierung_Matrix"));
}
