#pragma once
// The rows of a statement as field maps (upper-case field names), for the
// lists of the shipping windows.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "partners/daten/datenzugriff.h"
#include "platform/db/query.h"

namespace lieferschein_intern {

inline QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {})
{
    auto q = stammdaten::abfrage(t, sql, werte);
    q->open();
    QList<QVariantMap> zeilen;
    for (; !q->eof(); q->next()) {
        QVariantMap m;
        for (mv::db::Field* f : q->fields())
            m.insert(f->fieldName().toUpper(), f->value());
        zeilen << m;
    }
    q->close();
    return zeilen;
}

} // namespace lieferschein_intern
