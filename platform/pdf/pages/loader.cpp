#include "platform/pdf/pages/loader.h"

#include <QDebug>

#include <mutex>

#include "platform/win/library.h"

namespace mv::pdf {

namespace {

const char* const kModule = "libmv_pdfpages.so";

struct Module {
    std::mutex lock;
    PdfPagesEntry entry = nullptr;
    QString path;
};

Module& module()
{
    static Module m;
    return m;
}

} // namespace

std::unique_ptr<PdfPages> createPdfPages()
{
    Module& m = module();
    const std::lock_guard<std::mutex> lock(m.lock);
    QString reason;
    // stays loaded: Qt PDF is not made to be unloaded
    if (!m.entry)
        m.entry = reinterpret_cast<PdfPagesEntry>(
            mv::win::programModuleEntry(QString::fromLatin1(kModule), m.path, MV_PDF_PAGES_ENTRY, reason));
    PdfPages* pages = m.entry ? m.entry(kPdfPagesVersion) : nullptr;
    if (m.entry && !pages) {
        reason = QStringLiteral("das Modul passt nicht zu diesem Programm");
        m.entry = nullptr;
    }
    if (!pages)
        qWarning().noquote() << QStringLiteral("Die PDF-Anzeige (%1) ist nicht verfügbar: %2")
                                    .arg(m.path.isEmpty() ? QString::fromLatin1(kModule) : m.path, reason);
    return std::unique_ptr<PdfPages>(pages);
}

void setPdfPagesLibrary(const QString& path)
{
    Module& m = module();
    const std::lock_guard<std::mutex> lock(m.lock);
    m.path = path;
    // a module loaded before stays mapped: its readers may still be in use
    m.entry = nullptr;
}

} // namespace mv::pdf
