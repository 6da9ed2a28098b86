/*
 * Checks reading RTF as plain text and into a QTextDocument, and writing documents and selections
 * back as RTF. One sample in the style of a rich-edit control serves several tests, together with
 * the plain text expected from it. Round trips write a document, read the result into a second one
 * and compare the two, either through a textual summary of the fragments or through the format
 * found at a given word. The remaining tests cover single control words, broken input, hyperlinks,
 * replaced selections and two RTF texts joined as strings.
 */
#include <gtest/gtest.h>

#include "platform/richtext/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <ostream>

using namespace mv::richtext;

// gtest finds PrintTo through the namespace of the argument's type. QString is in the global
// namespace, so this must stay outside the anonymous one below, or failures would not print
// readable text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// As a rich-edit control writes it, with a few things it may contain that
// are not text (generator, bookmark, picture, info).
const char* const kSample =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fmodern\\fcharset0 Courier New{\\*\\falt Courier};}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}{\\info{\\author Verkauf}}\\viewkind4\\uc1 \r\n"
    "\\pard\\f0\\fs20 Sehr geehrte Damen und Herren,\\par\r\n"
    "\\par\r\n"
    "wir best\\'e4tigen Ihren \\b Auftrag\\b0  \\i Nr. 4711\\i0  vom \\ul 07.03.2026\\ulnone .\\par\r\n"
    "\\pard\\qc\\cf1\\b\\fs28 Lieferung: Gr\\'fc\\'dfe aus K\\'f6ln\\cf0\\b0\\fs20\\par\r\n"
    "\\pard\\li720\\tx1440 Menge\\tab Preis\\tab\\f1 12,50 \\'80\\f0\\par\r\n"
    "Stra\\u223?e {\\pict\\wmetafile8 0102ff}\\u8364? und \\u937?\\line zweite {\\*\\bkmkstart x}"
    "\\{Zeile\\}\\par\r\n"
    "}\r\n";

// Seven lines come from six paragraphs, because \line counts as a line end like \par. The final
// \par adds no line end, and the generator, info, picture and bookmark groups leave no trace.
const QString kSamplePlain = QStringLiteral(
    "Sehr geehrte Damen und Herren,\r\n"
    "\r\n"
    "wir best\u00e4tigen Ihren Auftrag Nr. 4711 vom 07.03.2026.\r\n"
    "Lieferung: Gr\u00fc\u00dfe aus K\u00f6ln\r\n"
    "Menge\tPreis\t12,50 \u20ac\r\n"
    "Stra\u00dfe \u20ac und \u03a9\r\n"
    "zweite {Zeile}");

// text, bold, italic, underline, family, size and colour of every fragment
QStringList describe(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = QStringLiteral("[%1|%2]").arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask))
                           .arg(b.blockFormat().leftMargin());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Strikeout, background, vertical position, right margin and tab stops are not part of
            // the summary, so equal summaries say nothing about them. A fragment without a colour
            // reads "auto", which keeps it apart from text set to black.
            line += QStringLiteral("<%1 b%2 i%3 u%4 %5 %6 %7>")
                        .arg(it.fragment().text())
                        .arg(f.fontWeight() >= QFont::DemiBold)
                        .arg(f.fontItalic())
                        .arg(f.fontUnderline())
                        .arg(f.property(QTextFormat::FontFamilies).toStringList().value(0))
                        .arg(f.fontPointSize())
                        .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                         : QStringLiteral("auto"));
        }
        out << line;
    }
    return out;
}

// A cursor's charFormat() is that of the character before it, so the cursor is placed one behind
// the start of the word; at the start it would report the preceding text. The first occurrence
// counts, so a search word must not appear earlier in the document.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& word)
{
    const QTextCursor c = doc.find(word);
    EXPECT_FALSE(c.isNull()) << word.toStdString();
    QTextCursor inside(c);
    inside.setPosition(c.selectionStart() + 1);
    return inside.charFormat();
}

} // namespace

