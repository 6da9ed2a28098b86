/*
 * Converts a PDF file in place through a shared library that is bound at run time by symbol name.
 * Window, title and library path wait in one function-local state object until a conversion loads
 * the library and hands the first two over. Each conversion that finds its entry point then runs
 * load, convert, dll_Free and dlclose in that order, so nothing of the library stays mapped
 * between calls. A checksum and a sibling copy taken beforehand let a failed conversion be undone.
 */
#include "documents/daten/pdfakonverter.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstdlib>
#include <dlfcn.h>

#include "platform/win/library.h"

namespace {

// the library's exports (its C interface, bound by name)
using dll_Load_t = void (*)(void* applicationWindow, const char* applicationTitle);
using dll_Free_t = void (*)();
using dll_Convert_t = bool (*)(const char* fileName, char** errorText);

const char* const kBibliothek = "libqvdll_convert_pdfa.so";

struct Zustand {
    void* handle = nullptr;
    void* fenster = nullptr;
    QByteArray titel;
    QString pfad;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

// An empty result means the file could not be opened; the conversion then makes no copy and
// restores nothing.
QByteArray pruefsumme(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

} // namespace

void _PDFA_Programm_Merken(void* Fenster, const QString& Titel)
{
    zustand().fenster = Fenster;
    zustand().titel = Titel.toUtf8();
}

void _PDFA_Bibliothek_Setzen(const QString& Pfad)
{
    zustand().pfad = Pfad;
}

bool _Convert_To_PDFA_1_4(const QString& FileName, QString& ErrorText)
{
    ErrorText.clear();
    Zustand& z = zustand();
    if (!z.handle) {
        z.handle = mv::win::loadProgramLibrary(QString::fromLatin1(kBibliothek), z.pfad);
        if (z.handle)
            if (auto load = reinterpret_cast<dll_Load_t>(dlsym(z.handle, "dll_Load")))
                load(z.fenster, z.titel.constData());
    }
    auto convert = z.handle ? reinterpret_cast<dll_Convert_t>(dlsym(z.handle, "dll_Convert_To_PDFA_1_4")) : nullptr;
    if (!convert) {
        // a library that did load stays loaded for the next call
        ErrorText = QStringLiteral("Fehler in der Funktion _Convert_To_PDFA_1_4(). Adresse in DLL nicht gefunden.");
        return false;
    }
    // the input as it was, put back should the library lose or change it
    const QByteArray vorher = pruefsumme(FileName);
    const QString sicherung = FileName + QStringLiteral(".mv_pdfa_sicherung");
    // QFile::copy refuses to overwrite, so a copy left from an earlier run would leave this one
    // without a backup.
    QFile::remove(sicherung);
    const bool gesichert = !vorher.isEmpty() && QFile::copy(FileName, sicherung);

    char* text = nullptr;
    const bool ergebnis = convert(QFile::encodeName(FileName).constData(), &text);
    if (text) {
        ErrorText = QString::fromUtf8(text);
        // The text belongs to the caller and is released with the C free, after ErrorText has
        // taken its own copy.
        std::free(text);
    }
    if (auto free = reinterpret_cast<dll_Free_t>(dlsym(z.handle, "dll_Free")))
        free();
    dlclose(z.handle);
    // The null handle makes the next conversion load the library and call dll_Load again.
    z.handle = nullptr;

    // A file the library deleted has an empty checksum, which also differs from the old one, so
    // loss and change are both caught here.
    if (!ergebnis && gesichert && pruefsumme(FileName) != vorher) {
        QFile::remove(FileName);
        QFile::rename(sicherung, FileName);
    }
    QFile::remove(sicherung);
    if (!ergebnis && ErrorText.trimmed().isEmpty())
        ErrorText = QStringLiteral("Die Datei \"") + FileName
            + QStringLiteral("\" konnte nicht in PDF/A umgewandelt werden; sie bleibt unverändert.");
    return ergebnis;
}
