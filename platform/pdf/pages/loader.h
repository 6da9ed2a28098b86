#pragma once
// The program's side of the PDF pages module: loaded on the first call and
// kept for the rest of the run.
#include <QString>
#include <memory>

#include "platform/pdf/pages/pdfpages.h"

namespace mv::pdf {

// A new, empty document reader; null when the module cannot be loaded or
// does not fit this program (the reason is logged as a warning, and the next
// call tries again).
std::unique_ptr<PdfPages> createPdfPages();

// The module file (tests: another or a missing one); empty: the file beside
// the program, else the system's search by bare name. The next call loads
// from there.
void setPdfPagesLibrary(const QString& path);

} // namespace mv::pdf
