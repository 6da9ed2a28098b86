// The three functions the main program binds by name.
#include "pdfa/qvdll_convert_pdfa.h"

#include "pdfa/conversion.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

namespace {

// The host's application window; the library opens no windows of its own,
// the handle is kept as the host hands it over.
std::atomic<void*> applicationWindow{nullptr};

// One conversion at a time: Ghostscript allows one interpreter per process,
// and two calls for the same file would share its output name.
std::mutex conversionMutex;

// Hands a text to the host in memory it releases with free().
void setErrorText(char** errorText, const std::string& text)
{
    if (!errorText || text.empty())
        return;
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy)
        return;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    *errorText = copy;
}

} // namespace

void dll_Load(void* window, const char* /*title*/)
{
    applicationWindow = window;
}

void dll_Free(void)
{
    applicationWindow = nullptr;
}

bool dll_Convert_To_PDFA_1_4(const char* fileName, char** errorText)
{
    if (errorText)
        *errorText = nullptr;
    try {
        std::lock_guard lock(conversionMutex);
        const mv::pdfa::ConversionResult result =
            mv::pdfa::convertInPlace(fileName ? std::string(fileName) : std::string());
        setErrorText(errorText, result.errorText);
        return result.converted;
    } catch (const std::exception& e) {
        setErrorText(errorText, e.what());
    } catch (...) {
        setErrorText(errorText, "Unbekannter Fehler");
    }
    return false;
}
