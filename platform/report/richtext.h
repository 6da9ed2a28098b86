#pragma once
// Texts of <richtext> elements: plain text, HTML or RTF (the letterhead
// texts are stored as RTF). Everything becomes HTML for drawing.
#include <QString>
#include <functional>

namespace mv::report {

// The readable text of an RTF document: paragraphs and line breaks as "\n",
// tabs as "\t", code page 1252 and \u characters decoded, font and colour
// tables, pictures and other hidden groups left out.
QString rtfToPlainText(const QString& rtf);

// HTML for a value: HTML stays, RTF goes through the installed converter
// (or rtfToPlainText), plain text is escaped with line breaks kept.
QString richTextToHtml(const QString& text);

// A converter from RTF to HTML that keeps fonts and emphasis; the program
// installs one when it has it. Empty: rtfToPlainText is used.
void setRtfToHtmlConverter(std::function<QString(const QString& rtf)> converter);

} // namespace mv::report
