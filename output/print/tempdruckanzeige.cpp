/*
 * Passes print-record results to the shared display, then reduces them to plain values.
 */
#include "output/print/tempdruckanzeige.h"

#include "core/forms/ergebnisanzeige.h"

int _TempDruck_Id(const TErgebnis<int>& Ergebnis)
{
    _Ergebnis_Zeigen(Ergebnis, QStringLiteral("_Selected_To_TempDruck"));
    return Ergebnis.wertOder(0);
}

bool _TempDruck_Geloescht(const TErgebnisBasis& Ergebnis)
{
    // The display call's return value doubles as the success flag.
    return _Ergebnis_Zeigen(Ergebnis, QStringLiteral("_TempDruck_Delete"));
}
