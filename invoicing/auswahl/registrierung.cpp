// The invoice picker and the row pickers between order, delivery note and
// invoice, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "invoicing/auswahl/frechlist.h"
#include "invoicing/auswahl/positionsauswahl.h"

void Formulare_Rechnungsauswahl_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFRechList>(QStringLiteral("TFRechList"));
    r.registrieren<TFAufPosRech>(QStringLiteral("TFAufPosRech"));
    r.registrieren<TFPreisArtikelAuftrag>(QStringLiteral("TFPreisArtikelAuftrag"));
    r.registrieren<TFRechpos>(QStringLiteral("TFRechpos"));
    r.registrieren<TFLiefsch_RechAdressen>(QStringLiteral("TFLiefsch_RechAdressen"));
    r.registrieren<TFLiefRechnungen>(QStringLiteral("TFLiefRechnungen"));
}
