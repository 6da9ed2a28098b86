/*
 * Measures and paints the items of laid-out report pages. Measuring and painting build fonts, text
 * flags and rich text documents through the same helpers, so the heights the layout gets agree
 * with what is drawn later. Item geometry is in millimetres and is multiplied by kUnitsPerMm for
 * drawing; paintPage scales the painter so that these units land on the pixels of the device.
 * barcodePng draws a single barcode item into a picture in the same units.
 */
#include "platform/report/document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace mv::report {

namespace {

// Rich text is laid out at a fixed 96 dots per inch, whatever the screen,
// so that the layout and every renderer agree.
constexpr double kRichDpi = 96.0;

// Made on the first call and kept, since documents hold a pointer to it. 96 / 0.0254 is 3779.5,
// rounded to 3780 dots per metre.
QPaintDevice* richTextDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(int(std::lround(kRichDpi / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(kRichDpi / 0.0254)));
        return img;
    }();
    return &device;
}

// Used for measuring as well as painting, so that lines break at the same places. The margin is 0
// because the caller has already taken off the padding; a width of 50.8 mm becomes 192 dots.
void setupRichDocument(QTextDocument& doc, const FontSpec& font, double widthMm, const QString& html)
{
    doc.documentLayout()->setPaintDevice(richTextDevice());
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    doc.setDefaultFont(f);
    doc.setDocumentMargin(0);
    doc.setTextWidth(widthMm / 25.4 * kRichDpi);
    doc.setHtml(html);
}

