/*
 * Turns the stored order text into a tick list and back: Liste matches the stored lines against
 * Namen, and Text writes the ticked names out again, so a line that matches no name is gone after
 * one round trip.
 */
#include "admin/settings/bestelltext.h"

#include <QRegularExpression>

namespace Bestelltext {

const QStringList& Namen()
{
    static const QStringList n{QStringLiteral("Beschreibung"), QStringLiteral("Materialwerkstoff"),
                               QStringLiteral("Materialformat"), QStringLiteral("Materialbezeichnung")};
    return n;
}

QList<TEintrag> Liste(const QString& Gespeichert)
{
    QStringList offen = Namen();
    QList<TEintrag> l;
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    for (const QString& zeile : Gespeichert.split(zeilenende)) {
        const QString z = zeile.trimmed();
        // A matched name is emptied, not removed, so the others keep their default order and a
        // repeated line finds nothing. The isEmpty test keeps a blank line from matching an
        // emptied name.
        for (QString& name : offen) {
            if (!name.isEmpty() && name.compare(z, Qt::CaseInsensitive) == 0) {
                l.append({name, true});
                name.clear();
                break;
            }
        }
    }
    for (const QString& name : offen) {
        if (!name.isEmpty())
            l.append({name, false});
    }
    return l;
}

QString Text(const QList<TEintrag>& Liste)
{
    QString t;
    for (const TEintrag& e : Liste) {
        if (e.Gewaehlt)
            t += e.Name + QStringLiteral("\r\n");
    }
    return t;
}

} // namespace Bestelltext
