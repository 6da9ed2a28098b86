#pragma once
// A statement with its bound values, as the list builders of the shipping
// windows make them, and its rows as field maps (the kit's reading,
// datenzugriff::zeilenLesen).
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/datenzugriff.h"
#include "platform/db/query.h"

namespace lieferschein_intern {

// a statement with its bound values, as the list builders make them
struct TAbfrage {
    QString Sql;
    QVariantMap Werte;
};

using datenzugriff::zeilenLesen;

inline QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const TAbfrage& a)
{
    return datenzugriff::zeilenLesen(t, a.Sql, a.Werte);
}

} // namespace lieferschein_intern
