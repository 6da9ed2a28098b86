#pragma once
// A failed step of the invoice services, reported through the problem
// report with the database's own message.
#include <QString>
#include <exception>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"

namespace rechnung_intern {

inline void melden(const QString& routine, const QString& meldung, const std::exception& e)
{
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(routine, meldung, datenzugriff::fehlerText(e), &e);
}

// the invoice counter held elsewhere: the report says so in plain words
inline void nummerBelegtMelden(const QString& routine, const QString& text)
{
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(routine, text, QString(), nullptr);
}

// a value of 0 or less (or empty text) as NULL
inline QVariant oderNull(int v)
{
    return v > 0 ? QVariant(v) : QVariant();
}
inline QVariant oderNull(const QString& v)
{
    return v.isEmpty() ? QVariant() : QVariant(v);
}

} // namespace rechnung_intern
