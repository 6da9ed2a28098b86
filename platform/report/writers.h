#pragma once
// Output of a rendered document: PDF files, printers, HTML and RTF files.
// File writers replace the target only when the whole file was written;
// every fault raises ReportError.
#include <QString>

#include "platform/report/document.h"

class QPrinter;
class QPageLayout;

namespace mv::report {

void writePdf(const Document& doc, const QString& path);
// HTML: one file, pictures embedded; texts in order, rows of several texts
// as tables
void writeHtml(const Document& doc, const QString& path);
QString toHtml(const Document& doc);
// RTF: the same paragraphs and tables, pictures as PNG
void writeRtf(const Document& doc, const QString& path);
QByteArray toRtf(const Document& doc);

// Paints every page onto a configured printer (or a QPrinter that writes a
// file); the page size and orientation follow the document.
void printDocument(const Document& doc, QPrinter& printer);

// the page layout of a document (for printers and PDF)
QPageLayout pageLayoutOf(const Document& doc);

} // namespace mv::report
