#pragma once
// Texts of <richtext> elements: plain text, HTML or RTF (the letterhead
// texts are stored as RTF). Everything becomes HTML for drawing.
#include <QString>

namespace mv::report {

// HTML stays as it is; RTF is read with its fonts, emphasis and paragraphs
// (platform/richtext); plain text is escaped with its line breaks kept.
QString richTextToHtml(const QString& text);

} // namespace mv::report
