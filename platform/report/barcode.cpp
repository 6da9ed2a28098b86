/*
 * Turns text into barcodes through zint and draws them into a rectangle. encodeBarcode finds the
 * symbology in a fixed table, has zint encode the data and lay it out as vectors, and copies bars
 * and texts into a BarcodeShape that no longer needs the zint symbol. paintBarcode can draw such a
 * shape later, as often as wanted, scaling it from the symbol's units to the target. Failures
 * while encoding are raised as ReportError.
 */
#include "platform/report/barcode.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <zint.h>

#include "platform/report/error.h"

namespace mv::report {

namespace {

struct Symbology {
    const char* name;
    int id;
    bool twoD;
};

// EAN13 and EAN8 share one zint id: zint chooses between them by the number of digits, not by the
// name given here.
const Symbology kSymbologies[] = {
    {"Code128", BARCODE_CODE128, false},
    {"Code128B", BARCODE_CODE128B, false},
    {"GS1-128", BARCODE_GS1_128, false},
    {"EAN13", BARCODE_EANX, false},
    {"EAN8", BARCODE_EANX, false},
    {"EAN14", BARCODE_EAN14, false},
    {"UPCA", BARCODE_UPCA, false},
    {"Code39", BARCODE_CODE39, false},
    {"Code39Ext", BARCODE_EXCODE39, false},
    {"Code93", BARCODE_CODE93, false},
    {"Interleaved2of5", BARCODE_C25INTER, false},
    {"ITF14", BARCODE_ITF14, false},
    {"PDF417", BARCODE_PDF417, true},
    {"QRCode", BARCODE_QRCODE, true},
    {"DataMatrix", BARCODE_DATAMATRIX, true},
};

// Ignores case and surrounding blanks, so " qrcode " finds QRCode. The pointer leads into the
// static table and stays valid; nullptr means an unknown name.
const Symbology* find(const QString& name)
{
    for (const auto& s : kSymbologies)
        if (name.trimmed().compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

QStringList barcodeSymbologies()
{
    QStringList out;
    for (const auto& s : kSymbologies)
        out << QLatin1String(s.name);
    return out;
}

bool barcodeSymbologyKnown(const QString& name)
{
    return find(name) != nullptr;
}

std::shared_ptr<const BarcodeShape> encodeBarcode(const QString& symbology, const QString& data, bool humanReadable)
{
    const Symbology* sym = find(symbology);
    if (!sym)
        throw ReportError(QStringLiteral("Unbekannte Barcode-Art \"%1\"").arg(symbology));
    // The deleter frees the symbol on every way out, including the throws below.
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s)
        throw ReportError(QStringLiteral("Barcode: kein Speicher"));
    s->symbology = sym->id;
    // Tells zint that the input is UTF-8, which must match the toUtf8() below.
    s->input_mode = UNICODE_MODE;
    s->show_hrt = humanReadable ? 1 : 0;
    if (sym->id == BARCODE_PDF417)
        s->option_1 = 2;  // error correction level
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are warnings: the symbol was still made and is used.
    if (rc >= ZINT_ERROR)
        throw ReportError(QStringLiteral("Barcode %1 \"%2\" kann nicht erzeugt werden: %3")
                              .arg(QLatin1String(sym->name), data, QString::fromUtf8(s->errtxt)));
    // The vector form belongs to the zint symbol and goes with it, so its parts are copied into
    // the shape below.
    if (ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector)
        throw ReportError(QStringLiteral("Barcode %1 \"%2\" kann nicht gezeichnet werden: %3")
                              .arg(QLatin1String(sym->name), data, QString::fromUtf8(s->errtxt)));
    auto shape = std::make_shared<BarcodeShape>();
    shape->twoDimensional = sym->twoD;
    shape->width = s->vector->width;
    shape->height = s->vector->height;
    for (zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        if (r->colour <= 0 || r->colour == 7)  // foreground or black
            shape->bars.emplace_back(r->x, r->y, r->width, r->height);
    for (zint_vector_string* t = s->vector->strings; t; t = t->next) {
        BarcodeShape::Text text;
        text.pos = QPointF(t->x, t->y);
        text.size = t->fsize;
        text.halign = t->halign;
        text.text = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
        shape->texts.push_back(text);
    }
    return shape;
}

void paintBarcode(QPainter& painter, const BarcodeShape& shape, const QRectF& target, const QColor& color,
                  const QString& fontFamily)
{
    // Keeps the divisions below from a zero size and draws nothing into an empty target.
    if (shape.width <= 0 || shape.height <= 0 || target.isEmpty())
        return;
    double sx = target.width() / shape.width;
    double sy = target.height() / shape.height;
    QPointF origin = target.topLeft();
    // The smaller scale serves both directions and the rest is split evenly. A symbol of 100 x 50
    // units in a 300 x 100 target has scales 3 and 2, so it is drawn 200 x 100 and starts 50
    // further right.
    if (shape.twoDimensional) {
        const double s = std::min(sx, sy);
        origin += QPointF((target.width() - shape.width * s) / 2, (target.height() - shape.height * s) / 2);
        sx = sy = s;
    }
    painter.save();
    // Without an outline the bars keep their exact widths; a pen would thicken them and narrow the
    // gaps.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QRectF& r : shape.bars)
        painter.drawRect(QRectF(origin.x() + r.x() * sx, origin.y() + r.y() * sy, r.width() * sx, r.height() * sy));
    if (!shape.texts.empty()) {
        painter.setPen(color);
        for (const auto& t : shape.texts) {
            QFont f(fontFamily);
            // the text keeps its proportions: sized by the smaller scale
            const double px = t.size * std::min(sx, sy);
            if (px < 1)
                continue;
            f.setPixelSize(std::max(1, int(px + 0.5)));
            painter.setFont(f);
            const double w = QFontMetricsF(f).horizontalAdvance(t.text);
            double x = origin.x() + t.pos.x() * sx;
            // drawText starts at the left end, so x moves back by the text's width: with x 100 and
            // width 40, centred text starts at 80 and right-aligned text at 60.
            if (t.halign == 0)
                x -= w / 2;
            else if (t.halign == 2)
                x -= w;
            painter.drawText(QPointF(x, origin.y() + t.pos.y() * sy), t.text);
        }
    }
    painter.restore();
}

} // namespace mv::report
