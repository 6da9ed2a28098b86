#pragma once
// The rows of an invoicing query as values by field name, for the windows
// and steps that pass whole rows on (heads, positions, picker rows).
#include <QList>
#include <QVariantMap>

namespace mv::db {
class DataSet;
}

namespace rechnung_intern {

// the current row's values by field name (empty at the end of the data)
QVariantMap satzWerte(const mv::db::DataSet& Daten);
// every row from the current one to the end, each its values by field name
QList<QVariantMap> alleSatzWerte(mv::db::DataSet& Daten);

} // namespace rechnung_intern
