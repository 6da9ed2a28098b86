// The window of delivery notes to suppliers, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"
#include "purchasing/lieferantlieferschein/fliefliefapl.h"
#include "purchasing/lieferantlieferschein/flieflisten.h"
#include "purchasing/lieferantlieferschein/fliefliefneu.h"

// Each window is registered under its own class name as text, since other code opens it by that
// string, as the position overview does with "TFLieferscheinLieferant". A name that differs from
// the class breaks such calls at run time, not at compile time. The register belongs to the caller
// and is just filled here.
void Formulare_LieferantLieferschein_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLieferscheinLieferant>(QStringLiteral("TFLieferscheinLieferant"));
    r.registrieren<TFLiefLieferant_Neu>(QStringLiteral("TFLiefLieferant_Neu"));
    r.registrieren<TFLiefscheinListeLieferant>(QStringLiteral("TFLiefscheinListeLieferant"));
    r.registrieren<TFLiefschLieferantUebersicht>(QStringLiteral("TFLiefschLieferantUebersicht"));
    r.registrieren<TFLiefpos_Lief_zurueck>(QStringLiteral("TFLiefpos_Lief_zurueck"));
    r.registrieren<TFLiefLieferant_Apl>(QStringLiteral("TFLiefLieferant_Apl"));
    r.registrieren<TFBearbeitungAendern>(QStringLiteral("TFBearbeitungAendern"));
}
