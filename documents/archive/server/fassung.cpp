#include "documents/archive/server/fassung.h"

#include <QRegularExpression>
#include <QString>

namespace {

// the file without what a rendering writes anew (bytes kept one to one as Latin-1)
QString ohneRenderangaben(const QByteArray& pdf)
{
    static const QRegularExpression angaben[] = {
        // the metadata packet (times, ids) and the offsets of the objects
        QRegularExpression(QStringLiteral("<\\?xpacket begin.*?<\\?xpacket end[^>]*>"),
                           QRegularExpression::DotMatchesEverythingOption),
        QRegularExpression(QStringLiteral("(?m)^xref\\s.*?(?=trailer)"), QRegularExpression::DotMatchesEverythingOption),
        QRegularExpression(QStringLiteral("startxref\\s+\\d+")),
        QRegularExpression(QStringLiteral("/Length\\s+\\d+(\\s+0\\s+R)?")),
        QRegularExpression(QStringLiteral("/(CreationDate|ModDate)\\s*(\\([^)]*\\)|<[0-9A-Fa-f\\s]*>)")),
        QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")),
    };
    QString t = QString::fromLatin1(pdf);
    for (const QRegularExpression& re : angaben)
        t.remove(re);
    return t;
}

bool istPdf(const QByteArray& d)
{
    return d.startsWith("%PDF-");
}

} // namespace

bool gleicheFassung(const QByteArray& abgelegt, const QByteArray& neu)
{
    if (abgelegt == neu)
        return true;
    if (!istPdf(abgelegt) || !istPdf(neu))
        return false;
    return ohneRenderangaben(abgelegt) == ohneRenderangaben(neu);
}
