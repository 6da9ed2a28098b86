#pragma once
// PDF files for the tests, written by Qt: one A4 page per text.
#include <QString>
#include <QStringList>

namespace pdftest {

void pdfSchreiben(const QString& Datei, const QStringList& Seitentexte);

} // namespace pdftest
