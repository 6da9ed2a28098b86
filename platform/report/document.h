#pragma once
// A rendered report: pages of positioned items in millimetres, ready for
// the PDF writer, the printer, the preview and the HTML and RTF writers.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/report/barcode.h"
#include "platform/report/model.h"

class QPainter;

namespace mv::report {

struct PageItem {
    enum class Kind { Text, RichText, Line, Box, Image, Barcode };
    Kind kind = Kind::Text;
    QRectF rect;        // mm from the page's top-left corner; a line runs
                        // from rect.topLeft() to rect.bottomRight()
    QString text;       // Text: the text; RichText: HTML
    FontSpec font;
    QColor color = Qt::black;
    QColor background;  // invalid: none
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;
    double border = 0;
    double padding = 0;
    double pen = 0.2;   // Line, Box
    QColor fill;        // Box
    QImage image;
    ElementDef::Scale scale = ElementDef::Scale::Fit;
    std::shared_ptr<const BarcodeShape> barcode;
    // where it comes from: band definition, placed band, element name
    int band = 0;
    int bandInstance = 0;
    QString name;
};

struct Page {
    std::vector<PageItem> items;
};

class Document {
public:
    QString title;
    QSizeF pageSize{210, 297};  // mm
    std::vector<Page> pages;
    // faults that did not stop the report (a missing picture file ...)
    QStringList warnings;

    int pageCount() const { return int(pages.size()); }
    // the texts of a page in drawing order, one per line (for checks)
    QStringList pageTexts(int index) const;

    // Paints one page with its top-left corner at the painter's origin,
    // pixelsPerMm device pixels to the millimetre.
    void paintPage(QPainter& painter, int index, double pixelsPerMm) const;
};

// --- measuring and drawing, shared by the layout and the renderers -------

// painting works in hundredths of a millimetre
inline constexpr double kUnitsPerMm = 100.0;

QFont qtFont(const FontSpec& spec);
int textFlags(HAlign align, VAlign valign, bool wrap);
// height in mm the text needs at that width
double measureTextHeight(const FontSpec& font, bool wrap, double widthMm, const QString& text);
double measureTextWidth(const FontSpec& font, const QString& text);
double measureRichTextHeight(const FontSpec& font, double widthMm, const QString& html);

// a picture of a barcode for the HTML and RTF writers (PNG bytes)
QByteArray barcodePng(const PageItem& item, double dpi = 300);

} // namespace mv::report
