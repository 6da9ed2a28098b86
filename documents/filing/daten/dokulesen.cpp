/*
 * Runs a query with bound values inside a TransaktionsLauf and hands the rows back as maps; zeile
 * builds on zeilen and so fetches the full result before keeping one row.
 */
#include "documents/filing/daten/dokulesen.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionslauf.h"

namespace dokulesen {

QList<QVariantMap> zeilen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    TransaktionsLauf lauf(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
    QList<QVariantMap> z = lauf.zeilen(sql, werte);
    lauf.festschreiben();
    return z;
}

QVariantMap zeile(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    const QList<QVariantMap> z = zeilen(t, sql, werte);
    return z.isEmpty() ? QVariantMap() : z.first();
}

} // namespace dokulesen
