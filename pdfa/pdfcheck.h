#pragma once

#include <string>

namespace mv::pdfa {

// Checks on the input made before it is handed to Ghostscript, which would
// otherwise run any PostScript program it is given and silently drop what
// protects a document.

// True when the file starts like a PDF file: "%PDF-" within its first
// 1024 bytes.
bool hasPdfHeader(const std::string& path);

// True when the file carries an /Encrypt entry in one of its trailers. PDF/A
// allows no encryption, so converting such a file would strip its protection.
bool isEncrypted(const std::string& path);

} // namespace mv::pdfa
