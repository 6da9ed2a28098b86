/*
 * Passes the calls of IVdaBelege to two modules: lieferavis() fetches the one for despatch
 * advices, rechnung() the one for invoices. Both are fetched anew for each call and the results go
 * back unchanged, so the class holds no state. Deleting takes the Nummer, creating and the history
 * take the number of the shipping order or invoice.
 */
#include "interfaces/schnittstellen/vdabelege.h"

#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/vda/daten/vdalieferavis.h"
#include "interfaces/vda/daten/vdarechnung.h"

namespace {

TDM_EDI_VDALieferavis& lieferavis()
{
    return _Dienst_Der_Anwendung(DM_EDI_VDALieferavis);
}

TDM_EDI_VDARechnung& rechnung()
{
    return _Dienst_Der_Anwendung(DM_EDI_VDARechnung);
}

} // namespace

TErgebnis<> TVdaBelege::Lieferavis_Erzeugen(int Versandauftrag)
{
    return lieferavis()._VDA_Lieferavis_Erzeugen(Versandauftrag);
}

TErgebnis<> TVdaBelege::Lieferavis_Historie(QTreeWidget* Liste, int Versandauftrag)
{
    return lieferavis()._EDI_GetHistorie_Lieferschein(Liste, Versandauftrag);
}

TErgebnis<> TVdaBelege::Lieferavis_Loeschen(int Nummer)
{
    return lieferavis()._Delete_VDA_Date(Nummer);
}

TErgebnis<> TVdaBelege::Rechnung_Erzeugen(int RechNr)
{
    return rechnung()._VDA_Rechnung_Erzeugen(RechNr);
}

TErgebnis<> TVdaBelege::Rechnung_Historie(QTreeWidget* Liste, int RechNr)
{
    return rechnung()._EDI_GetHistorie_MV_EXPORT(Liste, RechNr);
}

TErgebnis<> TVdaBelege::Rechnung_Loeschen(int Nummer)
{
    return rechnung()._Delete_VDA_Daten(Nummer);
}
