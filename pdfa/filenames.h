#pragma once

#include <string>

namespace mv::pdfa {

// The name the converted copy is written under before it takes the input's
// place: the input without its extension, "_PDFA", then the extension. The
// extension runs from the last "." of the file-name part on; a name without
// one just gets "_PDFA" appended ("/a/Beleg.pdf" -> "/a/Beleg_PDFA.pdf",
// "/a.alt/Brief" -> "/a.alt/Brief_PDFA").
std::string outputNameFor(const std::string& inputName);

} // namespace mv::pdfa
