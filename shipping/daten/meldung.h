#pragma once
// A failed step of the delivery-note services, reported through the problem
// report with the database's own message.
#include <QString>
#include <cmath>
#include <exception>

#include "core/data/dataglobal.h"
#include "core/util/zahlpruefung.h"
#include "core/data/datenzugriff.h"

namespace lieferschein_intern {

inline void melden(const QString& routine, const QString& meldung, const std::exception& e)
{
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(routine, meldung, datenzugriff::fehlerText(e), &e);
}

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
