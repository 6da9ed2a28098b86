/*
 * Binds the converter at run time and calls it through function pointers found by name. The
 * constructor only records a failure, so loaded() has to be asked before a pointer is called.
 * convertOnce puts a whole cycle of loading, converting, freeing and unloading around convertWith,
 * which turns the C error text into an Outcome.
 */
#include "pdfalibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>

#include <cstdlib>

namespace mv::pdfa::testing {

namespace {

template<typename Function>
Function lookUp(void* handle, const char* name)
{
    return reinterpret_cast<Function>(dlsym(handle, name));
}

// Stands in for the host's application window.
int applicationWindow;

} // namespace

PdfaLibrary::PdfaLibrary()
{
    // the converter built beside the test programs (the path is given
    // relative to their folder, see _mv_test_paths_relative)
    const QByteArray pfad =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QVDLL_CONVERT_PDFA_PATH)).toLocal8Bit();
    // RTLD_NOW resolves all functions at once, so a missing dependency fails here with a text from
    // dlerror and not in the middle of a conversion.
    m_handle = dlopen(pfad.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_loadError = dlerror();
        return;
    }
    load = lookUp<dll_Load_t>(m_handle, "dll_Load");
    free = lookUp<dll_Free_t>(m_handle, "dll_Free");
    convert = lookUp<dll_Convert_To_PDFA_1_4_t>(m_handle, "dll_Convert_To_PDFA_1_4");
}

PdfaLibrary::~PdfaLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

bool PdfaLibrary::loaded() const
{
    return m_handle && load && free && convert;
}

Outcome convertWith(const PdfaLibrary& library, const char* fileName)
{
    char* errorText = nullptr;
    Outcome outcome;
    outcome.converted = library.convert(fileName, &errorText);
    if (errorText) {
        // The text is copied before its buffer is released, so the Outcome stays valid after the
        // library is unloaded.
        outcome.errorText = std::string(errorText);
        std::free(errorText);
    }
    return outcome;
}

Outcome convertOnce(const std::string& fileName)
{
    PdfaLibrary library;
    if (!library.loaded())
        return {false, "library not loaded: " + library.loadError()};
    library.load(&applicationWindow, "Moltrevo");
    const Outcome outcome = convertWith(library, fileName.c_str());
    library.free();
    return outcome;
}

} // namespace mv::pdfa::testing
