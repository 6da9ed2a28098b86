#pragma once
// Whether the running process has a shared object loaded whose file name
// contains a text ("libpoppler"): what a test checks of libraries that are
// to be loaded only when first needed.
#include <cstring>
#include <link.h>

namespace mv::testing {

inline bool bibliothekGeladen(const char* teil)
{
    struct Suche {
        const char* teil;
        bool gefunden;
    } suche{teil, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* daten) {
            auto* s = static_cast<Suche*>(daten);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->teil))
                s->gefunden = true;
            return 0;
        },
        &suche);
    return suche.gefunden;
}

} // namespace mv::testing
