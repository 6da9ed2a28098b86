/*
 * Reads RTF in one forward pass and yields paragraphs of equally formatted runs. Parser keeps a
 * stack of groups: an opening brace copies the current state, a closing brace drops the copy, so
 * formatting set inside a group ends with it. run() splits the input into braces, control words
 * and plain stretches; apply() changes the top group or emits text, and the group's destination
 * decides where characters go. Fonts and colours are looked up when a run is made, so their tables
 * must precede the text. Input that is not RTF bypasses the parser and is split at line ends.
 */
#include "platform/richtext/rtfparser.h"

#include "platform/text/win1252.h"

#include <QHash>
#include <QSet>

#include <cctype>

namespace mv::richtext {

// Compares everything but the text. appendText merges neighbouring runs on this answer, so a new
// format field must be added here too, or runs differing in it would be joined.
bool RtfRun::sameFormat(const RtfRun& o) const
{
    return bold == o.bold && italic == o.italic && underline == o.underline && strike == o.strike
        && vertical == o.vertical && family == o.family && pointSize == o.pointSize && foreground == o.foreground
        && background == o.background && link == o.link;
}

QString RtfParagraph::plainText() const
{
    QString out;
    for (const RtfRun& r : runs)
        out += r.text;
    return out;
}

bool isRtf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return QStringView(text).mid(i).startsWith(QLatin1String("{\\rtf"));
}

namespace {

// Where the characters of a group go: into the document, nowhere, into a font name, into the
// colour table or into the instruction of the innermost open field.
enum class Dest { Text, Skip, FontTable, ColorTable, FieldInstruction };

// Character formatting as the control words give it, with table indices still unresolved. The
// defaults are also what \plain restores; 24 half points are 12 points.
struct CharState {
    bool bold = false, italic = false, underline = false, strike = false;
    int vertical = 0;
    int font = -1;  // -1: the default font
    int halfPoints = 24;
    int foreground = 0;  // colour table index, 0 automatic
    int background = 0;  // 0 none
    QString link;
};

// Paragraph formatting in twips; \pard puts these defaults back.
struct ParaState {
    int alignment = 0;
    int leftIndent = 0, rightIndent = 0, firstIndent = 0, spaceBefore = 0, spaceAfter = 0;
    QList<int> tabStops;
};

// State that one pair of braces encloses. A nested group starts as a copy of its parent, except
// for opensField.
struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    // Set on the group that holds \field, so that closing it, and not a group nested in it, drops
    // the field's instruction.
    bool opensField = false;
};

struct Font {
    QString name;
};

// Destinations whose text is not part of the document.
const QSet<QString>& skippedDestinations()
{
    static const QSet<QString> words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"),
        QStringLiteral("object"), QStringLiteral("objdata"), QStringLiteral("header"),
        QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("headerf"),
        QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"), QStringLiteral("footnote"), QStringLiteral("annotation"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"), QStringLiteral("generator"), QStringLiteral("pntext"),
        QStringLiteral("listtext"), QStringLiteral("xmlnstbl"), QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("filetbl"), QStringLiteral("nonshppict"), QStringLiteral("shppict"),
        QStringLiteral("userprops"), QStringLiteral("txe"), QStringLiteral("pgdsctbl"),
        QStringLiteral("operator"), QStringLiteral("author"), QStringLiteral("title"),
        QStringLiteral("subject"), QStringLiteral("keywords"), QStringLiteral("comment"),
        QStringLiteral("doccomm"), QStringLiteral("company"), QStringLiteral("pn"),
    };
    return words;
}

