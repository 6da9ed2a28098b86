#include "core/main/geheimnisse.h"

#include <QStringList>

namespace {
QStringList& liste()
{
    static QStringList l;
    return l;
}
} // namespace

void _Geheimnis_Merken(const QString& Geheimnis)
{
    if (Geheimnis.size() < 4 || liste().contains(Geheimnis))
        return;
    liste().append(Geheimnis);
    // longer ones first, so that a secret inside another is not left in part
    std::sort(liste().begin(), liste().end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString _Geheimnisse_Entfernen(const QString& Text)
{
    QString t = Text;
    for (const QString& g : liste())
        t.replace(g, QStringLiteral("*****"), Qt::CaseInsensitive);
    return t;
}

void _Geheimnisse_Vergessen()
{
    liste().clear();
}
