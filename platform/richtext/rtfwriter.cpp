// Writing a text document (or a part of it) as RTF the way rich-edit
// controls write it.
#include "platform/richtext/rtf.h"

#include "platform/text/win1252.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace mv::richtext {

namespace {

// Qt margins are in pixels. At 96 dpi one pixel is 1440 / 96 = 15 twips, so a margin of 48 pixels
// is written as 720.
constexpr double kTwipsPerPixel = 15.0;

// Resolves a character format against the document's font. Weight, slant, family and size fall
// back to `base` where the format is silent, so the run carries them explicitly and a reader with
// another default font still shows the same text.
RtfRun runFormat(const QTextCharFormat& f, const QFont& base)
{
    RtfRun r;
    r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : base.bold();
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        r.vertical = 1;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        r.vertical = 2;
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    r.family = !families.isEmpty() ? families.first() : base.family();
    // A font sized in pixels reports a point size of -1; 12 is taken then, so that no negative
    // size reaches \fs.
    if (f.hasProperty(QTextFormat::FontPointSize))
        r.pointSize = f.fontPointSize();
    else
        r.pointSize = base.pointSizeF() > 0 ? base.pointSizeF() : 12;
    // A brush with style NoBrush still reports a colour, black by default. Without the style
    // check, text of automatic colour would be written as fixed black.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.foreground = f.foreground().color();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        r.background = f.background().color();
    if (f.isAnchor())
        r.link = f.anchorHref();
    return r;
}

RtfParagraph paragraphFormat(const QTextBlock& block)
{
    RtfParagraph p;
    const QTextBlockFormat f = block.blockFormat();
    // The codes 1 to 3 set below index the `aligns` table in paragraphWords(), so both must change
    // together. Left alignment keeps the value the paragraph starts with.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        p.alignment = 1;
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
        p.alignment = 2;
    else if (a & Qt::AlignJustify)
        p.alignment = 3;
    // Twips are whole numbers, hence the rounding. A text indent may be negative for a hanging
    // first line: -5 pixels become -75.
    p.leftIndent = int(std::lround(f.leftMargin() * kTwipsPerPixel));
    p.rightIndent = int(std::lround(f.rightMargin() * kTwipsPerPixel));
    p.firstIndent = int(std::lround(f.textIndent() * kTwipsPerPixel));
    p.spaceBefore = int(std::lround(f.topMargin() * kTwipsPerPixel));
    p.spaceAfter = int(std::lround(f.bottomMargin() * kTwipsPerPixel));
    for (const QTextOption::Tab& t : f.tabPositions())
        p.tabStops << int(std::lround(t.position * kTwipsPerPixel));
    return p;
}

// The paragraphs of [from, to) of the document.
std::vector<RtfParagraph> collect(const QTextDocument* doc, int from, int to, bool whole)
{
    std::vector<RtfParagraph> out;
    const QFont base = doc->defaultFont();
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
        // The first block is taken even when it is empty. A selection that ends at the start of a
        // paragraph does not include that paragraph. With `whole` the test is off, because an
        // empty last paragraph starts exactly at `to` and would be lost.
        if (!out.empty() && !whole && b.position() >= to)
            break;
        RtfParagraph p = paragraphFormat(b);
        // An empty paragraph has no fragments, so the block's own character format is kept to give
        // it a font and size.
        p.mark = runFormat(b.charFormat(), base);
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Clips the fragment to the selection: a fragment at 10 with length 8 and a selection
            // of [12, 15) gives mid(2, 3).
            const int start = std::max(from, frag.position());
            const int end = std::min(to, frag.position() + frag.length());
            if (start >= end)
                continue;
            RtfRun r = runFormat(frag.charFormat(), base);
            r.text = frag.text().mid(start - frag.position(), end - start);
            // Qt stores this character in the text in place of an inline object such as an image.
            // A fragment that held nothing else becomes empty and is skipped.
            r.text.remove(QChar::ObjectReplacementCharacter);
            if (r.text.isEmpty())
                continue;
            // Neighbouring fragments may differ in properties an RtfRun does not hold. Joining
            // them keeps one run per visible format.
            if (!p.runs.empty() && p.runs.back().sameFormat(r))
                p.runs.back().text += r.text;
            else
                p.runs.push_back(std::move(r));
        }
        out.push_back(std::move(p));
    }
    return out;
}

