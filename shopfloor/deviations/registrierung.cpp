// The windows of time deviations, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/deviations/fzeitabwassisttarv.h"
#include "shopfloor/deviations/fzeitabwdef.h"

void Formulare_Zeitabweichung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFZeitAbwDef>(QStringLiteral("TFZeitAbwDef"));
    r.registrieren<TFZeitAbwAssistTarv>(QStringLiteral("TFZeitAbwAssistTarv"));
}
