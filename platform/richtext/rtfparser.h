#pragma once
// Reading RTF into paragraphs of formatted runs: the subset that rich-edit
// controls write (text, paragraphs, line breaks, tabs, bold, italic,
// underline, strike-out, super- and subscript, font table and font sizes,
// colour table with text and background colours, paragraph alignment,
// indents, spacing and tab stops, \'xx escapes in code page 1252, \uN with
// its \ucN skip count, hyperlink fields) while groups, ignorable
// destinations (\*) and the known non-text destinations (pictures, style
// sheets, document information, list tables, …) are passed over.
#include <QColor>
#include <QList>
#include <QString>
#include <vector>

namespace mv::richtext {

struct RtfRun {
    QString text;  // tabs as '\t', line breaks (\line) as U+2028
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;  // 0 normal, 1 superscript, 2 subscript
    QString family;    // empty: none given
    double pointSize = 12;
    QColor foreground;  // invalid: automatic
    QColor background;  // invalid: none
    QString link;       // hyperlink target, empty when none

    bool sameFormat(const RtfRun& o) const;
};

struct RtfParagraph {
    std::vector<RtfRun> runs;
    RtfRun mark;  // the format at the paragraph mark (for empty paragraphs)
    int alignment = 0;  // 0 left, 1 centre, 2 right, 3 justified
    int leftIndent = 0, rightIndent = 0, firstIndent = 0;  // twips
    int spaceBefore = 0, spaceAfter = 0;                   // twips
    QList<int> tabStops;                                   // twips

    QString plainText() const;
};

// true when the text begins, after blanks, with "{\rtf"
bool isRtf(const QString& text);

// The paragraphs of an RTF text. Every \par ends a paragraph; text after
// the last \par is one more. A text that is not RTF gives one paragraph per
// line, unformatted.
std::vector<RtfParagraph> parseRtf(const QString& text);

} // namespace mv::richtext
