// The controlling windows, made known to the main program's register (main
// menu "&Umsatzstatistik", the "Umsatz" buttons of the article, customer
// and sales-agent windows through _Umsatzauswertung_Oeffnen; menu
// "Nachkalkulation Fertigungsaufträge" and the production order window's
// "Nachkalkulation"; the customer-order post-calculation through
// _Nachkalkulation_Auftrag_Oeffnen; menu "Produktionsleistung" and
// "Kostenanalyse Produktionsausschuss"; menu "Controlling").
#include "controlling/fenster/fcontrolling.h"
#include "controlling/fenster/fnkfertauf.h"
#include "controlling/fenster/fnkkundenauftrag.h"
#include "controlling/fenster/fproduktion.h"
#include "controlling/fenster/fumsatz.h"
#include "core/launcher/formularregister.h"

void Formulare_Controlling_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFUmsatz>(QStringLiteral("TFUmsatz"));
    r.registrieren<TFNKFertAuf>(QStringLiteral("TFNKFertAuf"));
    r.registrieren<TFNkKundenauftrag>(QStringLiteral("TFNkKundenauftrag"));
    r.registrieren<TFProduktionsleistung>(QStringLiteral("TFProduktionsleistung"));
    r.registrieren<TFAusschussKostenAnalyse>(QStringLiteral("TFAusschussKostenAnalyse"));
    r.registrieren<TFControlling>(QStringLiteral("TFControlling"));
}
