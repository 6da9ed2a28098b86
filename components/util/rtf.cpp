// Rich text (RTF) as the grid's cells and exports meet it: a reader of the
// common subset (paragraphs, tabs, character escapes, Unicode, bold, italic,
// underline, colours, font sizes) that either yields the plain text or lays
// the text out in a text document for drawing.
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <vector>

#include "components/util/helpers.h"
#include "platform/text/win1252.h"

namespace mv::comp {

namespace {

struct RtfState {
    bool bold = false, italic = false, underline = false, strike = false;
    int colorIndex = 0;
    int halfPoints = 0;  // 0: the canvas's size
    int ucSkip = 1;
    bool skip = false;   // destination that holds no text
};

struct RtfRun {
    QString text;
    RtfState state;
};

struct RtfDocument {
    std::vector<RtfRun> runs;
    std::vector<QColor> colors;
};

// Groups whose content is no text of the document.
bool isSkippedDestination(const QString& word)
{
    static const char* const names[] = {"fonttbl", "stylesheet", "info", "pict", "header", "footer",
                                        "headerl", "headerr", "footerl", "footerr", "object",
                                        "listtable", "listoverridetable", "rsidtbl", "generator",
                                        "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
                                        "datastore", "filetbl", "revtbl", "pgdsctbl"};
    for (const char* n : names)
        if (word == QLatin1String(n))
            return true;
    return false;
}

RtfDocument parseRtf(const QString& rtf)
{
    RtfDocument doc;
    std::vector<RtfState> stack;
    RtfState st;
    bool inColorTable = false;
    int colorGroupDepth = -1;
    int r = 0, g = 0, b = 0;
    bool colorSet = false;
    int pendingSkip = 0;  // characters to drop after \uN
    bool groupStart = false;

    auto put = [&](const QString& s) {
        if (st.skip || s.isEmpty())
            return;
        if (!doc.runs.empty()) {
            const RtfState& last = doc.runs.back().state;
            if (last.bold == st.bold && last.italic == st.italic && last.underline == st.underline
                && last.strike == st.strike && last.colorIndex == st.colorIndex
                && last.halfPoints == st.halfPoints) {
                doc.runs.back().text += s;
                return;
            }
        }
        doc.runs.push_back({s, st});
    };

    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = rtf[i];
        if (c == u'{') {
            stack.push_back(st);
            groupStart = true;
            ++i;
            continue;
        }
        if (c == u'}') {
            if (inColorTable && qsizetype(stack.size()) == colorGroupDepth)
                inColorTable = false;
            if (!stack.empty()) {
                st = stack.back();
                stack.pop_back();
            }
            groupStart = false;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c == u'\\' && i + 1 < n) {
            const QChar d = rtf[i + 1];
            if (d == u'\\' || d == u'{' || d == u'}') {
                if (pendingSkip > 0) --pendingSkip; else put(QString(d));
                i += 2;
                groupStart = false;
                continue;
            }
            if (d == u'*') {
                // optional destination: ignored as a whole
                st.skip = true;
                i += 2;
                continue;
            }
            if (d == u'\'') {
                const bool ok = i + 3 < n;
                const int code = ok ? rtf.mid(i + 2, 2).toInt(nullptr, 16) : 0;
                if (pendingSkip > 0) {
                    --pendingSkip;
                } else {
                    const char byte = char(code);
                    put(mv::text::fromWin1252(&byte, 1));
                }
                i += 4;
                groupStart = false;
                continue;
            }
            if (d == u'~') { put(QStringLiteral("\u00A0")); i += 2; continue; }
            if (d == u'-' || d == u'_') { if (d == u'_') put(QStringLiteral("-")); i += 2; continue; }
            if (d == u'\r' || d == u'\n') { put(QStringLiteral("\r\n")); i += 2; continue; }
            if (!d.isLetter()) {
                i += 2;
                continue;
            }
            // control word with optional numeric parameter
            qsizetype j = i + 1;
            while (j < n && rtf[j].isLetter() && rtf[j].unicode() < 128)
                ++j;
            const QString word = rtf.mid(i + 1, j - i - 1);
            bool hasParam = false;
            int param = 0;
            qsizetype k = j;
            if (k < n && (rtf[k] == u'-' || rtf[k].isDigit())) {
                ++k;
                while (k < n && rtf[k].isDigit())
                    ++k;
                param = rtf.mid(j, k - j).toInt();
                hasParam = true;
            }
            if (k < n && rtf[k] == u' ')
                ++k;  // the delimiting blank belongs to the word
            i = k;
            const bool wasGroupStart = groupStart;
            groupStart = false;

            if (wasGroupStart && isSkippedDestination(word)) {
                st.skip = true;
                continue;
            }
            if (word == QLatin1String("colortbl")) {
                inColorTable = true;
                colorGroupDepth = int(stack.size());
                st.skip = true;
                r = g = b = 0;
                colorSet = false;
                continue;
            }
            if (inColorTable) {
                if (word == QLatin1String("red")) { r = param; colorSet = true; }
                else if (word == QLatin1String("green")) { g = param; colorSet = true; }
                else if (word == QLatin1String("blue")) { b = param; colorSet = true; }
                continue;
            }
            if (word == QLatin1String("par") || word == QLatin1String("line")) put(QStringLiteral("\r\n"));
            else if (word == QLatin1String("tab")) put(QStringLiteral("\t"));
            else if (word == QLatin1String("b")) st.bold = !hasParam || param != 0;
            else if (word == QLatin1String("i")) st.italic = !hasParam || param != 0;
            else if (word == QLatin1String("ul")) st.underline = !hasParam || param != 0;
            else if (word == QLatin1String("ulnone")) st.underline = false;
            else if (word == QLatin1String("strike")) st.strike = !hasParam || param != 0;
            else if (word == QLatin1String("cf")) st.colorIndex = param;
            else if (word == QLatin1String("fs")) st.halfPoints = param;
            else if (word == QLatin1String("plain")) {
                st.bold = st.italic = st.underline = st.strike = false;
                st.colorIndex = 0;
                st.halfPoints = 0;
            } else if (word == QLatin1String("uc")) st.ucSkip = param;
            else if (word == QLatin1String("u")) {
                int code = param;
                if (code < 0)
                    code += 65536;
                put(QString(QChar(char16_t(code))));
                pendingSkip = st.ucSkip;
            } else if (word == QLatin1String("emdash")) put(QStringLiteral("\u2014"));
            else if (word == QLatin1String("endash")) put(QStringLiteral("\u2013"));
            else if (word == QLatin1String("bullet")) put(QStringLiteral("\u2022"));
            else if (word == QLatin1String("lquote")) put(QStringLiteral("\u2018"));
            else if (word == QLatin1String("rquote")) put(QStringLiteral("\u2019"));
            else if (word == QLatin1String("ldblquote")) put(QStringLiteral("\u201C"));
            else if (word == QLatin1String("rdblquote")) put(QStringLiteral("\u201D"));
            continue;
        }
        groupStart = false;
        if (inColorTable) {
            if (c == u';') {
                doc.colors.push_back(colorSet ? QColor(r, g, b) : QColor());
                r = g = b = 0;
                colorSet = false;
            }
            ++i;
            continue;
        }
        if (pendingSkip > 0) {
            --pendingSkip;
            ++i;
            continue;
        }
        // plain characters up to the next special one
        qsizetype j = i;
        while (j < n && rtf[j] != u'\\' && rtf[j] != u'{' && rtf[j] != u'}' && rtf[j] != u'\r'
               && rtf[j] != u'\n')
            ++j;
        put(rtf.mid(i, j - i));
        i = j;
    }
    return doc;
}

} // namespace

