#pragma once
// Showing a document to the user with the desktop's program for its kind
// (in place of starting a visible spreadsheet or word processor through
// Office automation). The file is only handed to the desktop as a document:
// it is never started, whatever it holds.
#include <QString>
#include <QStringList>

namespace mv::office {

enum class OpenResult {
    Opened,
    Missing,      // no such file (or a folder)
    NotADocument, // a program, or not of the kinds asked for
    NoProgram,    // the desktop has no program for it / refused it
};

// Opens the file (a path as the program writes it, "\" or "/") when it
// exists, is of one of the kinds (file suffixes, any case: "xls", "docx")
// and is no program (executable) or desktop launcher.
OpenResult openDocument(const QString& path, const QStringList& kinds);

// the suffixes of spreadsheet and word-processor documents
QStringList workbookKinds();
QStringList textDocumentKinds();

} // namespace mv::office
