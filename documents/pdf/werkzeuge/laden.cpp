/*
 * Finds the entry table of the PDF tools module and keeps it in one process-wide state guarded by
 * a mutex. A call returns the kept table or, if there is none, loads the module and checks its
 * version. Setting another path drops the table, so the next call goes through loading again.
 */
#include "documents/pdf/werkzeuge/laden.h"

#include <QDebug>

#include <mutex>

#include "platform/win/library.h"

namespace {

const char* const kModul = "libmv_pdfwerkzeuge.so";

struct Modul {
    std::mutex sperre;
    const MvPdfWerkzeuge* tabelle = nullptr;
    QString pfad;
};

Modul& modul()
{
    static Modul m;
    return m;
}

} // namespace

const MvPdfWerkzeuge* pdfWerkzeuge()
{
    Modul& m = modul();
    const std::lock_guard<std::mutex> lock(m.sperre);
    if (m.tabelle)
        return m.tabelle;
    QString grund;
    // stays loaded: Poppler and qpdf are not made to be unloaded
    if (const auto einstieg = reinterpret_cast<MvPdfWerkzeugeEinstieg>(
            mv::win::programModuleEntry(QString::fromLatin1(kModul), m.pfad, MV_PDF_WERKZEUGE_EINSTIEG, grund))) {
        const MvPdfWerkzeuge* t = einstieg();
        // The version is compared before the table is kept, because its function pointers can be
        // used only when both sides agree on the layout.
        if (t && t->version == kMvPdfWerkzeugeVersion)
            m.tabelle = t;
        else
            grund = QStringLiteral("das Modul passt nicht zu diesem Programm");
    }
    if (!m.tabelle)
        qWarning().noquote() << QStringLiteral("Die PDF-Werkzeuge (%1) sind nicht verfügbar: %2")
                                    .arg(m.pfad.isEmpty() ? QString::fromLatin1(kModul) : m.pfad, grund);
    return m.tabelle;
}

void pdfWerkzeugeBibliothekSetzen(const QString& Pfad)
{
    Modul& m = modul();
    const std::lock_guard<std::mutex> lock(m.sperre);
    m.pfad = Pfad;
    // a module loaded before stays mapped: its pages may still be in use
    m.tabelle = nullptr;
}
