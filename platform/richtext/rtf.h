#pragma once
// Rich text as rich-edit controls keep it, for Qt's text documents: RTF in
// (setRtf, insertRtf), RTF out (toRtf, selectionToRtf) and RTF to plain text.
// RTF is handled as text (the database hands memo fields over as QString);
// non-ASCII characters are written as \'xx escapes of code page 1252 or, when
// the code page has none, as \uN with "?" for readers without Unicode, so the
// RTF written is pure ASCII.
//
// What is kept: paragraphs, line breaks, tabs, bold, italic, underline,
// strike-out, super- and subscript, font family and size, text and
// background colours, hyperlinks, paragraph alignment, indents, spacing and
// tab stops. Pictures, tables (read as tab-separated lines), lists, styles
// and page settings are not kept.
#include "platform/richtext/rtfparser.h"

#include <QString>

class QTextCursor;
class QTextDocument;

namespace mv::richtext {

// Replaces the document's content by the RTF text; a text that is not RTF is
// taken as plain text, one paragraph per line.
void setRtf(QTextDocument* document, const QString& rtf);

// Puts the RTF text at the cursor in place of its selection; the first
// paragraph continues the cursor's paragraph. The cursor ends behind it.
void insertRtf(QTextCursor& cursor, const QString& rtf);

// The whole document as RTF: "{\rtf1\ansi\ansicpg1252\deff0\deflang1031"
// with font and colour tables, one "\par" closing every paragraph, CR LF
// after each paragraph, and "}" with CR LF at the end.
QString toRtf(const QTextDocument* document);

// The cursor's selection as RTF (a document with one empty paragraph when
// nothing is selected).
QString selectionToRtf(const QTextCursor& cursor);

// The plain text of an RTF text: paragraphs and line breaks become
// `lineBreak`, tabs stay tabs, no break after the last paragraph. A text
// that is not RTF is returned as it is.
QString rtfToPlainText(const QString& rtf, const QString& lineBreak = QStringLiteral("\r\n"));

} // namespace mv::richtext
