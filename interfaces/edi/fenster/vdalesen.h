#pragma once
// What the EDI windows read of the call-off data module (TDM_EDI_VDA): the
// value, or, when the read failed, `Sonst` after the error is shown under
// the module's routine ("_Get_DelFor511_Daten()").
#include <QString>
#include <utility>

#include "core/data/ergebnis.h"
#include "core/forms/ergebnisanzeige.h"

template <class T>
T _VDA_Gelesen(const TErgebnis<T>& Ergebnis, const char* Routine, T Sonst = T())
{
    _Ergebnis_Zeigen(Ergebnis, QStringLiteral("TDM_EDI_VDA.") + QLatin1String(Routine));
    return Ergebnis.wertOder(std::move(Sonst));
}