// Turns paragraphs into RTF in two passes: the first fills the font and colour tables, the second
// writes text that refers to them by number. While writing, m_state follows the formatting a
// reader would have at that point, so that just the changes are written. Tables are not cleared
// between calls, so use a new Writer for each text.
class Writer {
public:
    QString write(const std::vector<RtfParagraph>& paragraphs, const QFont& base)
    {
        // font 0 is the document's font; colours in order of first use
        addFont(base.family());
        // The tables stand before the text in the output, so the formats must be known before the
        // first paragraph is written. Paragraph marks are scanned too, since changeTo() looks up
        // their fonts and colours for empty paragraphs.
        for (const RtfParagraph& p : paragraphs) {
            scanRun(p.mark);
            for (const RtfRun& r : p.runs)
                scanRun(r);
        }
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl");
        // Family names pass through escape() as well; a brace in a name would otherwise end the
        // font's group.
        for (int i = 0; i < m_fonts.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(escape(m_fonts[i]));
        out += QStringLiteral("}\r\n");
        if (!m_colors.isEmpty()) {
            // The lone ";" is entry 0, the automatic colour. The first colour of m_colors is
            // therefore \cf1.
            out += QStringLiteral("{\\colortbl ;");
            for (const QColor& c : m_colors)
                out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            out += QStringLiteral("}\r\n");
        }
        // \plain: the text starts from the defaults even when it follows
        // another text's unclosed formatting (texts joined as text)
        out += QStringLiteral("\\viewkind4\\uc1\\plain");
        // This must describe what a reader has after \plain. changeTo() compares against it, and a
        // difference between the two would leave a needed control word unwritten.
        m_state = RtfRun{};
        m_state.family = m_fonts.value(0);
        for (const RtfParagraph& p : paragraphs) {
            // \pard resets paragraph properties but not character formatting. That is why
            // paragraphWords() starts from nothing for each paragraph while m_state runs on across
            // them.
            out += QStringLiteral("\\pard");
            out += paragraphWords(p);
            if (p.runs.empty())
                out += changeTo(p.mark, false);
            // `out` is passed as the text before the run, because its end decides whether a blank
            // is needed.
            for (const RtfRun& r : p.runs)
                out += run(r, out);
            out += QStringLiteral("\\par\r\n");
        }
        out += QStringLiteral("}\r\n");
        return out;
    }

private:
    void addFont(const QString& family)
    {
        if (!family.isEmpty() && !m_fonts.contains(family))
            m_fonts << family;
    }

    // Colours are stored in RGB form so that the same colour given in another colour model gets
    // one entry. changeTo() converts the same way before it looks one up.
    void addColor(const QColor& c)
    {
        if (c.isValid() && !m_colors.contains(c.toRgb()))
            m_colors << c.toRgb();
    }

    void scanRun(const RtfRun& r)
    {
        addFont(r.family);
        addColor(r.foreground);
        addColor(r.background);
    }

    static QString paragraphWords(const RtfParagraph& p)
    {
        QString w;
        // Left alignment needs no word, since \pard has just restored it.
        static const char* const aligns[] = {"", "\\qc", "\\qr", "\\qj"};
        w += QLatin1String(aligns[std::clamp(p.alignment, 0, 3)]);
        auto add = [&](const char* word, int v) {
            if (v != 0)
                w += QStringLiteral("\\%1%2").arg(QLatin1String(word)).arg(v);
        };
        add("li", p.leftIndent);
        add("ri", p.rightIndent);
        add("fi", p.firstIndent);
        add("sb", p.spaceBefore);
        add("sa", p.spaceAfter);
        for (int t : p.tabStops)
            w += QStringLiteral("\\tx%1").arg(t);
        return w;
    }

    // control words that turn the current state into `r`; the state follows
    QString changeTo(const RtfRun& r, bool delimit)
    {
        QString w;
        auto flag = [&](bool now, bool before, const char* on, const char* off) {
            if (now != before)
                w += QLatin1String(now ? on : off);
        };
        flag(r.bold, m_state.bold, "\\b", "\\b0");
        flag(r.italic, m_state.italic, "\\i", "\\i0");
        flag(r.underline, m_state.underline, "\\ul", "\\ulnone");
        flag(r.strike, m_state.strike, "\\strike", "\\strike0");
        // \super and \sub replace each other, so only the return to the normal line needs
        // \nosupersub.
        if (r.vertical != m_state.vertical)
            w += QLatin1String(r.vertical == 1 ? "\\super" : r.vertical == 2 ? "\\sub" : "\\nosupersub");
        if (r.family != m_state.family && m_fonts.contains(r.family))
            w += QStringLiteral("\\f%1").arg(m_fonts.indexOf(r.family));
        // \fs counts half points: 9 pt is \fs18. Comparing the rounded values avoids a word that
        // changes nothing, as between 10 and 10.1 pt, both 20.
        const int halfPoints = int(std::lround(r.pointSize * 2));
        if (halfPoints != int(std::lround(m_state.pointSize * 2)))
            w += QStringLiteral("\\fs%1").arg(halfPoints);
        // An invalid colour means automatic and selects entry 0; the others are shifted by one
        // past that entry.
        if (r.foreground != m_state.foreground)
            w += QStringLiteral("\\cf%1").arg(r.foreground.isValid() ? m_colors.indexOf(r.foreground.toRgb()) + 1 : 0);
        if (r.background != m_state.background)
            w += QStringLiteral("\\highlight%1")
                     .arg(r.background.isValid() ? m_colors.indexOf(r.background.toRgb()) + 1 : 0);
        // The link is not switched by control words but by the field run() writes, so the state
        // keeps its own.
        const QString link = m_state.link;
        m_state = r;
        m_state.text.clear();
        m_state.link = link;
        // A reader swallows one blank after a control word. Without it, \b followed by "Text"
        // would be read as the word \bText.
        if (delimit && !w.isEmpty())
            w += QLatin1Char(' ');
        return w;
    }

    // `before` is what has been written so far: a control word at its end
    // needs a blank before text that could continue it
    QString run(const RtfRun& r, const QString& before)
    {
        if (r.link.isEmpty()) {
            const QString words = changeTo(r, false);
            const QString text = escape(r.text);
            // When the format does not change, the end of the earlier output counts, for example
            // \pard before the first run. Text that starts with a blank needs the extra one too,
            // or the reader would swallow its own. An escape at the start of the text ends the
            // control word by itself.
            const QString written = words.isEmpty() ? before : words;
            if (endsWithControlWord(written) && !text.startsWith(QLatin1Char('\\')))
                return words + QLatin1Char(' ') + text;
            return words + text;
        }
        // a hyperlink field; its formatting stays inside the field's group
        const RtfRun outside = m_state;
        QString target = r.link;
        // The target is escaped twice, here for the field instruction and by escape() for RTF, so
        // one backslash ends up as four. A quote would end the target early and is therefore
        // percent-encoded.
        target.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        target.replace(QLatin1Char('"'), QLatin1String("%22"));
        QString out = QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"") + escape(target)
            + QStringLiteral("\"}}{\\fldrslt{");
        out += changeTo(r, true) + escape(r.text) + QStringLiteral("}}}");
        m_state = outside;
        return out;
    }

