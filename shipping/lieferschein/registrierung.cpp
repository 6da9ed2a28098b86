// The delivery-note window, made known to the main program's register (main
// menu "&Lieferschein", the form launcher's _Lieferschein_Oeffnen, the
// order form and the dispatch store).
#include "core/launcher/formularregister.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/lieferschein/lieferscheinliste.h"

void Formulare_Lieferschein_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLieferschein_Kunde>(QStringLiteral("TFLieferschein_Kunde"));
    r.registrieren<TFLieferscheinListe>(QStringLiteral("TFLieferscheinListe"));
}
