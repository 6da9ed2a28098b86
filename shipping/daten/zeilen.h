#pragma once
// The rows of a statement as field maps (upper-case field names), and a
// statement with its bound values, for the lists of the shipping windows.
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

inline QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {})
{
    auto q = datenzugriff::abfrage(t, sql, werte);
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

inline QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const TAbfrage& a)
{
    return zeilenLesen(t, a.Sql, a.Werte);
}

} // namespace lieferschein_intern