bool IsRTFText(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString RTFToPlainText(const QString& rtf)
{
    if (!IsRTFText(rtf))
        return rtf;
    QString out;
    for (const RtfRun& run : parseRtf(rtf).runs)
        out += run.text;
    // the closing paragraph mark of the document is no text
    while (out.endsWith(QLatin1String("\r\n")))
        out.chop(2);
    return out;
}

void DrawRTFText(QWidget* grid, QPainter& canvas, const QRect& rect, const QString& rtf)
{
    Q_UNUSED(grid);
    const RtfDocument doc = parseRtf(rtf);
    QTextDocument text;
    text.setDocumentMargin(0);
    text.setDefaultFont(canvas.font());
    QTextCursor cursor(&text);
    bool firstBlock = true;
    for (const RtfRun& run : doc.runs) {
        QTextCharFormat fmt;
        QFont f = canvas.font();
        f.setBold(run.state.bold);
        f.setItalic(run.state.italic);
        f.setUnderline(run.state.underline);
        f.setStrikeOut(run.state.strike);
        if (run.state.halfPoints > 0)
            f.setPointSizeF(run.state.halfPoints / 2.0);
        fmt.setFont(f);
        const int ci = run.state.colorIndex;
        if (ci > 0 && ci < int(doc.colors.size()) && doc.colors[size_t(ci)].isValid())
            fmt.setForeground(doc.colors[size_t(ci)]);
        else
            fmt.setForeground(canvas.pen().color());
        const QStringList paragraphs = run.text.split(QStringLiteral("\r\n"));
        for (int p = 0; p < paragraphs.size(); ++p) {
            if (p > 0) {
                cursor.insertBlock();
                firstBlock = false;
            }
            cursor.insertText(paragraphs[p], fmt);
        }
    }
    Q_UNUSED(firstBlock);
    const QRect area = rect.adjusted(5, 0, 0, 0);
    text.setTextWidth(area.width());
    canvas.save();
    canvas.setClipRect(rect, Qt::IntersectClip);
    canvas.translate(area.topLeft());
    text.drawContents(&canvas, QRectF(0, 0, area.width(), area.height()));
    canvas.restore();
}

} // namespace mv::comp
