#include "shipping/versandauftrag/vdalieferavis.h"

#include <QTreeWidget>

#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vdabelege.h"

namespace vdalieferavis {

bool erzeugen(int Versandauftrag)
{
    return Versandauftrag > 0 && Schnittstelle<IVdaBelege>().Lieferavis_Erzeugen(Versandauftrag);
}

bool historie(QTreeWidget* Liste, int Versandauftrag)
{
    return Liste && Versandauftrag > 0 && Schnittstelle<IVdaBelege>().Lieferavis_Historie(Liste, Versandauftrag);
}

bool loeschen(int Nummer)
{
    return Nummer > 0 && Schnittstelle<IVdaBelege>().Lieferavis_Loeschen(Nummer);
}

bool zeigen(int Nummer)
{
    if (Nummer <= 0)
        return false;
    Schnittstelle<IEdi>().Daten_Zeigen(1, Nummer);
    return true;
}

} // namespace vdalieferavis
