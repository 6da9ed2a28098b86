#pragma once
// A failed step of the delivery-note services, reported through the problem
// report with the database's own message.
#include <QString>
#include <exception>

#include "core/data/dataglobal.h"
#include "partners/daten/datenzugriff.h"

namespace lieferschein_intern {

inline void melden(const QString& routine, const QString& meldung, const std::exception& e)
{
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(routine, meldung, stammdaten::fehlerText(e), &e);
}

} // namespace lieferschein_intern
