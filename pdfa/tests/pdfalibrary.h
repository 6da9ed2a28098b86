#pragma once

#include "pdfa/qvdll_convert_pdfa.h"

#include <optional>
#include <string>

namespace mv::pdfa::testing {

// The converter library bound the way the main program binds it: dlopen,
// the three entry points looked up by name, unloaded again at the end.
class PdfaLibrary
{
public:
    PdfaLibrary();
    ~PdfaLibrary();
    PdfaLibrary(const PdfaLibrary&) = delete;
    PdfaLibrary& operator=(const PdfaLibrary&) = delete;

    bool loaded() const;
    std::string loadError() const { return m_loadError; }

    dll_Load_t load = nullptr;
    dll_Free_t free = nullptr;
    dll_Convert_To_PDFA_1_4_t convert = nullptr;

private:
    void* m_handle = nullptr;
    std::string m_loadError;
};

struct Outcome
{
    bool converted = false;
    std::optional<std::string> errorText;   // nullopt: the library left NULL
};

// One conversion as the main program runs it: load the library, hand it the
// application window, convert, free and unload. The error text is released
// with free(), as the host does.
Outcome convertOnce(const std::string& fileName);

// Calls the loaded library's conversion and takes over its error text.
Outcome convertWith(const PdfaLibrary& library, const char* fileName);

} // namespace mv::pdfa::testing
