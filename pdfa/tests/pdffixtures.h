#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mv::pdfa::testing {

// A PDF written by Qt: three A4 pages with German text (umlauts, sharp s),
// the second landscape, the third with its text turned by 90 degrees.
void writeSamplePdf(const QString& path);

// The same document with an owner password (printing, copying and changing
// forbidden), written by Ghostscript.
void writeProtectedPdf(const QString& source, const QString& path);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& content);

// What the poppler tools say about a PDF file.
QString pdfInfo(const QString& path, const QStringList& options = {});
QString pdfText(const QString& path);

} // namespace mv::pdfa::testing
