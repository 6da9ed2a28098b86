/*
 * Turns the query's rows into lines, starting at its current row; Liste and anzahl are added to,
 * never reset, so several queries can fill one list.
 */
#include "partners/daten/kontaktzeilen.h"

#include "platform/db/query.h"

namespace stammdaten {

void kontaktZeilen(mv::db::Query* q, QStringList& Liste, int& anzahl, bool nameNoetig)
{
    for (; !q->eof(); q->next()) {
        if (nameNoetig && q->field(0).isNull())
            continue;
        if (q->field(1).isNull())
            continue;
        const QString adresse = q->field(1).asString();
        if (adresse.isEmpty())
            continue;
        Liste << q->field(0).asString() + QStringLiteral(" : ") + adresse;
        ++anzahl;
    }
}

} // namespace stammdaten