TEST(Rtf, PlainTextOfASampleWithUmlautsAndFormatting)
{
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(kSample)), kSamplePlain);
    // The expected text is derived from the same constant, so both line-end variants stay in step
    // when the sample changes.
    QString lf = kSamplePlain;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(kSample), QStringLiteral("\n")), lf);
}

// Each row gives RTF and the plain text expected from it. Input that does not start as RTF comes
// back unchanged. One final \par is dropped and a missing one is accepted, so "a\par\par" gives
// one line end.
TEST(Rtf, PlainTextCases)
{
    struct Case { const char* rtf; QString plain; };
    // Worked numbers for the less obvious rows: -4064 + 65536 = 61472, which is 0xF020. 55357 and
    // 56832 are the surrogates D83D and DE00 of U+1F600. After \bin2 and its blank the two bytes
    // "{}" are skipped, so the braces must not open or close a group. Invalid hex digits after \'
    // stay as text, while a cut-off escape at the end vanishes.
    const Case cases[] = {
        // one paragraph, a font table, the font's control word and two escapes
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\f0\\fs20 Gr\\'fc\\'dfe\\par\r\n}",
         QStringLiteral("Gr\u00fc\u00dfe")},
        {"", QString()},
        {"kein RTF; {bleibt}", QStringLiteral("kein RTF; {bleibt}")},
        {"{\\rtf1}", QString()},
        {"{\\rtf1 a\\par\\par}", QStringLiteral("a\r\n")},
        {"{\\rtf1 ohne Absatzmarke}", QStringLiteral("ohne Absatzmarke")},
        {"{\\rtf1 a\\\r\nb}", QStringLiteral("a\r\nb")},                 // "\" before a line end is \par
        {"{\\rtf1\\uc2 x\\u8364\\'80\\'80 y}", QStringLiteral("x\u20ac y")},  // two fallback bytes
        {"{\\rtf1\\uc0 \\u8364 x}", QStringLiteral("\u20acx")},
        {"{\\rtf1 \\u-4064?}", QString(QChar(0xF020))},                 // negative: above 32767
        {"{\\rtf1 \\u55357?\\u56832?}", QStringLiteral("\U0001F600")},  // a surrogate pair
        {"{\\rtf1 a\\~b\\-c\\_d}", QStringLiteral("a\u00a0bc\u2011d")},
        {"{\\rtf1 \\ldblquote x\\rdblquote  \\endash  \\bullet}", QStringLiteral("\u201cx\u201d \u2013 \u2022")},
        {"{\\rtf1 \\trowd A\\cell B\\cell\\row C}", QStringLiteral("A\tB\t\r\nC")},
        {"{\\rtf1 x{\\*\\unknown hidden{nested}}y{\\stylesheet{\\s0 Normal;}}z}", QStringLiteral("xyz")},
        {"{\\rtf1 x\\bin2 {}y}", QStringLiteral("xy")},           // binary data is not read as RTF
        // broken input ends without harm
        {"{\\rtf1 offen {\\b fett", QStringLiteral("offen fett")},
        {"{\\rtf1 zu viel}}} Rest", QStringLiteral("zu viel Rest")},
        {"{\\rtf1 halb\\'e", QStringLiteral("halb")},
        {"{\\rtf1 \\'zz x}", QStringLiteral("zz x")},
        {"{\\rtf1 ende\\", QStringLiteral("ende")},
        {"{\\rtf1 \\fs99999999999999999999 gro\\'df}", QStringLiteral("gro\u00df")},
    };
    // The RTF is added to the message because the failing row could not be told from the line
    // number.
    for (const Case& c : cases)
        EXPECT_EQ(rtfToPlainText(QString::fromLatin1(c.rtf)), c.plain) << c.rtf;
}