// The target of a field instruction HYPERLINK "target"; empty for others.
QString hyperlinkTarget(const QString& instruction)
{
    const QString t = instruction.trimmed();
    if (!t.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return QString();
    const qsizetype open = t.indexOf(QLatin1Char('"'));
    if (open < 0) {
        // Without quotes the second word is the target; the keyword alone gives an empty string.
        const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return parts.size() > 1 ? parts[1] : QString();
    }
    QString out;
    // Reads up to the closing quote, or to the end when there is none. RTF escapes are already
    // resolved at this point: four backslashes in the source arrive as two and leave here as one.
    for (qsizetype i = open + 1; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('"'))
            break;
        if (c == QLatin1Char('\\') && i + 1 < t.size()) {
            out += t[++i];  // field-level escape: "\\" is one backslash
            continue;
        }
        out += c;
    }
    return out;
}

class Parser {
public:
    explicit Parser(const QString& s) : m_s(s) {}

    std::vector<RtfParagraph> run()
    {
        // The base group stays on the stack for the whole run, since closeGroup refuses to remove
        // it; g() relies on that.
        m_groups.push_back(Group{});
        const qsizetype n = m_s.size();
        while (m_pos < n) {
            const QChar c = m_s[m_pos];
            if (c == QLatin1Char('{')) {
                ++m_pos;
                cancelSkip();
                Group g = m_groups.back();
                g.opensField = false;
                m_groups.push_back(g);
            } else if (c == QLatin1Char('}')) {
                ++m_pos;
                cancelSkip();
                closeGroup();
            } else if (c == QLatin1Char('\\')) {
                ++m_pos;
                controlWord();
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0)) {
                // Raw line ends merely wrap the RTF source; paragraph breaks come from control
                // words. NUL characters are dropped as well.
                ++m_pos;
            } else {
                // a stretch of ordinary characters at once
                qsizetype end = m_pos + 1;
                // The stretch must stop at the same characters the branches above handle,
                // otherwise a brace or backslash would end up as text.
                while (end < n) {
                    const QChar e = m_s[end];
                    if (e == QLatin1Char('\\') || e == QLatin1Char('{') || e == QLatin1Char('}')
                        || e == QLatin1Char('\r') || e == QLatin1Char('\n') || e == QChar(0))
                        break;
                    ++end;
                }
                QStringView chars = QStringView(m_s).mid(m_pos, end - m_pos);
                m_pos = end;
                if (m_skip > 0) {
                    const qsizetype skipped = std::min<qsizetype>(m_skip, chars.size());
                    m_skip -= int(skipped);
                    chars = chars.mid(skipped);
                }
                if (chars.isEmpty())
                    continue;
                // Document text is appended in one piece; the tables need single characters
                // because ";" ends an entry there.
                if (g().dest == Dest::Text) {
                    appendText(chars.toString());
                } else {
                    for (QChar ch : chars)
                        emitChar(ch);
                }
            }
        }
        // text after the last paragraph mark is one more paragraph
        if (m_hasOpen)
            endParagraph();
        // Moves the result out, so a Parser serves for one run.
        return std::move(m_out);
    }

