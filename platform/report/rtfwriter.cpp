/*
 * Turns a laid-out document into one RTF text. pageFlow regroups the items of a page into
 * paragraphs and table rows, so positions survive as indents and cell edges rather than as
 * coordinates. The body is written first, because format() collects fonts and colours as it meets
 * them; the header with its tables is then built from these lists and put in front. writeRtf saves
 * what toRtf returns and raises ReportError when the file cannot be opened or committed.
 */
#include <QBuffer>
#include <QSaveFile>
#include <QTextDocument>
#include <cmath>

#include "platform/report/error.h"
#include "platform/report/flow.h"
#include "platform/report/writers.h"
#include "platform/text/win1252.h"

namespace mv::report {

namespace {

// RTF measures in twips, 1440 to the inch: 10 mm gives 566.9, rounded to 567.
int twips(double mm)
{
    return int(std::lround(mm / 25.4 * 1440));
}

// Holds a reference to the document, which must outlive the builder. The index of a list entry is
// the number the body refers to, so entries may be appended but not reordered.
class RtfBuilder {
public:
    explicit RtfBuilder(const Document& doc) : m_doc(doc) {}

    QByteArray build()
    {
        QByteArray body;
        const double left = leftMargin();
        for (int p = 0; p < m_doc.pageCount(); ++p) {
            if (p > 0)
                body += "\\pard\\plain\\page\n";
            for (const FlowBlock& b : pageFlow(m_doc.pages[size_t(p)])) {
                if (!b.table) {
                    // The first item stands for the whole block, so pageFlow must deliver at least
                    // one line with one item.
                    const PageItem& it = *b.lines.front().items.front();
                    body += "\\pard\\plain" + align(it.align);
                    // Example: x = 30 mm with a left margin of 20 mm gives \li567.
                    if (it.align == HAlign::Left && it.rect.x() > left)
                        body += "\\li" + QByteArray::number(twips(it.rect.x() - left));
                    body += format(it) + ' ' + content(it) + "\\par\n";
                    continue;
                }
                for (const FlowLine& l : b.lines) {
                    body += "\\trowd\\trgaph57";
                    const PageItem& first = *l.items.front();
                    body += "\\trleft" + QByteArray::number(twips(std::max(0.0, first.rect.x() - left)));
                    int previous = twips(std::max(0.0, first.rect.x() - left));
                    for (const PageItem* it : l.items) {
                        // Cell edges must increase from left to right. Two items that both end 20
                        // mm from the margin would share the edge 1134; the second is moved to
                        // 1194.
                        int edge = twips(it->rect.right() - left);
                        edge = std::max(edge, previous + 60);
                        body += "\\cellx" + QByteArray::number(edge);
                        previous = edge;
                    }
                    body += '\n';
                    // The n-th \cell fills the n-th \cellx, so this loop must take the same items
                    // in the same order as the one above.
                    for (const PageItem* it : l.items)
                        body += "\\pard\\plain\\intbl" + align(it->align) + format(*it) + ' ' + content(*it) + "\\cell\n";
                    body += "\\row\n";
                }
                // The plain paragraph leaves table mode and keeps two consecutive tables apart.
                body += "\\pard\\plain\\par\n";
            }
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 " + escape(m_fonts[i]) + ";}";
        // \deff0 needs a font 0 even when the body used none.
        if (m_fonts.isEmpty())
            out += "{\\f0\\fswiss\\fcharset0 Arial;}";
        // The empty first entry is colour 0, the automatic colour; format() therefore counts from
        // 1.
        out += "}\n{\\colortbl;";
        for (const QColor& c : m_colors)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                   + QByteArray::number(c.blue()) + ';';
        out += "}\n";
        const double w = m_doc.pageSize.width(), h = m_doc.pageSize.height();
        out += "\\paperw" + QByteArray::number(twips(w)) + "\\paperh" + QByteArray::number(twips(h));
        out += "\\margl" + QByteArray::number(twips(left)) + "\\margr" + QByteArray::number(twips(10)) + "\\margt"
               + QByteArray::number(twips(10)) + "\\margb" + QByteArray::number(twips(10));
        if (w > h)
            out += "\\landscape";
        out += "\n{\\info{\\title " + escape(m_doc.title) + "}}\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    // the left edge of the flowing texts: the smallest x on any page
    double leftMargin() const
    {
        // The huge start value survives when there are just lines and boxes or nothing at all;
        // then 20 mm is used.
        double left = 1e9;
        for (const Page& p : m_doc.pages)
            for (const PageItem& it : p.items)
                if (it.kind != PageItem::Kind::Line && it.kind != PageItem::Kind::Box)
                    left = std::min(left, it.rect.x());
        return left > 1e8 ? 20 : std::max(0.0, left);
    }

    static QByteArray align(HAlign a)
    {
        switch (a) {
        case HAlign::Center: return "\\qc";
        case HAlign::Right: return "\\qr";
        case HAlign::Justify: return "\\qj";
        default: return "\\ql";
        }
    }

    QByteArray format(const PageItem& it)
    {
        int f = int(m_fonts.indexOf(it.font.family));
        if (f < 0) {
            m_fonts << it.font.family;
            f = int(m_fonts.size()) - 1;
        }
        // \fs counts half points: 9.5 pt becomes \fs19.
        QByteArray s = "\\f" + QByteArray::number(f) + "\\fs" + QByteArray::number(int(std::lround(it.font.size * 2)));
        if (it.font.bold)
            s += "\\b";
        if (it.font.italic)
            s += "\\i";
        if (it.font.underline)
            s += "\\ul";
        if (it.color.isValid() && it.color != QColor(Qt::black)) {
            int c = int(m_colors.indexOf(it.color));
            if (c < 0) {
                m_colors << it.color;
                c = int(m_colors.size()) - 1;
            }
            s += "\\cf" + QByteArray::number(c + 1);
        }
        return s;
    }

    static QByteArray escape(const QString& text)
    {
        QByteArray out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const char16_t u = c.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\r') {
                if (i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
                // The space ends the control word and is not printed; without it a following
                // letter would be read as part of the word.
                out += "\\line ";
            } else if (u == '\n') {
                out += "\\line ";
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u >= 32 && u < 128) {
                out += char(u);
            } else if (u < 32) {
                // other control characters are left out
            } else {
                const int b = mv::text::win1252Byte(u);
                if (b >= 0) {
                    out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
                } else {
                    // RTF wants a signed 16-bit number: U+AC00 is 44032 and goes out as -21504.
                    out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
                }
            }
        }
        return out;
    }

