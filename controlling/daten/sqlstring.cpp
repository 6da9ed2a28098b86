/*
 * Collects the parts of a select statement and joins them; the lists can be filled in any order,
 * since BuildStatement alone sets the clause order.
 */
#include "controlling/daten/sqlstring.h"

void TSQLString::AddUnique(QStringList& Liste, const QString& Text)
{
    const QString t = Text.trimmed();
    for (const QString& s : Liste) {
        if (s.trimmed().compare(t, Qt::CaseInsensitive) == 0)
            return;
    }
    Liste << t;
}

QString TSQLString::BuildStatement() const
{
    QStringList z;
    z << QStringLiteral("select ") + SelectList.join(QStringLiteral(", "));
    z << QStringLiteral("from ");
    // Each entry becomes a line without a separator, so further tables must bring their own
    // "join".
    z << FromList;
    if (!WhereList.isEmpty()) {
        z << QStringLiteral("where ") << WhereList.first();
        for (qsizetype i = 1; i < WhereList.size(); ++i)
            z << QStringLiteral("and ") + WhereList.at(i);
    }
    if (!GroupByList.isEmpty())
        z << QStringLiteral("group by ") + GroupByList.join(QStringLiteral(", "));
    if (!OrderByList.isEmpty())
        z << QStringLiteral("order by ") + OrderByList.join(QStringLiteral(", "));
    return z.join(QStringLiteral("\r\n"));
}
