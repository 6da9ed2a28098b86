#pragma once
// Small helpers the invoice services share.
#include <QString>
#include <QVariant>

namespace rechnung_intern {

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
