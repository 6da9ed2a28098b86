#pragma once
// A procedure's output, read as a QVariant, as the number its routine answers.
#include <QVariant>

#include "core/data/ergebnis.h"

inline TErgebnis<double> alsZahl(const TErgebnis<QVariant>& r)
{
    if (!r)
        return r;
    return r->toDouble();
}

inline TErgebnis<int> alsGanzzahl(const TErgebnis<QVariant>& r)
{
    if (!r)
        return r;
    return r->toInt();
}
