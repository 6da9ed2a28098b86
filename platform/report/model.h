#pragma once
// The definitions a project file holds, as the reader builds them: reports
// with page setup, bands, groups, details, data views and elements. All
// lengths are millimetres, font sizes points. Element positions inside a
// band are relative to the band's top and the page's left margin; overlay
// elements are placed on the page itself (from its top-left corner).
#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/report/error.h"
#include "platform/report/expression.h"

namespace mv::report {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Middle, Bottom };

// Pages a page band or an overlay appears on.
enum class PageSelector { All, First, NotFirst, Last, NotLast };

// A length: a fixed number or an expression ("{LAYOUT.TOP * 10}").
struct Length {
    double value = 0;
    Expression expr;
};

struct ElementDef {
    enum class Kind { Text, Field, RichText, Line, Box, Image, Barcode };
    Kind kind = Kind::Text;
    QString name;
    SourcePos pos;
    Length x, y, width, height;
    Expression visible;

    // Text: the template; Field: expr with the pattern in `format`;
    // RichText: expr (plain text, HTML or RTF); Image: expr (a path or the
    // picture's bytes) or `file`; Barcode: expr, the data to encode
    TextTemplate text;
    Expression expr;
    QString format;

    FontSpec font;
    QColor color = Qt::black;
    QColor background;  // invalid: none
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;
    bool grow = false;    // the height grows with the text (and the band with it)
    double border = 0;    // frame around the element, line width; 0: none
    double padding = 0;

    // Line and Box: line width, fill of a box (invalid: none)
    double pen = 0.2;
    QColor fill;

    // Image
    QString file;  // relative to the project file's folder
    enum class Scale { Fit, Stretch, None };
    Scale scale = Scale::Fit;

    // Barcode
    QString symbology = QStringLiteral("Code128");
    bool humanReadable = true;
};

struct BandDef {
    enum class Kind {
        PageHeader, PageFooter, Title, Summary, DetailHeader, Detail, DetailFooter,
        GroupHeader, GroupFooter, Overlay
    };
    Kind kind = Kind::Detail;
    int id = 0;  // unique within the project
    SourcePos pos;
    double height = 0;
    std::vector<ElementDef> elements;
    Expression visible;
    bool newPage = false;  // start on a new page
    bool repeat = false;   // headers: again at the top of every further page
    PageSelector pages = PageSelector::All;
};

struct GroupDef {
    QString name;
    SourcePos pos;
    Expression key;
    std::optional<BandDef> header, footer;
    bool newPage = false;          // every group after the first starts a page
    bool resetPageNumber = false;  // page numbers and counts per group
};

struct DetailDef {
    QString dataView;  // upper case
    SourcePos pos;
    bool newPage = false;          // every row after the first starts a page
    bool resetPageNumber = false;  // page numbers and counts per row
    std::vector<GroupDef> groups;  // outermost first
    std::optional<BandDef> header, band, footer;
    std::vector<DetailDef> details;  // printed after each row's band
};

// Rows from SQL over the project's database, or from a data connection the
// program registers under `connection`.
struct DataViewDef {
    QString name;  // upper case
    SourcePos pos;
    QString sql;
    QString connection;
};

struct PageSetup {
    QString sizeName = QStringLiteral("A4");
    double width = 210;
    double height = 297;
    double left = 20, top = 15, right = 15, bottom = 15;
};

struct ReportDef {
    QString name;
    QString title;
    SourcePos pos;
    PageSetup page;
    FontSpec font;
    std::vector<DataViewDef> dataViews;
    std::vector<BandDef> overlays;
    std::optional<BandDef> pageHeader, pageFooter, titleBand, summary;
    std::vector<DetailDef> details;

    // the first element of that name (case-insensitive), nullptr when none
    ElementDef* findElement(const QString& name);
    // places an element on pages as an overlay (page coordinates)
    ElementDef& addOverlayElement(const ElementDef& element, PageSelector pages = PageSelector::First);
};

struct ParameterDef {
    QString name;
    QString value;
};

struct ProjectDef {
    QString fileName;
    int version = 1;
    std::vector<ParameterDef> parameters;
    std::vector<DataViewDef> dataViews;
    std::vector<std::unique_ptr<ReportDef>> reports;
    int nextBandId = 1;

    ReportDef* findReport(const QString& name) const;
    // the report's own data view first, then the project's; nullptr when none
    const DataViewDef* findDataView(const ReportDef& report, const QString& name) const;
};

} // namespace mv::report
