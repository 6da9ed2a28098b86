// The delivery evaluations, made known to the main program's register (main
// menu "Auswertung Lieferungen" and "Herstellernummer").
#include "core/launcher/formularregister.h"
#include "shipping/auswertung/fherstellernummer.h"
#include "shipping/auswertung/fliefauswert.h"

void Formulare_Lieferauswertung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLiefAuswert>(QStringLiteral("TFLiefAuswert"));
    r.registrieren<TFHerstellerNummer>(QStringLiteral("TFHerstellerNummer"));
}
