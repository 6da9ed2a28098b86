#pragma once
// The sort list of the stock overview pages: items with their expression,
// ticked or not, in the user's order, and one direction for all.
#include <QList>
#include <QString>

struct TSortEintrag {
    QString Titel;     // "Artikelnummer"
    QString Ausdruck;  // "L.TEILENR" or "L.DATUM, L.NUMMER"
    bool Aktiv = false;
};

// "order by " + every ticked item in list order, each part of its
// expression with " asc" or " desc", separated by ", "; with nothing
// ticked the page's default order ("order by " + Vorgabe). A movement page
// ends with its number so that rows of one moment keep a stable order.
QString _Sortierung_SQL(const QList<TSortEintrag>& Eintraege, bool Absteigend, const QString& Vorgabe,
                        const QString& Schluss = QString());
