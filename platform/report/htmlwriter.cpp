/*
 * Writes a finished document as a single HTML page with its pictures embedded. toHtml emits one
 * div per page and lets pageFlow decide the order: single items become paragraphs, table blocks
 * become tables with one row per line. Position survives only as left margin and width, since the
 * browser flows the content vertically. writeHtml stores the same text as UTF-8 and reports
 * failures as ReportError.
 */
#include <QBuffer>
#include <QSaveFile>
#include <QTextDocument>

#include "platform/report/error.h"
#include "platform/report/flow.h"
#include "platform/report/writers.h"

namespace mv::report {

namespace {

// One decimal and a point as separator in any locale, as CSS needs it: 12.34 becomes "12.3mm".
QString mm(double v)
{
    return QString::number(v, 'f', 1) + QStringLiteral("mm");
}

QString alignCss(HAlign a)
{
    switch (a) {
    case HAlign::Center: return QStringLiteral("center");
    case HAlign::Right: return QStringLiteral("right");
    case HAlign::Justify: return QStringLiteral("justify");
    default: return QStringLiteral("left");
    }
}

// Builds the inline style from the item's font and colours. Black text and an invalid background
// add nothing, so the style stays short and the page's defaults apply. Each part ends with a
// semicolon because the callers append further properties directly.
QString fontCss(const PageItem& it)
{
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;").arg(it.font.family).arg(it.font.size);
    if (it.font.bold)
        css += QStringLiteral("font-weight:bold;");
    if (it.font.italic)
        css += QStringLiteral("font-style:italic;");
    if (it.font.underline)
        css += QStringLiteral("text-decoration:underline;");
    if (it.color.isValid() && it.color != QColor(Qt::black))
        css += QStringLiteral("color:%1;").arg(it.color.name());
    if (it.background.isValid())
        css += QStringLiteral("background:%1;").arg(it.background.name());
    return css;
}

QString escaped(const QString& text)
{
    // Escaping comes first, otherwise the inserted <br> tags would be escaped too. "\r\n" is
    // replaced before "\n" so that a Windows line end gives one break and leaves no stray carriage
    // return.
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return s;
}

// Embeds the picture as a base64 data URI, so the HTML needs no files beside it. If encoding gives
// no bytes, the result is empty and no broken image tag appears.
QString imageTag(const PageItem& it)
{
    QByteArray bytes;
    QString mime = QStringLiteral("image/png");
    if (it.kind == PageItem::Kind::Barcode) {
        bytes = barcodePng(it);
    } else {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // JPEG has no alpha channel, so pictures with one are stored as PNG and the others as JPEG
        // at quality 90.
        if (it.image.hasAlphaChannel()) {
            it.image.save(&buf, "PNG");
        } else {
            it.image.save(&buf, "JPEG", 90);
            mime = QStringLiteral("image/jpeg");
        }
    }
    if (bytes.isEmpty())
        return QString();
    QString alt = it.name.toHtmlEscaped();
    // The arg call with several strings replaces all its markers in one pass, so a "%1" inside the
    // name stays as it is.
    return QStringLiteral("<img src=\"data:%1;base64,%2\" alt=\"%3\" style=\"width:%4;height:%5\">")
        .arg(mime, QString::fromLatin1(bytes.toBase64()), alt, mm(it.rect.width()), mm(it.rect.height()));
}

QString content(const PageItem& it)
{
    switch (it.kind) {
    case PageItem::Kind::Text:
        return escaped(it.text);
    case PageItem::Kind::RichText: {
        // only the body of a full HTML document
        QTextDocument d;
        // QTextDocument normalises the markup and always writes a whole HTML document. Only the
        // part between the body tags may go into the page; if the tags aren't found, the plain
        // text is used instead.
        d.setHtml(it.text);
        QString html = d.toHtml();
        const qsizetype b = html.indexOf(QLatin1String("<body"));
        const qsizetype s = b < 0 ? -1 : html.indexOf(QLatin1Char('>'), b);
        const qsizetype e = html.lastIndexOf(QLatin1String("</body>"));
        if (s >= 0 && e > s)
            return html.mid(s + 1, e - s - 1);
        return escaped(d.toPlainText());
    }
    case PageItem::Kind::Image:
    case PageItem::Kind::Barcode:
        return imageTag(it);
    default:
        return QString();
    }
}

} // namespace

QString toHtml(const Document& doc)
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(doc.title.toHtmlEscaped());
    // The rule for a page that follows another one puts the page break, the dashed line and the
    // spacing between pages, not before the first.
    out += QStringLiteral(
        "<style>\n"
        "body { font-family: Arial, sans-serif; }\n"
        ".page { width: %1; margin: 0 auto; }\n"
        ".page + .page { page-break-before: always; border-top: 1px dashed #999; margin-top: 8mm; padding-top: 8mm; }\n"
        "p { margin: 0 0 1mm 0; }\n"
        "table { border-collapse: collapse; margin: 0 0 1mm 0; }\n"
        "td { padding: 0.3mm 1mm; vertical-align: top; }\n"
        "</style>\n</head>\n<body>\n")
               .arg(mm(doc.pageSize.width()));
    for (int p = 0; p < doc.pageCount(); ++p) {
        out += QStringLiteral("<div class=\"page\">\n");
        for (const FlowBlock& b : pageFlow(doc.pages[size_t(p)])) {
            if (!b.table) {
                // A block that isn't a table holds exactly one line with exactly one item, so the
                // first item is the whole block.
                const PageItem& it = *b.lines.front().items.front();
                // The values go in with a single arg call, so percent signs in the report's text
                // are not taken for markers. A negative position is clipped to a margin of 0.
                out += QStringLiteral("<p style=\"%1text-align:%2;margin-left:%3;width:%4\">%5</p>\n")
                           .arg(fontCss(it), alignCss(it.align), mm(std::max(0.0, it.rect.x())), mm(it.rect.width()),
                                content(it));
                continue;
            }
            const PageItem& first = *b.lines.front().items.front();
            // The table is indented by its first cell only; the other columns follow from the cell
            // widths.
            out += QStringLiteral("<table style=\"margin-left:%1\">\n").arg(mm(std::max(0.0, first.rect.x())));
            for (const FlowLine& l : b.lines) {
                out += QStringLiteral("<tr>");
                for (const PageItem* it : l.items)
                    out += QStringLiteral("<td style=\"width:%1;%2text-align:%3\">%4</td>")
                               .arg(mm(it->rect.width()), fontCss(*it), alignCss(it->align), content(*it));
                out += QStringLiteral("</tr>\n");
            }
            out += QStringLiteral("</table>\n");
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

void writeHtml(const Document& doc, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so an existing file
    // stays intact when writing fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
    // The result of write needs no check here: QSaveFile remembers a write error and makes commit
    // fail.
    file.write(toHtml(doc).toUtf8());
    if (!file.commit())
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}

} // namespace mv::report