    static bool endsWithControlWord(const QString& s)
    {
        // "\\word" or "\\word-12" at the end, not an escaped "\\\\" or "\\'xx"
        qsizetype i = s.size() - 1;
        // Scans backwards over a number, then ASCII letters, then looks for the backslash: "\fs20"
        // matches, while "Nr20" and "\'e4" do not.
        while (i >= 0 && (s[i].isDigit() || s[i] == QLatin1Char('-')))
            --i;
        const qsizetype letters = i;
        while (i >= 0 && s[i].isLetter() && s[i].unicode() < 128)
            --i;
        if (i == letters || i < 0 || s[i] != QLatin1Char('\\'))
            return false;
        // the backslash must itself not be escaped
        qsizetype slashes = 0;
        // Pairs of backslashes are literal ones. The text "\b" is written as "\\b" and has two, so
        // it is no control word; an odd count leaves one that starts a word.
        for (qsizetype j = i; j >= 0 && s[j] == QLatin1Char('\\'); --j)
            ++slashes;
        return slashes % 2 == 1;
    }

    static QString escape(const QString& text)
    {
        QString out;
        out.reserve(text.size() + 8);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            switch (c) {
            case '\\':
                out += QLatin1String("\\\\");
                continue;
            case '{':
                out += QLatin1String("\\{");
                continue;
            case '}':
                out += QLatin1String("\\}");
                continue;
            case '\t':
                // The blank belongs to the control word and is swallowed by the reader; it keeps
                // following letters from joining the word.
                out += QLatin1String("\\tab ");
                continue;
            // Qt uses U+2028 for a line break inside a paragraph, which is \line and not \par.
            case 0x2028:
                out += QLatin1String("\\line ");
                continue;
            case 0x00A0:
                out += QLatin1String("\\~");
                continue;
            default:
                break;
            }
            if (c >= 0x20 && c < 0x7F) {
                out += QChar(c);
            } else if (c < 0x20) {
                continue;  // other control characters are not text
            } else if (const int b = text::win1252Byte(c); b >= 0x80) {
                out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
            } else {
                out += QStringLiteral("\\u%1?").arg(int(qint16(c)));
            }
        }
        return out;
    }

    // The position in the list is the font's \f number, so entries must not be reordered once text
    // is written.
    QStringList m_fonts;
    QList<QColor> m_colors;
    RtfRun m_state;
};

} // namespace

// characterCount() includes the final paragraph separator, hence the -1. An empty document gives
// one empty paragraph. `document` must not be null.
QString toRtf(const QTextDocument* document)
{
    return Writer().write(collect(document, 0, document->characterCount() - 1, true), document->defaultFont());
}

// Returns an empty string only for a cursor without a document. An empty selection still gives
// complete RTF with one empty paragraph.
QString selectionToRtf(const QTextCursor& cursor)
{
    const QTextDocument* doc = cursor.document();
    if (!doc)
        return QString();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    std::vector<RtfParagraph> paragraphs;
    if (from < to)
        paragraphs = collect(doc, from, to, false);
    else
        paragraphs.push_back(RtfParagraph{});
    return Writer().write(paragraphs, doc->defaultFont());
}

} // namespace mv::richtext
