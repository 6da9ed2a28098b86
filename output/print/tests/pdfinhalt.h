#pragma once
// What the output tests read from a written PDF file, through the poppler
// tools (pdftotext, pdfinfo, pdfimages, pdftoppm) and the barcode reader
// zbarimg; a tool that fails gives its name in angle brackets instead of its
// output.
#include <QDir>
#include <QFileInfo>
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

// The barcodes of all pages as a scanner reads them: each page drawn at
// 300 dpi beside the file, the symbols found in the picture, one entry each.
inline QStringList pdfStrichcodes(const QString& pfad)
{
    const QFileInfo pdf(pfad);
    const QString stamm = pdf.absolutePath() + QLatin1Char('/') + pdf.completeBaseName() + QStringLiteral("-scan");
    pdfinhalt_intern::ausfuehren(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pfad, stamm});
    QStringList codes;
    const QFileInfo s(stamm);
    for (const QFileInfo& bild :
         QDir(s.absolutePath()).entryInfoList({s.fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        // zbarimg ends with 4 on a picture without a symbol
        QProcess p;
        p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), bild.absoluteFilePath()});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            codes << QStringLiteral("<zbarimg fehlgeschlagen>");
            continue;
        }
        codes << QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return codes;
}

// the number of images
inline int pdfBilder(const QString& pfad)
{
    // "pdfimages -list": two title lines, then one line per image
    const QStringList zeilen = pdfinhalt_intern::ausfuehren(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pfad})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(zeilen.size()) - 2;
}