QRectF units(const QRectF& mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

QPen penOf(double widthMm, const QColor& color)
{
    QPen p(color);
    // At least one unit, because Qt draws a pen of width 0 as a one-pixel line that ignores the
    // painter's scale.
    p.setWidthF(std::max(1.0, widthMm * kUnitsPerMm));
    // Flat caps end a line exactly at its end points, and mitred joins keep the corners of frames
    // square.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void paintFrame(QPainter& p, const PageItem& it, const QRectF& r)
{
    if (it.background.isValid())
        p.fillRect(r, it.background);
    // Drawn after the background so that the fill does not cover it. The border is centred on the
    // edge of the rectangle, half of it lying outside.
    if (it.border > 0) {
        p.setPen(penOf(it.border, it.color));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void paintImage(QPainter& p, const PageItem& it, const QRectF& r)
{
    if (it.image.isNull())
        return;
    QRectF target = r;
    const QSizeF px = it.image.size();
    switch (it.scale) {
    case ElementDef::Scale::Stretch:
        break;
    case ElementDef::Scale::Fit: {
        // The smaller ratio keeps the whole picture visible: 200 x 100 pixels in a 50 x 50
        // rectangle give s = 0.25, a size of 50 x 25 and 12.5 left free above and below.
        const double s = std::min(r.width() / px.width(), r.height() / px.height());
        const QSizeF size(px.width() * s, px.height() * s);
        target = QRectF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                        size.width(), size.height());
        break;
    }
    case ElementDef::Scale::None: {
        // the picture's own size by its resolution (96 dpi when it has none)
        const double dpmX = it.image.dotsPerMeterX() > 0 ? it.image.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = it.image.dotsPerMeterY() > 0 ? it.image.dotsPerMeterY() : 96 / 0.0254;
        // Pixels over dots per metre times 1000 are millimetres: 300 pixels at 11811 dots per
        // metre are 25.4 mm. The picture starts at the top left, and what exceeds the rectangle is
        // cut off by the clip below.
        target = QRectF(r.topLeft(), QSizeF(px.width() / dpmX * 1000 * kUnitsPerMm, px.height() / dpmY * 1000 * kUnitsPerMm));
        break;
    }
    }
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, it.image);
    p.restore();
}

} // namespace

QFont qtFont(const FontSpec& spec)
{
    QFont f(spec.family);
    // Points become millimetres, then units: 10 pt are 3.53 mm. A pixel size makes the font
    // independent of the device's resolution, which the painter's scale brings in. Qt refuses
    // pixel sizes below 1, hence the lower bound.
    f.setPixelSize(std::max(1, int(std::lround(spec.size * 25.4 / 72.0 * kUnitsPerMm))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    // Hinting would fit glyph widths to one pixel grid, and text measured here could then run
    // differently at another scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int textFlags(HAlign align, VAlign valign, bool wrap)
{
    int flags = 0;
    switch (align) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    case HAlign::Justify: flags |= Qt::AlignJustify; break;
    }
    switch (valign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    // Without wrapping, line breaks contained in the text still start new lines.
    if (wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

double measureTextHeight(const FontSpec& font, bool wrap, double widthMm, const QString& text)
{
    const QFontMetricsF fm(qtFont(font));
    // Empty text still takes the height of one line.
    if (text.isEmpty())
        return fm.height() / kUnitsPerMm;
    // The huge height leaves the text free to grow downwards; the width is at least one unit, so a
    // zero or negative width still gives a usable rectangle.
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, widthMm * kUnitsPerMm), 1e9),
                                     textFlags(HAlign::Left, VAlign::Top, wrap), text);
    return r.height() / kUnitsPerMm;
}

double measureTextWidth(const FontSpec& font, const QString& text)
{
    return QFontMetricsF(qtFont(font)).horizontalAdvance(text) / kUnitsPerMm;
}

double measureRichTextHeight(const FontSpec& font, double widthMm, const QString& html)
{
    QTextDocument doc;
    setupRichDocument(doc, font, widthMm, html);
    // Dots back to millimetres: a height of 192 dots is 50.8 mm.
    return doc.size().height() / kRichDpi * 25.4;
}

// Gives the texts in item order, rich text without its markup; lines, boxes, pictures and barcodes
// add nothing. An index out of range gives an empty list.
QStringList Document::pageTexts(int index) const
{
    QStringList out;
    if (index < 0 || index >= pageCount())
        return out;
    for (const PageItem& it : pages[size_t(index)].items) {
        if (it.kind == PageItem::Kind::Text)
            out << it.text;
        else if (it.kind == PageItem::Kind::RichText) {
            QTextDocument d;
            d.setHtml(it.text);
            out << d.toPlainText();
        }
    }
    return out;
}

void Document::paintPage(QPainter& p, int index, double pixelsPerMm) const
{
    if (index < 0 || index >= pageCount())
        return;
    p.save();
    // From here on, coordinates are units: at 4 pixels per mm, an item 210 mm wide covers 840
    // pixels.
    p.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& it : pages[size_t(index)].items) {
        const QRectF r = units(it.rect);
        switch (it.kind) {
        case PageItem::Kind::Text: {
            paintFrame(p, it, r);
            if (it.text.isEmpty())
                break;
            const double pad = it.padding * kUnitsPerMm;
            const QRectF inner = r.adjusted(pad, pad, -pad, -pad);
            p.save();
            // a little room for descenders and italics, but nothing runs
            // into the next column
            p.setClipRect(r.adjusted(0, -r.height() * 0.1, 0, r.height() * 0.1), Qt::IntersectClip);
            p.setFont(qtFont(it.font));
            p.setPen(it.color);
            p.drawText(inner, textFlags(it.align, it.valign, it.wrap), it.text);
            p.restore();
            break;
        }
        case PageItem::Kind::RichText: {
            paintFrame(p, it, r);
            const double pad = it.padding * kUnitsPerMm;
            const QRectF inner = r.adjusted(pad, pad, -pad, -pad);
            QTextDocument doc;
            // The width goes back to millimetres after the padding is taken off; a measurement
            // must use this inner width to get the same height.
            setupRichDocument(doc, it.font, inner.width() / kUnitsPerMm, it.text);
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
            p.translate(inner.topLeft());
            // Scales the document's dots to units, 96 dots to 25.4 mm. The context's clip is in
            // document dots, so the inner size is divided by the same factor.
            const double s = 25.4 / kRichDpi * kUnitsPerMm;
            p.scale(s, s);
            QAbstractTextDocumentLayout::PaintContext ctx;
            // The palette gives the colour of text for which the HTML sets none.
            ctx.palette.setColor(QPalette::Text, it.color);
            ctx.clip = QRectF(0, 0, inner.width() / s, inner.height() / s);
            doc.documentLayout()->draw(&p, ctx);
            p.restore();
            break;
        }
        case PageItem::Kind::Line:
            if (it.pen > 0) {
                p.setPen(penOf(it.pen, it.color));
                // Width and height are the offset to the end point, so a height of 0 gives a
                // horizontal line.
                p.drawLine(QLineF(r.topLeft(), QPointF(r.x() + r.width(), r.y() + r.height())));
            }
            break;
        case PageItem::Kind::Box:
            // Pen and brush are both set for each box, since those of the item before would
            // otherwise still apply.
            p.setPen(it.pen > 0 ? penOf(it.pen, it.color) : QPen(Qt::NoPen));
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            p.drawRect(r);
            break;
        case PageItem::Kind::Image:
            paintImage(p, it, r);
            break;
        case PageItem::Kind::Barcode:
            if (it.barcode)
                paintBarcode(p, *it.barcode, r, it.color, it.font.family);
            break;
        }
    }
    p.restore();
}

// Returns an empty array for an item without a barcode. Sizes are rounded up to whole pixels, at
// least one: 40 mm at 300 dpi are 472.4 and become 473.
QByteArray barcodePng(const PageItem& item, double dpi)
{
    if (!item.barcode)
        return {};
    const double pxPerMm = dpi / 25.4;
    const QSize size(std::max(1, int(std::ceil(item.rect.width() * pxPerMm))),
                     std::max(1, int(std::ceil(item.rect.height() * pxPerMm))));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    {
        // The block ends the painter before the image is saved.
        QPainter p(&img);
        p.scale(pxPerMm / kUnitsPerMm, pxPerMm / kUnitsPerMm);
        paintBarcode(p, *item.barcode, QRectF(0, 0, item.rect.width() * kUnitsPerMm, item.rect.height() * kUnitsPerMm),
                     item.color, item.font.family);
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace mv::report
