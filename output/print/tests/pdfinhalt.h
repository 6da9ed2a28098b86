#pragma once
// What the output tests read from a written PDF file, through the poppler
// tools (pdftotext, pdfinfo, pdfimages); a tool that fails gives its name in
// angle brackets instead of its output.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdfinhalt_intern {

inline QString ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 fehlgeschlagen>").arg(programm);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace pdfinhalt_intern

// the text of one page (from 1), or of all pages
inline QString pdfText(const QString& pfad, int seite = 0)
{
    QStringList a;
    if (seite > 0)
        a << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    a << pfad << QStringLiteral("-");
    return pdfinhalt_intern::ausfuehren(QStringLiteral("pdftotext"), a);
}

// the number of pages, -1 when unreadable
inline int pdfSeiten(const QString& pfad)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(pdfinhalt_intern::ausfuehren(QStringLiteral("pdfinfo"), {pfad}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// the number of images
inline int pdfBilder(const QString& pfad)
{
    // "pdfimages -list": two title lines, then one line per image
    const QStringList zeilen = pdfinhalt_intern::ausfuehren(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pfad})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(zeilen.size()) - 2;
}
