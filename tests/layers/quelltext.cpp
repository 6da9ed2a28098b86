/*
 * Splits C++ source text into a flat list of tokens with their line numbers, so that code can be
 * searched without tripping over comments or string contents. quellTokens makes one pass over the
 * text, and each branch consumes its piece and moves the index on. Comments, preprocessor
 * directives and character literals leave no token, while a string literal becomes a token with
 * the fixed text "" and its content kept apart.
 */
#include "quelltext.h"

namespace mv::layers {

// Accepts digits and letters beyond ASCII as well, so numbers come out as words just like names.
bool istNamenszeichen(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

namespace {

// the prefixes of a raw string ("R", "u8R", "LR" …)
bool istRohPraefix(const QString& w)
{
    return w == QLatin1String("R") || w == QLatin1String("u8R") || w == QLatin1String("uR") || w == QLatin1String("UR")
           || w == QLatin1String("LR");
}

} // namespace

QList<QuellToken> quellTokens(const QString& s)
{
    QList<QuellToken> t;
    int line = 1;
    bool zeilenanfang = true;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c == QLatin1Char('\n')) {
            ++line;
            zeilenanfang = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Only blanks may precede the "#" on its line. The closing newline is left for the top of
        // the loop, which counts it and marks the next line start.
        if (zeilenanfang && c == QLatin1Char('#')) {
            // a directive with its continued lines
            while (i < n && s[i] != QLatin1Char('\n')) {
                if (s[i] == QLatin1Char('\\') && i + 1 < n && s[i + 1] == QLatin1Char('\n')) {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        zeilenanfang = false;
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/'))) {
                if (s[i] == QLatin1Char('\n'))
                    ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // a quote right after a digit is a digit separator (1'000)
            if (c == QLatin1Char('\'') && i > 0 && s[i - 1].isDigit()) {
                ++i;
                continue;
            }
            const int anfang = line;
            QString inhalt;
            ++i;
            while (i < n && s[i] != c && s[i] != QLatin1Char('\n')) {
                // Taking both characters at once keeps \" from ending the literal. Escaped n, r
                // and t become a blank, so "a\tb" is stored as a b.
                if (s[i] == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = s[i + 1];
                    inhalt += e == QLatin1Char('n') || e == QLatin1Char('r') || e == QLatin1Char('t') ? QChar(u' ') : e;
                    i += 2;
                    continue;
                }
                inhalt += s[i];
                ++i;
            }
            ++i;
            if (c == QLatin1Char('"'))
                t.append({true, QStringLiteral("\"\""), anfang, inhalt});
            continue;
        }
        if (istNamenszeichen(c)) {
            qsizetype j = i;
            while (j < n && istNamenszeichen(s[j]))
                ++j;
            const QString wort = s.mid(i, j - i);
            // The prefix has to touch the quote. Any other word before a string, such as L,
            // becomes a token of its own.
            if (istRohPraefix(wort) && j < n && s[j] == QLatin1Char('"')) {
                // a raw string R"delim( … )delim"
                const qsizetype auf = s.indexOf(QLatin1Char('('), j + 1);
                if (auf > 0) {
                    // The closer includes the delimiter: in R"x(a)b)x" it is )x", so the first ")"
                    // stays content.
                    const QString ende = QLatin1Char(')') + s.mid(j + 1, auf - j - 1) + QLatin1Char('"');
                    const qsizetype zu = s.indexOf(ende, auf);
                    const qsizetype bis = zu < 0 ? n : zu + ende.size();
                    t.append({true, QStringLiteral("\"\""), line, s.mid(auf + 1, (zu < 0 ? n : zu) - auf - 1)});
                    // Counted after the token is added, so the token keeps the line it starts on.
                    line += int(s.mid(i, bis - i).count(QLatin1Char('\n')));
                    i = bis;
                    continue;
                }
            }
            t.append({false, wort, line, {}});
            i = j;
            continue;
        }
        // Kept as one token, unlike other operators: "->" comes out as two.
        if (c == QLatin1Char(':') && i + 1 < n && s[i + 1] == QLatin1Char(':')) {
            t.append({false, QStringLiteral("::"), line, {}});
            i += 2;
            continue;
        }
        t.append({false, QString(c), line, {}});
        ++i;
    }
    return t;
}

} // namespace mv::layers
