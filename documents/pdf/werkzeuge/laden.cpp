#include "documents/pdf/werkzeuge/laden.h"

#include <QDebug>

#include <dlfcn.h>
#include <mutex>

#include "documents/pdf/bibliothek.h"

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
    if (void* h = programmBibliothekLaden(QString::fromLatin1(kModul), m.pfad)) {
        const auto einstieg = reinterpret_cast<MvPdfWerkzeugeEinstieg>(dlsym(h, MV_PDF_WERKZEUGE_EINSTIEG));
        const MvPdfWerkzeuge* t = einstieg ? einstieg() : nullptr;
        if (t && t->version == kMvPdfWerkzeugeVersion)
            m.tabelle = t; // stays loaded: Poppler and qpdf are not made to be unloaded
        else {
            grund = QStringLiteral("das Modul passt nicht zu diesem Programm");
            dlclose(h);
        }
    } else {
        const char* text = dlerror();
        grund = text ? QString::fromLocal8Bit(text) : QStringLiteral("unbekannter Fehler");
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
