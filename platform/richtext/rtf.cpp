/*
 * Turns parsed RTF paragraphs into the content of a Qt text document, or joins them into plain
 * text. setRtf and insertRtf both parse first and then let build() write blocks and runs through a
 * cursor, inside one edit block so that the insertion is a single undo step. charFormat and
 * blockFormat translate the parser's values into Qt formats. rtfToPlainText uses the same
 * paragraphs but touches no document.
 */
#include "platform/richtext/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace mv::richtext {

namespace {

constexpr double kTwipsPerPixel = 15.0;  // 1440 twips per inch, 96 pixels per inch

QTextCharFormat charFormat(const RtfRun& r)
{
    QTextCharFormat f;
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    // An empty family or an invalid colour is left unset, so the document's own defaults show
    // through.
    if (!r.family.isEmpty())
        f.setFontFamilies(QStringList{r.family});
    f.setFontPointSize(r.pointSize);
    if (r.foreground.isValid())
        f.setForeground(r.foreground);
    if (r.background.isValid())
        f.setBackground(r.background);
    if (r.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (r.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (!r.link.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(r.link);
    }
    return f;
}

QTextBlockFormat blockFormat(const RtfParagraph& p)
{
    QTextBlockFormat f;
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // The order of aligns follows RtfParagraph::alignment; the clamp keeps other numbers inside
    // the array.
    f.setAlignment(aligns[std::clamp(p.alignment, 0, 3)]);
    // An indent of 720 twips becomes 720 / 15 = 48 pixels.
    f.setLeftMargin(p.leftIndent / kTwipsPerPixel);
    f.setRightMargin(p.rightIndent / kTwipsPerPixel);
    f.setTextIndent(p.firstIndent / kTwipsPerPixel);
    f.setTopMargin(p.spaceBefore / kTwipsPerPixel);
    f.setBottomMargin(p.spaceAfter / kTwipsPerPixel);
    if (!p.tabStops.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        for (int t : p.tabStops)
            tabs << QTextOption::Tab(t / kTwipsPerPixel, QTextOption::LeftTab);
        f.setTabPositions(tabs);
    }
    return f;
}

void build(QTextCursor& cursor, const std::vector<RtfParagraph>& paragraphs)
{
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const RtfParagraph& p = paragraphs[i];
        // The first paragraph reuses the block the cursor stands in, otherwise an empty block
        // would remain in front.
        if (i == 0) {
            cursor.setBlockFormat(blockFormat(p));
            // A block's length counts its separator, so 1 means empty; existing text keeps its
            // block character format.
            if (cursor.block().length() <= 1)
                cursor.setBlockCharFormat(charFormat(p.mark));
        } else {
            cursor.insertBlock(blockFormat(p), charFormat(p.mark));
        }
        for (const RtfRun& r : p.runs)
            cursor.insertText(r.text, charFormat(r));
    }
}

} // namespace

void setRtf(QTextDocument* document, const QString& rtf)
{
    document->clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    build(cursor, parseRtf(rtf));
    cursor.endEditBlock();
}

void insertRtf(QTextCursor& cursor, const QString& rtf)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    build(cursor, parseRtf(rtf));
    cursor.endEditBlock();
}

QString rtfToPlainText(const QString& rtf, const QString& lineBreak)
{
    if (!isRtf(rtf))
        return rtf;
    QString out;
    const std::vector<RtfParagraph> paragraphs = parseRtf(rtf);
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += lineBreak;
        out += paragraphs[i].plainText();
    }
    // Line breaks inside paragraphs are still U+2028 here and get the same replacement as
    // paragraph ends.
    out.replace(QChar(0x2028), lineBreak);
    return out;
}

} // namespace mv::richtext
