/*
 * Renders a report project and delivers the resulting document to a file, a printer or a preview
 * window. The execute method renders first and hands the finished document to output, which picks
 * the route from the destination set on the object and calls the optional hooks around it.
 * Failures on the file and direct printer routes reach the caller as exceptions, and the closing
 * hook is then skipped.
 */
#include "platform/report/reportsystem.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/document.h"
#include "platform/report/error.h"
#include "platform/report/preview.h"
#include "platform/report/project.h"
#include "platform/report/writers.h"

namespace mv::report {

ReportSystem::ReportSystem(QObject* parent) : QObject(parent) {}

ReportSystem::~ReportSystem() = default;

// Ignores case and surrounding blanks, so " html " selects Html. On unknown text it returns false
// and leaves format untouched.
bool ReportSystem::fileFormatFromText(const QString& text, FileFormat& format)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("PDF"))
        format = FileFormat::Pdf;
    else if (t == QLatin1String("RTF"))
        format = FileFormat::Rtf;
    else if (t == QLatin1String("HTML"))
        format = FileFormat::Html;
    else
        return false;
    return true;
}

QString ReportSystem::extensionOf(FileFormat format)
{
    switch (format) {
    case FileFormat::Rtf: return QStringLiteral("rtf");
    case FileFormat::Html: return QStringLiteral("html");
    default: return QStringLiteral("pdf");
    }
}

PreviewWindow* ReportSystem::lastPreview() const
{
    return m_lastPreview.data();
}

// The page count comes from the rendered document, so it is returned even while a non-modal
// preview is still open.
int ReportSystem::execute(Project& project)
{
    const Document doc = project.render();
    output(doc, &project);
    return doc.pageCount();
}

void ReportSystem::output(const Document& doc, Project* project)
{
    // Runs for every destination, preview included. When called through execute the document is
    // already rendered, so changes the hook makes to the project do not alter this output.
    if (onPrint && project)
        onPrint(*project);
    switch (m_destination) {
    case Destination::File: {
        if (m_outputFile.trimmed().isEmpty())
            throw ReportError(QStringLiteral("Es wurde keine Ausgabedatei angegeben"));
        // A relative path resolves against the current directory, and mkpath creates missing
        // parents too: "out/a/r.pdf" creates out and out/a.
        const QFileInfo info(m_outputFile);
        if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath()))
            throw ReportError(QStringLiteral("Das Verzeichnis \"%1\" kann nicht angelegt werden").arg(info.absolutePath()));
        switch (m_format) {
        case FileFormat::Pdf: writePdf(doc, m_outputFile); break;
        case FileFormat::Rtf: writeRtf(doc, m_outputFile); break;
        case FileFormat::Html: writeHtml(doc, m_outputFile); break;
        }
        if (onAfterPrint && project)
            onAfterPrint(*project);
        return;
    }
    case Destination::Printer: {
        // Works on a copy, so a title borrowed from this document does not stick to m_printer and
        // label the next report.
        PrinterDevice device = m_printer;
        if (device.jobTitle().isEmpty())
            device.setJobTitle(doc.title);
        device.print(doc);
        if (onAfterPrint && project)
            onAfterPrint(*project);
        return;
    }
    case Destination::Preview: {
        auto shared = std::make_shared<const Document>(doc);
        auto* preview = new PreviewWindow(shared, m_modalPreview ? QApplication::activeWindow() : nullptr);
        if (!m_statusTitle.isEmpty())
            preview->setWindowTitle(m_statusTitle);
        m_lastPreview = preview;
        if (m_allowPrint) {
            PrinterDevice settings = m_printer;
            // The handler owns a copy of the printer settings, so later changes to m_printer do
            // not reach an open preview. Printing from here calls neither onPrint nor
            // onAfterPrint.
            preview->setPrintHandler([settings](PreviewWindow& w) mutable {
                PrinterDevice device = settings;
                if (device.jobTitle().isEmpty())
                    device.setJobTitle(w.document().title);
                if (!device.setupDialog(&w))
                    return;
                // This runs from the window's event handling, where an exception must not pass
                // through Qt, so a ReportError ends in a message box.
                try {
                    device.print(w.document());
                } catch (const ReportError& e) {
                    QMessageBox::critical(&w, QStringLiteral("Drucken"), e.message());
                }
            });
        }
        std::function<void(Project&)> after = onAfterPreview;
        if (m_modalPreview) {
            preview->exec();
            delete preview;
            if (after && project)
                after(*project);
        } else {
            // The non-modal window outlives this call and deletes itself on close. The project is
            // captured as a bare pointer, so it must live until finished fires.
            preview->setAttribute(Qt::WA_DeleteOnClose);
            if (after && project)
                connect(preview, &QDialog::finished, this, [after, project] { after(*project); });
            preview->show();
        }
        return;
    }
    }
}

} // namespace mv::report