TEST(Rtf, ReadsFormattingIntoATextDocument)
{
    QTextDocument doc;
    setRtf(&doc, QString::fromLatin1(kSample));
    // One block for each \par in the sample. The last \par opens no seventh block, and \line stays
    // inside its block.
    EXPECT_EQ(doc.blockCount(), 6);
    // Raw text keeps Qt's own separators, U+2029 between blocks and U+2028 for \line. Both are
    // mapped to CR LF, since the plain text does not tell them apart.
    QString raw = doc.toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    raw.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    EXPECT_EQ(raw, kSamplePlain);

    const QTextCharFormat bold = formatAt(doc, QStringLiteral("Auftrag"));
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    EXPECT_FALSE(bold.fontItalic());
    EXPECT_EQ(bold.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    // \fs20 is in half points, so 10 pt; \fs28 in the heading is 14 pt.
    EXPECT_DOUBLE_EQ(bold.fontPointSize(), 10);
    EXPECT_TRUE(formatAt(doc, QStringLiteral("4711")).fontItalic());
    EXPECT_TRUE(formatAt(doc, QStringLiteral("07.03.2026")).fontUnderline());
    EXPECT_FALSE(formatAt(doc, QStringLiteral("vom")).fontUnderline());

    const QTextCharFormat heading = formatAt(doc, QStringLiteral("Lieferung"));
    // \cf1 is red because the colour table opens with an empty entry 0.
    EXPECT_EQ(heading.foreground().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 14);
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_EQ(doc.find(QStringLiteral("Lieferung")).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    // The entry of this font holds a nested group with an alternative name, which must not end up
    // in the family.
    const QTextCharFormat price = formatAt(doc, QStringLiteral("12,50"));
    EXPECT_EQ(price.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    // \cf0 after the heading must remove the colour, not set black, so the property itself has to
    // be missing.
    EXPECT_FALSE(price.hasProperty(QTextFormat::ForegroundBrush));
    const QTextBlockFormat indented = doc.find(QStringLiteral("Menge")).block().blockFormat();
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 48);  // 720 twips
    ASSERT_EQ(indented.tabPositions().size(), 1);
    // 1440 twips at 15 twips per pixel are 96 pixels.
    EXPECT_DOUBLE_EQ(indented.tabPositions()[0].position, 96);
    // \pard of the next paragraph is missing: its paragraph keeps the indent
    EXPECT_DOUBLE_EQ(doc.find(QStringLiteral("Stra")).block().blockFormat().leftMargin(), 48);
}

TEST(Rtf, RoundTripKeepsTextAndFormatting)
{
    QTextDocument doc;
    setRtf(&doc, QString::fromLatin1(kSample));
    const QString rtf = toRtf(&doc);

    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl")));
    EXPECT_TRUE(rtf.endsWith(QLatin1String("\\par\r\n}\r\n")));
    // ASSERT stops at the first wrong character instead of reporting the whole rest of the text.
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 128) << "not pure ASCII";
    EXPECT_TRUE(rtf.contains(QLatin1String("best\\'e4tigen")));
    EXPECT_TRUE(rtf.contains(QLatin1String("Gr\\'fc\\'dfe aus K\\'f6ln")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\u937?")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\line ")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\{Zeile\\}")));
    // The writer numbers colours by first use, and red is the one the sample's text uses; its blue
    // entry is never selected.
    EXPECT_TRUE(rtf.contains(QLatin1String("\\colortbl ;\\red255\\green0\\blue0;")));

    EXPECT_EQ(rtfToPlainText(rtf), kSamplePlain);
    QTextDocument again;
    setRtf(&again, rtf);
    EXPECT_EQ(describe(again), describe(doc));
    // The comparison is with the writer's own first result and not with kSample, whose header and
    // order of control words differ. Any drift in rounding or table order between two passes would
    // show here.
    EXPECT_EQ(toRtf(&again), rtf);  // writing is stable
}

// Starts from a document built with Qt calls, so it covers formats that kSample lacks: strikeout,
// superscript, background, right margin, first-line indent and paragraph spacing.
TEST(Rtf, DocumentsWrittenFromQtRoundTrip)
{
    QTextDocument doc;
    // The inserted text names no family, and two of its three formats name no size, so Tahoma and
    // 9 pt can reach the RTF only through the default font.
    doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), 9));
    QTextCursor c(&doc);
    QTextCharFormat plain;
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    strong.setForeground(QColor(0, 128, 0));
    strong.setBackground(QColor(255, 255, 0));
    QTextCharFormat small;
    small.setFontPointSize(7);
    small.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    small.setFontStrikeOut(true);
    // Literal backslashes in front of letters would be read as control words if they were not
    // escaped.
    c.insertText(QStringLiteral("\u00c4rger mit \\Pfad\\ und "), plain);
    c.insertText(QStringLiteral("fettem Gr\u00fcn"), strong);
    c.insertText(QStringLiteral("2"), small);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setRightMargin(10);
    // A negative indent must keep its sign: -5 pixels go out as -75 twips and come back as -5.
    right.setTextIndent(-5);
    right.setTopMargin(4);
    right.setBottomMargin(8);
    c.insertBlock(right);
    // The last block is empty and starts at the very end of the text, the case for which toRtf()
    // collects the whole document. Losing it would give two blocks below instead of three.
    c.insertBlock();  // an empty paragraph at the end

    const QString rtf = toRtf(&doc);
    QTextDocument back;
    back.setDefaultFont(QFont(QStringLiteral("Arial"), 11));  // another default: the RTF names the font
    setRtf(&back, rtf);
    ASSERT_EQ(back.blockCount(), 3);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    const QTextCharFormat f = formatAt(back, QStringLiteral("fettem"));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(f.foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(f.background().color(), QColor(255, 255, 0));
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Tahoma")});
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 9);
    const QTextCharFormat s = formatAt(back, QStringLiteral("2"));
    EXPECT_EQ(s.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_TRUE(s.fontStrikeOut());
    EXPECT_DOUBLE_EQ(s.fontPointSize(), 7);
    // The second block is empty but carries paragraph formatting. Its values are whole pixels and
    // so whole twips (10 is 150, 4 is 60, 8 is 120), which makes exact comparison possible.
    const QTextBlockFormat b = back.begin().next().blockFormat();
    EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(b.rightMargin(), 10);
    EXPECT_DOUBLE_EQ(b.textIndent(), -5);
    EXPECT_DOUBLE_EQ(b.topMargin(), 4);
    EXPECT_DOUBLE_EQ(b.bottomMargin(), 8);
}