private:
    Group& g() { return m_groups.back(); }

    void closeGroup()
    {
        if (m_groups.size() <= 1)
            return;  // a surplus "}"
        const Group closed = m_groups.back();
        m_groups.pop_back();
        // Leaving the outermost font table group stores a last name that had no closing ";".
        // Closing a group nested in the table stores nothing.
        if (closed.dest == Dest::FontTable && m_groups.back().dest != Dest::FontTable)
            commitFontName();
        if (closed.opensField && !m_fields.empty())
            m_fields.pop_back();
    }

    void cancelSkip() { m_skip = 0; }

    void character(QChar c)
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        emitChar(c);
    }

    void emitChar(QChar c)
    {
        switch (g().dest) {
        case Dest::Text:
            appendText(QString(c));
            break;
        case Dest::FontTable:
            if (c == QLatin1Char(';'))
                commitFontName();
            else
                m_fontName += c;
            break;
        case Dest::ColorTable:
            // Each ";" appends one entry, and its position is its index. With
            // ";\red255\green0\blue0;" entry 0 is an invalid colour, meaning automatic, and entry
            // 1 is red.
            if (c == QLatin1Char(';')) {
                m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            break;
        case Dest::FieldInstruction:
            if (!m_fields.empty())
                m_fields.back() += c;
            break;
        case Dest::Skip:
            break;
        }
    }

    // Stores the collected name under the current font number. The name is cleared in every case,
    // so a second call without new characters stores nothing; a repeated number replaces the
    // earlier font.
    void commitFontName()
    {
        const QString name = m_fontName.trimmed();
        if (m_fontIndex >= 0 && !name.isEmpty())
            m_fonts.insert(m_fontIndex, Font{name});
        m_fontName.clear();
    }

    // Resolves the current group's state into a run without text, used for text as well as for the
    // paragraph mark.
    RtfRun currentRun() const
    {
        const CharState& ch = m_groups.back().ch;
        RtfRun r;
        r.bold = ch.bold;
        r.italic = ch.italic;
        r.underline = ch.underline;
        r.strike = ch.strike;
        r.vertical = ch.vertical;
        // An unknown font number yields a default Font, hence an empty family.
        const int font = ch.font >= 0 ? ch.font : m_defaultFont;
        r.family = m_fonts.value(font).name;
        // Half points allow odd sizes: 17 becomes 8.5 points.
        r.pointSize = ch.halfPoints / 2.0;
        // Index 0 and indices outside the table leave the colour invalid, which readers take as
        // automatic, or as none for the background.
        if (ch.foreground > 0 && ch.foreground < int(m_colors.size()))
            r.foreground = m_colors[size_t(ch.foreground)];
        if (ch.background > 0 && ch.background < int(m_colors.size()))
            r.background = m_colors[size_t(ch.background)];
        r.link = ch.link;
        return r;
    }

    void appendText(const QString& text)
    {
        // Marks the paragraph as begun, so that run() closes it even when no paragraph mark
        // follows.
        m_hasOpen = true;
        RtfRun r = currentRun();
        if (!m_current.runs.empty() && m_current.runs.back().sameFormat(r)) {
            m_current.runs.back().text += text;
        } else {
            r.text = text;
            m_current.runs.push_back(std::move(r));
        }
    }

    // Paragraph formatting is taken from the group open at the mark, not from where the text
    // began: a \qc between the text and its \par still centres the whole paragraph.
    void endParagraph()
    {
        const ParaState& p = g().para;
        m_current.alignment = p.alignment;
        m_current.leftIndent = p.leftIndent;
        m_current.rightIndent = p.rightIndent;
        m_current.firstIndent = p.firstIndent;
        m_current.spaceBefore = p.spaceBefore;
        m_current.spaceAfter = p.spaceAfter;
        m_current.tabStops = p.tabStops;
        m_current.mark = currentRun();
        m_out.push_back(std::move(m_current));
        // m_current was moved from, so it is set to a fresh paragraph before more text arrives.
        m_current = RtfParagraph{};
        m_hasOpen = false;
    }

    // text in the document proper (not in tables or skipped destinations)
    void special(const QString& text)
    {
        if (g().dest == Dest::Text)
            appendText(text);
    }

    void paragraphMark()
    {
        // Marks inside skipped groups, such as a page header, must not split the document's
        // paragraphs.
        if (g().dest == Dest::Text)
            endParagraph();
    }

    // Runs with m_pos just behind the backslash. Reads the ASCII letters, an optional signed
    // number and one delimiting space, then hands the word to apply(); a character that is no
    // ASCII letter is a control symbol.
    void controlWord()
    {
        const qsizetype n = m_s.size();
        if (m_pos >= n)
            return;
        const QChar c = m_s[m_pos];
        if (!(c.isLetter() && c.unicode() < 128)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < n && m_s[m_pos].unicode() < 128 && m_s[m_pos].isLetter())
            ++m_pos;
        const QString word = m_s.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numStart = m_pos;
        if (m_pos < n && m_s[m_pos] == QLatin1Char('-'))
            ++m_pos;
        while (m_pos < n && m_s[m_pos].unicode() < 128 && m_s[m_pos].isDigit())
            ++m_pos;
        // A minus sign without digits is no parameter; the position goes back, and the sign is
        // read as ordinary text.
        if (m_pos > numStart && !(m_pos == numStart + 1 && m_s[numStart] == QLatin1Char('-'))) {
            hasParam = true;
            // Parsed in 64 bits and clamped, so 99999999999 becomes 2147483647 instead of wrapping
            // around.
            param = int(std::clamp(m_s.mid(numStart, m_pos - numStart).toLongLong(), -2147483647LL, 2147483647LL));
        } else {
            m_pos = numStart;
        }
        // Just one space is consumed; a second one is document text.
        if (m_pos < n && m_s[m_pos] == QLatin1Char(' '))
            ++m_pos;  // the delimiter belongs to the word

        // The \* mark holds for the next control word alone, so it is cleared before anything can
        // return.
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        if (m_skip > 0) {
            // Binary data is jumped over even when its control word is part of a fallback, because
            // its content could look like braces or backslashes.
            if (word == QLatin1String("bin")) {
                m_pos = std::min(n, m_pos + std::max(0, param));
            }
            // a control word counts as one skipped character
            --m_skip;
            return;
        }
        apply(word, hasParam, param, ignorable);
    }

    void controlSymbol(QChar c)
    {
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            character(c);
            break;
        // One byte in code page 1252: \'e4 gives 0xE4, the letter ä. It counts as one character of
        // a pending fallback.
        case '\'': {
            // two hexadecimal digits; fewer are passed over
            qsizetype digits = 0;
            while (digits < 2 && m_pos + digits < m_s.size() && isxdigit(m_s[m_pos + digits].toLatin1()))
                ++digits;
            const QString hex = m_s.mid(m_pos, digits);
            m_pos += digits;
            if (digits == 2) {
                const char b = char(hex.toInt(nullptr, 16));
                character(text::fromWin1252(&b, 1).at(0));
            }
            break;
        }
        case '*':
            // Remembered until the next control word, which apply() then treats as a destination
            // that may be passed over.
            m_ignorable = true;
            break;
        case '~':
            if (m_skip > 0)
                --m_skip;
            else
                special(QString(QChar(0x00A0)));
            break;
        case '_':
            if (m_skip > 0)
                --m_skip;
            else
                special(QString(QChar(0x2011)));
            break;
        case '\r':
        case '\n':
            // A backslash before a line end acts as \par. For CR LF the LF is left to run(), which
            // drops it, so one paragraph ends and not two.
            cancelSkip();
            paragraphMark();
            break;
        default:
            // \- optional hyphen, \| \: and others: nothing to show
            break;
        }
    }

    // Carries out one control word on the top group. The order of the tests matters: destinations
    // first, then words to be skipped, then the two tables, which return early so that their words
    // do not alter text formatting.
    void apply(const QString& w, bool hasParam, int param, bool ignorable)
    {
        Group& gr = g();
        CharState& ch = gr.ch;
        ParaState& p = gr.para;
        // Toggles are on without a number or with a nonzero one: \b and \b1 switch bold on, \b0
        // switches it off.
        const bool on = !hasParam || param != 0;

        // destinations
        if (w == QLatin1String("fonttbl")) {
            gr.dest = Dest::FontTable;
            m_fontIndex = -1;
            m_fontName.clear();
            return;
        }
        if (w == QLatin1String("colortbl")) {
            gr.dest = Dest::ColorTable;
            m_colors.clear();
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
            return;
        }
        if (w == QLatin1String("field")) {
            // The flag and the new m_fields entry belong together: closeGroup removes the entry
            // when it finds the flag.
            gr.opensField = true;
            m_fields.push_back(QString());
            return;
        }
        if (w == QLatin1String("fldinst")) {
            gr.dest = Dest::FieldInstruction;
            return;
        }
        if (w == QLatin1String("fldrslt")) {
            // The instruction has to be complete by now, so it must precede the result. The link
            // lives in the group's character state and ends with the result group.
            if (!m_fields.empty()) {
                const QString target = hyperlinkTarget(m_fields.back());
                if (!target.isEmpty())
                    ch.link = target;
            }
            // A field result inside a skipped group stays skipped.
            if (gr.dest != Dest::Skip)
                gr.dest = Dest::Text;
            return;
        }
        // Checked after the destinations above, so that \*\fldinst is still read although it
        // carries the \* mark.
        if (ignorable || skippedDestinations().contains(w)) {
            gr.dest = Dest::Skip;
            return;
        }

        // font and colour tables
        if (gr.dest == Dest::FontTable) {
            // \fN begins an entry and first stores a name still pending; other words in the table,
            // such as character sets, are ignored.
            if (w == QLatin1String("f")) {
                commitFontName();
                m_fontIndex = param;
            }
            return;
        }
        // m_colorSet tells explicit black, \red0\green0\blue0, from an entry without components.
        if (gr.dest == Dest::ColorTable) {
            if (w == QLatin1String("red"))
                m_red = std::clamp(param, 0, 255), m_colorSet = true;
            else if (w == QLatin1String("green"))
                m_green = std::clamp(param, 0, 255), m_colorSet = true;
            else if (w == QLatin1String("blue"))
                m_blue = std::clamp(param, 0, 255), m_colorSet = true;
            return;
        }

        // text and breaks
        if (w == QLatin1String("par") || w == QLatin1String("row") || w == QLatin1String("page")
            || w == QLatin1String("sect")) {
            // A table row ends like a paragraph. As \cell writes a tab, "a\cell b\cell\row"
            // becomes the text a, tab, b, tab.
            paragraphMark();
        } else if (w == QLatin1String("line")) {
            // U+2028 keeps the break inside the paragraph, where \par would end it.
            special(QString(QChar(0x2028)));
        } else if (w == QLatin1String("tab") || w == QLatin1String("cell")) {
            special(QStringLiteral("\t"));
        } else if (w == QLatin1String("u")) {
            special(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            // The fallback for readers without Unicode comes next and must not appear beside the
            // character.
            m_skip = gr.uc;
        } else if (w == QLatin1String("uc")) {
            gr.uc = std::max(0, param);
        } else if (w == QLatin1String("bin")) {
            // Passes over the given number of characters, at most to the end of the text.
            m_pos = std::min(m_s.size(), m_pos + std::max(0, param));
        } else if (w == QLatin1String("emdash")) {
            special(QString(QChar(0x2014)));
        } else if (w == QLatin1String("endash")) {
            special(QString(QChar(0x2013)));
        } else if (w == QLatin1String("bullet")) {
            special(QString(QChar(0x2022)));
        } else if (w == QLatin1String("lquote")) {
            special(QString(QChar(0x2018)));
        } else if (w == QLatin1String("rquote")) {
            special(QString(QChar(0x2019)));
        } else if (w == QLatin1String("ldblquote")) {
            special(QString(QChar(0x201C)));
        } else if (w == QLatin1String("rdblquote")) {
            special(QString(QChar(0x201D)));
        } else if (w == QLatin1String("emspace") || w == QLatin1String("enspace")
                   || w == QLatin1String("qmspace")) {
            special(QStringLiteral(" "));
        }
        // character formatting
        else if (w == QLatin1String("plain")) {
            const QString link = ch.link;
            ch = CharState{};
            ch.link = link;  // a field result stays a link
        } else if (w == QLatin1String("b")) {
            ch.bold = on;
        } else if (w == QLatin1String("i")) {
            ch.italic = on;
        } else if (w == QLatin1String("ulnone")) {
            // Tested before the general "ul" prefix, which would switch underlining on.
            ch.underline = false;
        } else if (w.startsWith(QLatin1String("ul")) && w != QLatin1String("ulc")) {
            ch.underline = on;
        } else if (w == QLatin1String("strike") || w == QLatin1String("striked")) {
            ch.strike = on;
        } else if (w == QLatin1String("super")) {
            ch.vertical = 1;
        } else if (w == QLatin1String("sub")) {
            ch.vertical = 2;
        } else if (w == QLatin1String("nosupersub")) {
            ch.vertical = 0;
        } else if (w == QLatin1String("f")) {
            ch.font = param;
        } else if (w == QLatin1String("fs")) {
            // A missing, zero or negative size keeps the current one.
            if (hasParam && param > 0)
                ch.halfPoints = param;
        } else if (w == QLatin1String("cf")) {
            // Kept as an index; currentRun() looks it up and checks its range.
            ch.foreground = param;
        } else if (w == QLatin1String("cb") || w == QLatin1String("highlight") || w == QLatin1String("chcbpat")) {
            ch.background = param;
        } else if (w == QLatin1String("deff")) {
            // Applies to the whole document, not to the group, and serves runs whose font is still
            // -1.
            m_defaultFont = param;
        }
        // paragraph formatting
        else if (w == QLatin1String("pard")) {
            // Also clears the tab stops, which \tx otherwise keeps adding to; character formatting
            // is untouched.
            p = ParaState{};
        } else if (w == QLatin1String("ql")) {
            p.alignment = 0;
        } else if (w == QLatin1String("qc")) {
            p.alignment = 1;
        } else if (w == QLatin1String("qr")) {
            p.alignment = 2;
        } else if (w == QLatin1String("qj")) {
            p.alignment = 3;
        } else if (w == QLatin1String("li")) {
            p.leftIndent = param;
        } else if (w == QLatin1String("ri")) {
            p.rightIndent = param;
        } else if (w == QLatin1String("fi")) {
            p.firstIndent = param;
        } else if (w == QLatin1String("sb")) {
            p.spaceBefore = param;
        } else if (w == QLatin1String("sa")) {
            p.spaceAfter = param;
        } else if (w == QLatin1String("tx")) {
            p.tabStops << param;
        }
    }

    // A reference, not a copy: the text must outlive the parser.
    const QString& m_s;
    qsizetype m_pos = 0;
    std::vector<Group> m_groups;
    std::vector<RtfParagraph> m_out;
    RtfParagraph m_current;
    // True from the first text of a paragraph until its mark.
    bool m_hasOpen = false;
    bool m_ignorable = false;
    int m_skip = 0;  // characters still to pass over after \uN

    // Keyed by number, since font numbers need not be consecutive; colours go by position in their
    // table.
    QHash<int, Font> m_fonts;
    int m_defaultFont = 0;
    int m_fontIndex = -1;
    QString m_fontName;

    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // A stack, because a field may lie inside another one; the last entry belongs to the
    // innermost.
    std::vector<QString> m_fields;  // instructions of the open fields
};

} // namespace

std::vector<RtfParagraph> parseRtf(const QString& text)
{
    if (isRtf(text))
        return Parser(text).run();
    std::vector<RtfParagraph> out;
    // Empty text gives no paragraph at all, whereas splitting it would give one.
    if (text.isEmpty())
        return out;
    QString t = text;
    // CR LF must be replaced before a lone CR, or each pair would count as two line ends.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : t.split(QLatin1Char('\n'))) {
        RtfParagraph p;
        // An empty line becomes a paragraph without runs.
        if (!line.isEmpty()) {
            RtfRun r;
            r.text = line;
            p.runs.push_back(r);
        }
        out.push_back(std::move(p));
    }
    // A final line end closes the last line and opens no new one: "a\nb\n" splits into three
    // parts, and the empty third is dropped.
    if (t.endsWith(QLatin1Char('\n')))
        out.pop_back();
    return out;
}

} // namespace mv::richtext
