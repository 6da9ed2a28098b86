#pragma once
// The pages of one PDF file as the viewer needs them: count, text, size and a
// rendered picture. Qt PDF (with the PDF engine it carries) lives in a module
// of its own (libmv_pdfpages.so, built beside the programs) that is loaded
// when the first document is opened, so it is not mapped at program start.
// Both sides share the program's Qt; the version changes with every change
// to this class.
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace mv::pdf {

class PdfPages {
public:
    virtual ~PdfPages() = default;
    // false (and nothing open) when the file cannot be read or has no page
    virtual bool load(const QString& file) = 0;
    virtual void close() = 0;
    virtual int pageCount() const = 0;
    // the text of a page (0-based)
    virtual QString pageText(int page) const = 0;
    // the size of a page in points, unturned
    virtual QSizeF pagePointSize(int page) const = 0;
    // the page turned by degrees clockwise (0, 90, 180, 270); without detail
    // drawing text, pictures and lines are drawn without smoothing
    virtual QImage render(int page, const QSize& size, int degrees, bool detail) = 0;
};

inline constexpr int kPdfPagesVersion = 1;

// the module's one export, bound by name: a new document reader, null when
// the version is not the module's
#define MV_PDF_PAGES_ENTRY "mv_pdf_pages"
using PdfPagesEntry = PdfPages* (*)(int version);

} // namespace mv::pdf