TEST(Rtf, HyperlinksSurviveTheRoundTrip)
{
    // The eight backslashes in the source are four in the RTF. RTF escaping halves them to two and
    // the field instruction to one, so the target reads C:\Daten. Underline and colour are set
    // inside the result group and must end with it.
    const QString rtf = QString::fromLatin1(
        "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue255;}Siehe "
        "{\\field{\\*\\fldinst{HYPERLINK \"file:///C:\\\\\\\\Daten\\\\\\\\Zeichnung 1.pdf\"}}"
        "{\\fldrslt{\\ul\\cf1 Zeichnung}}} und mehr\\par}");
    QTextDocument doc;
    setRtf(&doc, rtf);
    // The instruction with the target is not part of the text; the field contributes just its
    // result.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Siehe Zeichnung und mehr"));
    const QTextCharFormat link = formatAt(doc, QStringLiteral("Zeichnung"));
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), QStringLiteral("file:///C:\\Daten\\Zeichnung 1.pdf"));
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_FALSE(formatAt(doc, QStringLiteral("mehr")).isAnchor());
    EXPECT_FALSE(formatAt(doc, QStringLiteral("mehr")).fontUnderline());

    QTextDocument back;
    setRtf(&back, toRtf(&doc));
    EXPECT_EQ(formatAt(back, QStringLiteral("Zeichnung")).anchorHref(), link.anchorHref());
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // The writer has to take its state back after the field, or the text behind the link would get
    // the wrong control words.
    EXPECT_FALSE(formatAt(back, QStringLiteral("mehr")).fontUnderline());
}

