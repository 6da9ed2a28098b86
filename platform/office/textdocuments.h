#pragma once
// Text documents without a screen, in place of a word processor driven
// through Office automation: the headless office of the spreadsheet engine
// fills a template's bookmarks (a Word template's form fields carry
// bookmarks of their names) and stores the result; the template stays as
// it is and its macros never run. Failures raise OfficeError.
#include <QList>
#include <QPair>
#include <QString>

#include "platform/office/spreadsheetengine.h"

namespace mv::office {

// Writes each text over the template's bookmark of that name (names the
// template lacks are skipped) and stores the document as `target`, in the
// format its extension names (.doc Word 97, .docx, .odt). The names filled.
QStringList fillTemplate(const QString& templatePath, const QString& target,
                         const QList<QPair<QString, QString>>& fields,
                         SpreadsheetEngine& engine = SpreadsheetEngine::shared());

// the text of a document
QString documentText(const QString& path, SpreadsheetEngine& engine = SpreadsheetEngine::shared());

// Stores a text document (.doc, .docx, .odt, .rtf, anything the word
// processor opens as text) as the PDF file `target`: the pages `pages`
// ("1", "2-3"), all when empty. A missing file, a file the word processor
// cannot open as text or a PDF that was not written raise OfficeError.
void convertToPdf(const QString& path, const QString& target, const QString& pages = QString(),
                  SpreadsheetEngine& engine = SpreadsheetEngine::shared());

} // namespace mv::office
