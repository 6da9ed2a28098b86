/*
 * Reads the deviation event that Daten holds after its last check and passes it to the IEreignisse
 * interface, stopping when the read failed or gave no event.
 */
#include "shopfloor/terminal/zeitabwereignis.h"

#include "core/forms/ergebnisanzeige.h"
#include "core/schnittstellen/ereignisse.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/variants/datazeittarv.h"

void _ZeitAbw_Ereignis_Ausloesen(T_dataZeitTarv& Daten)
{
    const TErgebnis<std::optional<TEreignisAusloesung>> e = Daten.ZeitAbw_Ereignis();
    if (!_Ergebnis_Zeigen(e, QStringLiteral("ZeitAbw_Ereignis_Ausloesen")) || !e->has_value())
        return;
    Schnittstelle<IEreignisse>().Ereignis_Ausloesen((*e)->Ereignis, (*e)->Werte);
}
