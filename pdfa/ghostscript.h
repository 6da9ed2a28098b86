#pragma once

#include <string>

namespace mv::pdfa {

// Writes the PDF file inputPath as a PDF/A-1 document to outputPath with
// Ghostscript's pdfwrite device (sRGB output intent, all colours converted
// to RGB, all fonts embedded). Ghostscript works on copies in a private work
// folder, so it never sees the caller's file names. Returns true only when
// Ghostscript finished without error, wrote at least one page and the result
// was copied to outputPath; after a false result the caller removes whatever
// lies under outputPath.
// Ghostscript allows one interpreter per process: the caller serialises calls.
bool writePdfA(const std::string& inputPath, const std::string& outputPath);

// Where the sRGB profile of the output intent is taken from: the first
// existing profile of Ghostscript's installed ones; empty when none is found.
std::string outputIntentProfile();

} // namespace mv::pdfa
