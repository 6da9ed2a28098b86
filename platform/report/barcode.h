#pragma once
// Barcodes through zint: a symbol becomes bars (rectangles) and its human
// readable texts in the symbol's own units, drawn scaled into an element's
// rectangle by any painter (PDF, printer, preview, pictures for HTML/RTF).
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;

namespace mv::report {

struct BarcodeShape {
    double width = 0;   // the symbol's size in zint's units
    double height = 0;
    bool twoDimensional = false;  // keeps its aspect ratio when drawn
    std::vector<QRectF> bars;
    struct Text {
        QPointF pos;      // baseline; x as given by halign
        double size = 0;  // font size in the symbol's units
        int halign = 0;   // 0 centre, 1 left, 2 right
        QString text;
    };
    std::vector<Text> texts;
};

// the names a project file may give as type="…" (any case)
QStringList barcodeSymbologies();
bool barcodeSymbologyKnown(const QString& name);

// Raises ReportError with zint's text when the data cannot be encoded.
std::shared_ptr<const BarcodeShape> encodeBarcode(const QString& symbology, const QString& data, bool humanReadable);

// Draws into target (in the painter's units); 2D symbols keep their aspect
// ratio and are centred. fontFamily is used for the human readable text.
void paintBarcode(QPainter& painter, const BarcodeShape& shape, const QRectF& target, const QColor& color,
                  const QString& fontFamily);

} // namespace mv::report
