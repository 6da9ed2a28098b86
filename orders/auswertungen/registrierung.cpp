// The order evaluations, made known to the main program's register (main
// menu, the order form's change evaluation).
#include "core/launcher/formularregister.h"
#include "orders/auswertungen/faenderungen.h"
#include "orders/auswertungen/fauswertungmk.h"
#include "orders/auswertungen/flieferplan.h"

void Formulare_Auftragsauswertungen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAuswertungMK>(QStringLiteral("TFAuswertungMK"));
    r.registrieren<TFLieferplanauf_Uebersicht>(QStringLiteral("TFLieferplanauf_Uebersicht"));
    r.registrieren<TFLieferplanauf_Deckung>(QStringLiteral("TFLieferplanauf_Deckung"));
    r.registrieren<TFAufPos_AuswertungAenderungen>(QStringLiteral("TFAufPos_AuswertungAenderungen"));
}