    static QByteArray picture(const PageItem& it)
    {
        QByteArray bytes;
        QByteArray kind = "\\pngblip";
        if (it.kind == PageItem::Kind::Barcode) {
            bytes = barcodePng(it);
        } else {
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            // JPEG has no transparency, so pictures with an alpha channel stay PNG.
            if (it.image.hasAlphaChannel()) {
                it.image.save(&buf, "PNG");
            } else {
                it.image.save(&buf, "JPEG", 90);
                kind = "\\jpegblip";
            }
        }
        if (bytes.isEmpty())
            return QByteArray();
        QByteArray out = "{\\pict" + kind + "\\picwgoal" + QByteArray::number(twips(it.rect.width())) + "\\pichgoal"
                         + QByteArray::number(twips(it.rect.height())) + '\n';
        const QByteArray hex = bytes.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += '}';
        return out;
    }

    QByteArray content(const PageItem& it)
    {
        switch (it.kind) {
        case PageItem::Kind::Text:
            return escape(it.text);
        case PageItem::Kind::RichText: {
            QTextDocument d;
            // Emphasis inside the rich text is lost here; the text gets the item's own font, and
            // its paragraphs become \line.
            d.setHtml(it.text);
            return escape(d.toPlainText());
        }
        case PageItem::Kind::Image:
        case PageItem::Kind::Barcode:
            return picture(it);
        default:
            return QByteArray();
        }
    }

    const Document& m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

QByteArray toRtf(const Document& doc)
{
    return RtfBuilder(doc).build();
}

void writeRtf(const Document& doc, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
    // A failed write is remembered by QSaveFile and makes commit() fail, in which case an existing
    // file at the path stays untouched.
    file.write(toRtf(doc));
    if (!file.commit())
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}

} // namespace mv::report
