/*
 * Turns a laid-out Document into paper output, either as a PDF file or on a printer. Both paths
 * derive the page layout from the same helper, convert millimetres to device pixels from the
 * device's resolution, and let the Document paint page after page with one painter. Failures
 * surface as ReportError.
 */
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "platform/report/error.h"
#include "platform/report/writers.h"

namespace mv::report {

QPageLayout pageLayoutOf(const Document& doc)
{
    const double w = doc.pageSize.width(), h = doc.pageSize.height();
    // The size is given upright, shorter side first, and the orientation carries the rotation: 297
    // x 210 mm becomes 210 x 297 plus Landscape.
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void writePdf(const Document& doc, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
    {
        // This scope ends the painter and the PDF writer before commit(), so the PDF is complete
        // when the file takes its final name. A throw in here skips commit() and leaves an
        // existing target file as it was.
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("Moltrevo"));
        pdf.setPageLayout(pageLayoutOf(doc));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw ReportError(QStringLiteral("Die PDF-Datei \"%1\" kann nicht erzeugt werden").arg(path));
        const double pxPerMm = pdf.resolution() / 25.4;
        for (int i = 0; i < doc.pageCount(); ++i) {
            // begin() already opened the first page, so a break is needed only before the later
            // ones.
            if (i > 0)
                pdf.newPage();
            doc.paintPage(painter, i, pxPerMm);
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}

void printDocument(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    if (!printer.isValid())
        throw ReportError(QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar").arg(printer.printerName()));
    // A job name the caller has set is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(doc.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Der Drucker \"%1\" kann nicht angesprochen werden").arg(printer.printerName()));
    const double pxPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("Der Drucker \"%1\" hat den Druck abgebrochen").arg(printer.printerName()));
        }
        doc.paintPage(painter, i, pxPerMm);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Der Druck auf \"%1\" ist fehlgeschlagen").arg(printer.printerName()));
}

} // namespace mv::report
