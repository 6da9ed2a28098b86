// Rows of a query as values by field name.
#include "invoicing/daten/satzwerte.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace rechnung_intern {

QVariantMap satzWerte(const mv::db::DataSet& Daten)
{
    QVariantMap z;
    if (Daten.eof())
        return z;
    for (mv::db::Field* f : Daten.fields())
        z.insert(f->fieldName(), f->value());
    return z;
}

QList<QVariantMap> alleSatzWerte(mv::db::DataSet& Daten)
{
    QList<QVariantMap> zeilen;
    for (; !Daten.eof(); Daten.next())
        zeilen.append(satzWerte(Daten));
    return zeilen;
}

} // namespace rechnung_intern
