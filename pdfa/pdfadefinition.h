#pragma once

#include <string>

namespace mv::pdfa {

// The PostScript prologue run before the input: it declares the output
// intent of a PDF/A-1 document (GTS_PDFA1) with the ICC profile read from
// profilePath, an RGB profile.
std::string pdfaDefinition(const std::string& profilePath);

// A PostScript string literal "(...)" holding text byte for byte.
std::string postScriptString(const std::string& text);

} // namespace mv::pdfa
