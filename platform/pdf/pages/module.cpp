// The PDF pages module: documents read and rendered by Qt PDF.
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>

#include "platform/pdf/pages/pdfpages.h"

namespace {

QPdfDocumentRenderOptions::Rotation rotationOf(int degrees)
{
    switch (degrees) {
    case 90:
        return QPdfDocumentRenderOptions::Rotation::Clockwise90;
    case 180:
        return QPdfDocumentRenderOptions::Rotation::Clockwise180;
    case 270:
        return QPdfDocumentRenderOptions::Rotation::Clockwise270;
    default:
        return QPdfDocumentRenderOptions::Rotation::None;
    }
}

class QtPdfPages final : public mv::pdf::PdfPages {
public:
    bool load(const QString& file) override
    {
        if (m_doc.load(file) != QPdfDocument::Error::None || m_doc.pageCount() <= 0) {
            m_doc.close();
            return false;
        }
        return true;
    }
    void close() override { m_doc.close(); }
    int pageCount() const override { return m_doc.pageCount(); }
    QString pageText(int page) const override
    {
        return m_doc.getAllText(page).text();
    }
    QSizeF pagePointSize(int page) const override { return m_doc.pagePointSize(page); }
    QImage render(int page, const QSize& size, int degrees, bool detail) override
    {
        QPdfDocumentRenderOptions options;
        options.setRotation(rotationOf(degrees));
        options.setRenderFlags(detail ? QPdfDocumentRenderOptions::RenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations)
                                      : QPdfDocumentRenderOptions::RenderFlag::TextAliased
                                   | QPdfDocumentRenderOptions::RenderFlag::ImageAliased
                                   | QPdfDocumentRenderOptions::RenderFlag::PathAliased);
        return m_doc.render(page, size, options);
    }

private:
    // reading a page's text is not const in Qt PDF
    mutable QPdfDocument m_doc;
};

} // namespace

extern "C" __attribute__((visibility("default"))) mv::pdf::PdfPages* mv_pdf_pages(int version)
{
    return version == mv::pdf::kPdfPagesVersion ? new QtPdfPages : nullptr;
}
