#include "core/main/geheimnisse.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

const QString kMaske = QStringLiteral("*****");

QStringList& liste()
{
    static QStringList l;
    return l;
}

// name, separator, value (in quotes or bare)
const QRegularExpression& geheimesFeld()
{
    static const QRegularExpression re(
        QStringLiteral("\\b(\\w*(?:passw|kennw)\\w*|pwd|\\w+_pwd)\\b"
                       "(\\s*[=:]\\s*|\\s+(?=['\"]))"
                       "(?:'([^']*)'|\"([^\"]*)\"|(?!:\\w)([^\\s;,)'\"]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString feldwerteMaskieren(const QString& text)
{
    QString out;
    qsizetype bis = 0;
    QRegularExpressionMatchIterator it = geheimesFeld().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (int g = 3; g <= 5; ++g) {
            if (m.capturedStart(g) < 0)
                continue;
            out += QStringView(text).mid(bis, m.capturedStart(g) - bis);
            out += kMaske;
            bis = m.capturedEnd(g);
        }
    }
    out += QStringView(text).mid(bis);
    return out;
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
        t.replace(g, kMaske, Qt::CaseInsensitive);
    return feldwerteMaskieren(t);
}

void _Geheimnisse_Vergessen()
{
    liste().clear();
}
