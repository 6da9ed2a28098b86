// The supplier evaluations' window, made known to the main program's
// register (main menu "Lieferantenbewertung/Mängelberichte").
#include "core/launcher/formularregister.h"
#include "partners/bewertung/fliefbewert.h"

void Formulare_Lieferantenbewertung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLiefBewert>(QStringLiteral("TFLiefBewert"));
}
