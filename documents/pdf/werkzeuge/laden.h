#pragma once
// The program's side of the PDF tools module (libmv_pdfwerkzeuge.so): loaded
// on the first call that needs it and kept for the rest of the run.
#include <QString>

#include "documents/pdf/werkzeuge/schnittstelle.h"

// The module's entry table; null when the module cannot be loaded or does
// not fit this program (the reason is logged as a warning, and the next call
// tries again).
const MvPdfWerkzeuge* pdfWerkzeuge();

// The module file (tests: another or a missing one); empty: the file beside
// the program, else the system's search by bare name. The next call loads
// from there.
void pdfWerkzeugeBibliothekSetzen(const QString& Pfad);