TEST(Rtf, SelectionsAreWrittenAndReplaced)
{
    QTextDocument doc;
    setRtf(&doc, QString::fromLatin1(kSample));
    // The selection starts inside one run, spans the bold word and ends inside the italic run, so
    // both outer runs are cut.
    QTextCursor word = doc.find(QStringLiteral("Ihren Auftrag Nr"));
    const QString part = selectionToRtf(word);
    EXPECT_EQ(rtfToPlainText(part), QStringLiteral("Ihren Auftrag Nr"));
    QTextDocument partDoc;
    setRtf(&partDoc, part);
    EXPECT_EQ(formatAt(partDoc, QStringLiteral("Auftrag")).fontWeight(), QFont::Bold);

    // across paragraphs
    QTextCursor span(&doc);
    // Starts in the middle of the heading and ends in the middle of the next paragraph, so the
    // first and last paragraphs are both written in part.
    span.setPosition(doc.find(QStringLiteral("K\u00f6ln")).selectionStart());
    span.setPosition(doc.find(QStringLiteral("Preis")).selectionEnd(), QTextCursor::KeepAnchor);
    EXPECT_EQ(rtfToPlainText(selectionToRtf(span)), QStringLiteral("K\u00f6ln\r\nMenge\tPreis"));
    // A cursor without a selection still yields RTF, which must read back as no text at all.
    EXPECT_EQ(rtfToPlainText(selectionToRtf(QTextCursor(&doc))), QString());

    QTextDocument target;
    target.setPlainText(QStringLiteral("Hallo Welt!"));
    QTextCursor c = target.find(QStringLiteral("Welt"));
    // The inserted text ends in \par, yet it must not split the target's paragraph: "!" stays on
    // the same line.
    insertRtf(c, QString::fromLatin1("{\\rtf1\\ansi \\b Gr\\'fc\\'dfe\\b0\\par}"));
    EXPECT_EQ(target.toPlainText(), QStringLiteral("Hallo Gr\u00fc\u00dfe!"));
    EXPECT_EQ(formatAt(target, QStringLiteral("Gr\u00fc")).fontWeight(), QFont::Bold);
    // The cursor ends behind the inserted text: 6 characters of "Hallo " and 5 of the new word.
    EXPECT_EQ(c.position(), 11);
}

TEST(Rtf, TwoRichTextsJoinedAsTextsAreRead)
{
    // the way the helper routines join two texts: the first cut at its last
    // "}", a blank line, the second without its first six characters
    QTextDocument a, b;
    // This text ends in bold with no \b0 before its closing brace. Once the brace is cut off, the
    // bold is still in force where the second text begins.
    setRtf(&a, QStringLiteral("{\\rtf1 Erster \\b Text\\par}"));
    setRtf(&b, QStringLiteral("{\\rtf1 Zweiter Text\\par}"));
    const QString ra = toRtf(&a), rb = toRtf(&b);
    // mid(6) removes "{\rtf1", so the second header and its tables are read inside the first
    // text's group, and the second text's brace closes it. The raw line ends between them are not
    // text; the single line end expected below comes from \par.
    const QString joined = ra.left(ra.lastIndexOf(QLatin1Char('}'))) + QStringLiteral("\r\n\r\n") + rb.mid(6);
    EXPECT_EQ(rtfToPlainText(joined), QStringLiteral("Erster Text\r\nZweiter Text"));
    QTextDocument doc;
    setRtf(&doc, joined);
    // The second text was written on the assumption that bold is off and holds no \b0. Only the
    // \plain in its header stops the bold of the first.
    EXPECT_FALSE(formatAt(doc, QStringLiteral("Zweiter")).fontWeight() == QFont::Bold);
}
