// The quotation pickers (positions, order position link, quotation list), made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "quotations/angebotauswahl/fangebotauswahlaufpos.h"
#include "quotations/angebotauswahl/fangebotliste.h"
#include "quotations/angebotauswahl/fangposauswahl.h"

void Formulare_Angebotsauswahl_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAngpos_Auswahl>(QStringLiteral("TFAngpos_Auswahl"));
    r.registrieren<TFAngebot_AuswahlAufPos>(QStringLiteral("TFAngebot_AuswahlAufPos"));
    r.registrieren<TFAngebotListe>(QStringLiteral("TFAngebotListe"));
}
