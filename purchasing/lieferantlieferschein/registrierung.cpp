// The window of delivery notes to suppliers, made known to the main
// program's register.
#include "core/main/formularregister.h"
#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"
#include "purchasing/lieferantlieferschein/fliefliefneu.h"

void Formulare_LieferantLieferschein_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLieferscheinLieferant>(QStringLiteral("TFLieferscheinLieferant"));
    r.registrieren<TFLiefLieferant_Neu>(QStringLiteral("TFLiefLieferant_Neu"));
}
