// The open-operations dialogs of the delivery-note take-over, made known to
// the main program's register.
#include "core/launcher/formularregister.h"
#include "shipping/arbeitsgaenge/fbuchungag.h"
#include "shipping/arbeitsgaenge/fhinweisag.h"

void Formulare_Offene_Arbeitsgaenge_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFOffene_Arbeitsgaenge>(QStringLiteral("TFOffene_Arbeitsgaenge"));
    r.registrieren<TFOffene_Arbeitsgaenge_2>(QStringLiteral("TFOffene_Arbeitsgaenge_2"));
}
