// The ORDER BY clause of a stock overview page.
#include "stock/uebersicht/sortierung.h"

#include <QStringList>

// Builds the clause in one pass over the active entries, splitting each expression at its commas
// so that every column carries the direction and a repeated column is taken once.
QString _Sortierung_SQL(const QList<TSortEintrag>& Eintraege, bool Absteigend, const QString& Vorgabe,
                        const QString& Schluss)
{
    const QString richtung = Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QStringList teile;
    for (const TSortEintrag& e : Eintraege) {
        if (!e.Aktiv)
            continue;
        for (const QString& ausdruck : e.Ausdruck.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!teile.contains(ausdruck.trimmed() + richtung))
                teile << ausdruck.trimmed() + richtung;
    }
    if (teile.isEmpty())
        return QStringLiteral("order by ") + Vorgabe;
    // "L.DATUM, L.NUMMER" descending already contains "L.NUMMER ", so that ending is not added
    // twice.
    if (!Schluss.isEmpty() && !teile.join(QLatin1Char(' ')).contains(Schluss + QLatin1Char(' ')))
        teile << Schluss + richtung;
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}
