#include "platform/report/richtext.h"

#include <QStringList>

#include "platform/text/win1252.h"

namespace mv::report {

namespace {

std::function<QString(const QString&)>& converter()
{
    static std::function<QString(const QString&)> c;
    return c;
}

bool isHiddenDestination(const QString& word)
{
    static const QStringList hidden{
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"), QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"), QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("object"),
        QStringLiteral("filetbl"), QStringLiteral("revtbl")};
    return hidden.contains(word);
}

} // namespace

QString rtfToPlainText(const QString& rtf)
{
    QString out;
    struct State {
        bool hidden = false;
        int ucSkip = 1;
    };
    std::vector<State> stack{State{}};
    int skipChars = 0;  // fallback characters after \uN
    qsizetype i = 0;
    const qsizetype n = rtf.size();
    bool groupStart = false;
    auto put = [&](QChar c) {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        if (!stack.back().hidden)
            out += c;
    };
    while (i < n) {
        const QChar c = rtf[i];
        if (c == u'{') {
            stack.push_back(stack.back());
            groupStart = true;
            ++i;
            continue;
        }
        if (c == u'}') {
            if (stack.size() > 1)
                stack.pop_back();
            groupStart = false;
            ++i;
            continue;
        }
        if (c == u'\\') {
            ++i;
            if (i >= n)
                break;
            const QChar d = rtf[i];
            if (d == u'\\' || d == u'{' || d == u'}') {
                put(d);
                ++i;
                groupStart = false;
                continue;
            }
            if (d == u'*') {
                stack.back().hidden = true;
                ++i;
                continue;
            }
            if (d == u'\'') {
                bool ok = false;
                const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
                i += 3;
                if (ok) {
                    const char ch = char(byte);
                    const QString s = mv::text::fromWin1252(&ch, 1);
                    put(s.isEmpty() ? QChar(u'?') : s[0]);
                }
                groupStart = false;
                continue;
            }
            if (d == u'~') {
                put(QChar(0xA0));
                ++i;
                continue;
            }
            if (d == u'-' || d == u'_') {
                ++i;
                continue;
            }
            if (!d.isLetter()) {
                ++i;
                continue;
            }
            qsizetype start = i;
            while (i < n && rtf[i].isLetter())
                ++i;
            const QString word = rtf.mid(start, i - start);
            QString num;
            if (i < n && (rtf[i] == u'-' || rtf[i].isDigit())) {
                num += rtf[i++];
                while (i < n && rtf[i].isDigit())
                    num += rtf[i++];
            }
            if (i < n && rtf[i] == u' ')
                ++i;
            if (groupStart && isHiddenDestination(word))
                stack.back().hidden = true;
            groupStart = false;
            if (word == QLatin1String("par") || word == QLatin1String("line") || word == QLatin1String("sect")
                || word == QLatin1String("page")) {
                skipChars = 0;
                put(u'\n');
            } else if (word == QLatin1String("tab")) {
                put(u'\t');
            } else if (word == QLatin1String("uc")) {
                stack.back().ucSkip = num.toInt();
            } else if (word == QLatin1String("u")) {
                int code = num.toInt();
                if (code < 0)
                    code += 65536;
                skipChars = 0;
                put(QChar(char16_t(code)));
                skipChars = stack.back().ucSkip;
            } else if (word == QLatin1String("emdash")) {
                put(QChar(0x2014));
            } else if (word == QLatin1String("endash")) {
                put(QChar(0x2013));
            } else if (word == QLatin1String("bullet")) {
                put(QChar(0x2022));
            }
            continue;
        }
        groupStart = false;
        if (c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        put(c);
        ++i;
    }
    // the last paragraph mark ends the text, it adds no empty line
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

QString richTextToHtml(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("{\\rtf"))) {
        if (converter())
            return converter()(text);
        return richTextToHtml(rtfToPlainText(text));
    }
    if (trimmed.startsWith(u'<') && trimmed.endsWith(u'>'))
        return text;
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(u'\n', QLatin1String("<br>"));
    html.replace(u'\r', QLatin1String("<br>"));
    return html;
}

void setRtfToHtmlConverter(std::function<QString(const QString& rtf)> c)
{
    converter() = std::move(c);
}

} // namespace mv::report
