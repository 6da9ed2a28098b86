/*
 * Thin front for the despatch-advice actions: each function checks its number first, calls the EDI
 * area through an interface when it is above zero, and reports the result under a routine name. A
 * number of 0 or below gives false without a call.
 */
#include "shipping/versandauftrag/vdalieferavis.h"

#include <QTreeWidget>

#include "core/forms/ergebnisanzeige.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vdabelege.h"

namespace vdalieferavis {

bool erzeugen(int Versandauftrag)
{
    return Versandauftrag > 0
        && _Ergebnis_Zeigen(Schnittstelle<IVdaBelege>().Lieferavis_Erzeugen(Versandauftrag),
                            QStringLiteral("TDM_EDI_VDALieferavis._VDA_Lieferavis_Erzeugen()"));
}

bool historie(QTreeWidget* Liste, int Versandauftrag)
{
    // A null list ends the chain before the interface is reached, since && stops at the first
    // false operand.
    return Liste && Versandauftrag > 0
        && _Ergebnis_Zeigen(Schnittstelle<IVdaBelege>().Lieferavis_Historie(Liste, Versandauftrag),
                            QStringLiteral("TDM_EDI_VDALieferavis._EDI_GetHistorie_Lieferschein()"));
}

bool loeschen(int Nummer)
{
    return Nummer > 0
        && _Ergebnis_Zeigen(Schnittstelle<IVdaBelege>().Lieferavis_Loeschen(Nummer),
                            QStringLiteral("DM_EDI_VDALieferavis._Delete_VDA_Date"));
}

bool zeigen(int Nummer)
{
    if (Nummer <= 0)
        return false;
    return _Ergebnis_Zeigen(Schnittstelle<IEdi>().Daten_Zeigen(1, Nummer), QStringLiteral("TDM_EDI"));
}

} // namespace vdalieferavis
