#pragma once
// The output side of the engine: where a project's selected report goes
// (preview, printer or file as PDF, RTF or HTML), with the events the
// print dialog listens to.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/report/printer.h"

namespace mv::report {

class Document;
class Project;
class PreviewWindow;

class ReportSystem : public QObject {
    Q_OBJECT
public:
    enum class Destination { Preview, Printer, File };
    enum class FileFormat { Pdf, Rtf, Html };

    explicit ReportSystem(QObject* parent = nullptr);
    ~ReportSystem() override;

    Destination destination() const { return m_destination; }
    void setDestination(Destination d) { m_destination = d; }
    FileFormat fileFormat() const { return m_format; }
    void setFileFormat(FileFormat f) { m_format = f; }
    // "PDF", "RTF" or "HTML" (any case, trimmed); false for others
    static bool fileFormatFromText(const QString& text, FileFormat& format);
    static QString extensionOf(FileFormat format);
    QString outputFile() const { return m_outputFile; }
    void setOutputFile(const QString& path) { m_outputFile = path; }

    // title of the preview window ("Vorschau" when empty)
    QString statusTitle() const { return m_statusTitle; }
    void setStatusTitle(const QString& title) { m_statusTitle = title; }

    PrinterDevice& printer() { return m_printer; }
    const PrinterDevice& printer() const { return m_printer; }

    // The preview is modal by default (execute returns when it closes);
    // otherwise it stays open and deletes itself when closed, and the
    // project must live until then (onAfterPreview gets it).
    bool modalPreview() const { return m_modalPreview; }
    void setModalPreview(bool modal) { m_modalPreview = modal; }
    // printing from the preview (through the system's print dialog)
    bool allowPrintFromPreview() const { return m_allowPrint; }
    void setAllowPrintFromPreview(bool allow) { m_allowPrint = allow; }
    PreviewWindow* lastPreview() const;

    // the output starts (after the report was laid out)
    std::function<void(Project&)> onPrint;
    // a printer or file output is done
    std::function<void(Project&)> onAfterPrint;
    // the preview was closed
    std::function<void(Project&)> onAfterPreview;

    // Lays out the project's selected report and sends it to the
    // destination; raises ReportError. Returns the number of pages.
    int execute(Project& project);
    // sends a rendered document to the destination
    void output(const Document& doc, Project* project = nullptr);

private:
    Destination m_destination = Destination::Preview;
    FileFormat m_format = FileFormat::Pdf;
    QString m_outputFile;
    QString m_statusTitle;
    PrinterDevice m_printer;
    bool m_modalPreview = true;
    bool m_allowPrint = true;
    QPointer<PreviewWindow> m_lastPreview;
};

} // namespace mv::report
