#pragma once
// Small helpers the delivery-note services share: numbers rounded and shown.
#include <QString>
#include <cmath>

#include "core/util/zahlpruefung.h"

namespace lieferschein_intern {

// rounding to the nearest integer, halves to even; beyond the range of int
// its nearest end
inline int gerundet(double wert)
{
    return _Ganzzahl_Begrenzt(std::nearbyint(wert));
}

// a quantity in a message, without trailing zeros
inline QString zahlText(double wert)
{
    return QString::number(wert, 'g', 15);
}

} // namespace lieferschein_intern
