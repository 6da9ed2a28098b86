/*
 * Turns the text of a filter into a tree of nodes and tests that tree against one record at a
 * time. The constructor runs the parser, which pulls single tokens from the lexer and looks each
 * field name up in the dataset while parsing, so syntax errors and unknown fields surface there
 * and not during matching. matches() then walks the tree recursively, and compareValues chooses
 * between text, number and date comparison for each leaf. The nodes hold plain pointers to the
 * dataset's fields, so an expression may be used only while those fields exist.
 */
#include "platform/db/filterexpr.h"

#include <QList>

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/text/format.h"

namespace mv::db {

// And and Or use both children, Not only the left one. Compare uses field, op and literal, while
// IsNull uses field and negate. The literal is a QString for quoted text and a double for a
// number, and compareValues branches on that type.
struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare, IsNull } kind = Compare;
    std::unique_ptr<Node> left, right;
    const Field* field = nullptr;
    QString op;
    QVariant literal;
    bool negate = false;  // IS NOT NULL
};

namespace {

// Text is stored without its delimiters: a quoted string arrives unquoted and unescaped, a
// bracketed name without its brackets. The parser therefore has to rely on kind to tell a string
// from a name.
struct Token {
    enum Kind { End, Ident, String, Number, Op, LParen, RParen } kind = End;
    QString text;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}
    // Consumes exactly one token per call. At the end of the text it returns End without moving
    // on, so further calls are harmless and give End again.
    Token next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        if (m_i >= m_s.size())
            return {Token::End, {}};
        const QChar c = m_s[m_i];
        if (c == QLatin1Char('(')) { ++m_i; return {Token::LParen, QStringLiteral("(")}; }
        if (c == QLatin1Char(')')) { ++m_i; return {Token::RParen, QStringLiteral(")")}; }
        if (c == QLatin1Char('\'')) {
            QString out;
            ++m_i;
            while (m_i < m_s.size()) {
                if (m_s[m_i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the string: 'a''b' yields a'b.
                    // Only a quote not followed by another one ends the string.
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    return {Token::String, out};
                }
                out += m_s[m_i++];
            }
            throw Error(QStringLiteral("Filterausdruck: Zeichenkette nicht abgeschlossen"));
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            ++m_i;
            // The second character is joined only if it is "=", or ">" after "<". So "<>" becomes
            // one token, while "><" becomes two and is refused by the parser.
            if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('=') || (c == QLatin1Char('<') && m_s[m_i] == QLatin1Char('>'))))
                op += m_s[m_i++];
            return {Token::Op, op};
        }
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            QString out;
            // Only collects characters; whether they form a number is decided by tryStrToFloat in
            // parseCompare. A minus is accepted just at the start, so "5-3" splits into 5 and -3.
            // Point and comma both belong to the token.
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.') || m_s[m_i] == QLatin1Char(',')
                                         || (out.isEmpty() && m_s[m_i] == QLatin1Char('-'))))
                out += m_s[m_i++];
            return {Token::Number, out};
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            // The first closing character ends the name; unlike in strings, doubling it does not
            // escape it. This form admits names with spaces or other characters that the plain
            // form below would stop at.
            const qsizetype end = m_s.indexOf(close, m_i + 1);
            if (end < 0)
                throw Error(QStringLiteral("Filterausdruck: Feldname nicht abgeschlossen"));
            const QString name = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return {Token::Ident, name};
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            QString out;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_') || m_s[m_i] == QLatin1Char('$')))
                out += m_s[m_i++];
            return {Token::Ident, out};
        }
        throw Error(QStringLiteral("Filterausdruck: unerwartetes Zeichen '%1'").arg(c));
    }

private:
    QString m_s;
    qsizetype m_i = 0;
};

// Recursive descent with one token of lookahead in m_tok. Each parse method expects m_tok to be
// the first token of its part and leaves it on the first token after that part. The constructor
// loads the first token, so it can already throw.
class Parser {
public:
    Parser(const QString& s, const DataSet& ds) : m_lex(s), m_ds(ds) { advance(); }

    std::unique_ptr<FilterExpression::Node> parse()
    {
        auto n = parseOr();
        // Whatever is left over is an error and not silently ignored: in "A = 1 B = 2" the
        // comparison ends before B, no AND or OR follows, and the message names B.
        if (m_tok.kind != Token::End)
            throw Error(QStringLiteral("Filterausdruck: unerwartetes '%1'").arg(m_tok.text));
        return n;
    }

private:
    using NodeP = std::unique_ptr<FilterExpression::Node>;
    void advance() { m_tok = m_lex.next(); }
    bool isWord(const char* w) const
    {
        return m_tok.kind == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    // OR binds weakest because its operands are whole AND chains: "A=1 or B=2 and C=3" becomes
    // Or(A=1, And(B=2, C=3)). The loop makes the tree so far the left child, so chains group from
    // the left.
    NodeP parseOr()
    {
        NodeP l = parseAnd();
        while (isWord("or")) {
            advance();
            auto n = std::make_unique<FilterExpression::Node>();
            n->kind = FilterExpression::Node::Or;
            n->left = std::move(l);
            n->right = parseAnd();
            l = std::move(n);
        }
        return l;
    }
    NodeP parseAnd()
    {
        NodeP l = parseUnary();
        while (isWord("and")) {
            advance();
            auto n = std::make_unique<FilterExpression::Node>();
            n->kind = FilterExpression::Node::And;
            n->left = std::move(l);
            n->right = parseUnary();
            l = std::move(n);
        }
        return l;
    }
    NodeP parseUnary()
    {
        // NOT takes just the next unary part and so binds tighter than AND: "not A=1 and B=2"
        // means (not A=1) and B=2. Parentheses are needed to negate more.
        if (isWord("not")) {
            advance();
            auto n = std::make_unique<FilterExpression::Node>();
            n->kind = FilterExpression::Node::Not;
            n->left = parseUnary();
            return n;
        }
        if (m_tok.kind == Token::LParen) {
            advance();
            NodeP n = parseOr();
            if (m_tok.kind != Token::RParen)
                throw Error(QStringLiteral("Filterausdruck: ')' erwartet"));
            advance();
            return n;
        }
        return parseCompare();
    }
    // The field must stand on the left and a literal on the right; "5 < A" fails with "Feldname
    // erwartet".
    NodeP parseCompare()
    {
        if (m_tok.kind != Token::Ident)
            throw Error(QStringLiteral("Filterausdruck: Feldname erwartet"));
        auto n = std::make_unique<FilterExpression::Node>();
        n->field = &m_ds.fieldByName(m_tok.text);
        advance();
        if (isWord("is")) {
            advance();
            n->kind = FilterExpression::Node::IsNull;
            if (isWord("not")) {
                n->negate = true;
                advance();
            }
            if (!isWord("null"))
                throw Error(QStringLiteral("Filterausdruck: NULL erwartet"));
            advance();
            return n;
        }
        if (m_tok.kind != Token::Op)
            throw Error(QStringLiteral("Filterausdruck: Vergleich erwartet"));
        n->op = m_tok.text;
        advance();
        if (m_tok.kind == Token::String) {
            n->literal = m_tok.text;
        } else if (m_tok.kind == Token::Number) {
            double d = 0;
            if (!mv::text::tryStrToFloat(m_tok.text, d))
                throw Error(QStringLiteral("Filterausdruck: ungültige Zahl '%1'").arg(m_tok.text));
            n->literal = d;
        } else if (isWord("null")) {
            // A comparison with NULL is rewritten as a null test, since a Compare node yields
            // false for a null field and could never find it. "A <> null" thus acts like "A is not
            // null".
            n->kind = FilterExpression::Node::IsNull;
            n->negate = n->op == QLatin1String("<>");
        } else {
            throw Error(QStringLiteral("Filterausdruck: Wert erwartet"));
        }
        advance();
        return n;
    }

    Lexer m_lex;
    const DataSet& m_ds;
    Token m_tok;
};

// Returns a negative, zero or positive result for the field value against the literal. eval
// filters out null fields beforehand.
int compareValues(const Field& f, const RecordValues& r, const QVariant& lit, bool& prefixMatch)
{
    prefixMatch = false;
    if (lit.typeId() == QMetaType::QString) {
        QString pattern = lit.toString();
        const QString value = f.stringIn(r);
        // The prefix test precedes the typed comparisons, so it works on the field's text even for
        // numbers: '12*' matches 125. A match returns 0 and counts as equal, which lets "=" and
        // "<>" work unchanged. Case matters here and in the text comparison below.
        if (pattern.endsWith(QLatin1Char('*'))) {
            pattern.chop(1);
            prefixMatch = value.startsWith(pattern);
            return prefixMatch ? 0 : QString::compare(value, pattern);
        }
        // A quoted number is still compared by value on a numeric field; as text, 9 would sort
        // after 10. A literal that is no number falls through to the text comparison.
        if (isNumericType(f.dataType())) {
            double d;
            if (mv::text::tryStrToFloat(pattern, d)) {
                const double v = f.valueIn(r).toDouble();
                return v < d ? -1 : (v > d ? 1 : 0);
            }
        }
        // Day numbers give the order in time, whereas day-first text would sort by day before
        // month and year.
        if (isDateTimeType(f.dataType())) {
            QDateTime dt;
            if (mv::text::tryStrToDateTime(pattern, dt)) {
                const double v = mv::text::toDayNumber(f.valueIn(r).toDateTime());
                const double d = mv::text::toDayNumber(dt);
                return v < d ? -1 : (v > d ? 1 : 0);
            }
        }
        return QString::compare(value, pattern);
    }
    const QVariant v = f.valueIn(r);
    double a;
    if (v.typeId() == QMetaType::QString) {
        // A text field against a number literal is compared as a number if its content parses as
        // one, otherwise as text against the formatted literal.
        if (!mv::text::tryStrToFloat(v.toString(), a))
            return QString::compare(v.toString(), mv::text::floatToStr(lit.toDouble()));
    } else if (v.typeId() == QMetaType::QDateTime) {
        a = mv::text::toDayNumber(v.toDateTime());
    } else {
        a = v.toDouble();
    }
    const double b = lit.toDouble();
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool eval(const FilterExpression::Node& n, const RecordValues& r)
{
    using N = FilterExpression::Node;
    switch (n.kind) {
    case N::And: return eval(*n.left, r) && eval(*n.right, r);
    case N::Or: return eval(*n.left, r) || eval(*n.right, r);
    case N::Not: return !eval(*n.left, r);
    // The inequality flips the result when negate is set: a null field under IS NOT NULL gives
    // true != true, hence false.
    case N::IsNull: return n.field->isNullIn(r) != n.negate;
    case N::Compare: {
        // No comparison holds for a null field, not even "<>". The result is plain false and not a
        // third "unknown" state, so "not A = 1" is true for a record where A is null.
        if (n.field->isNullIn(r))
            return false;
        bool prefix;
        const int c = compareValues(*n.field, r, n.literal, prefix);
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        if (n.op == QLatin1String(">")) return c > 0;
        if (n.op == QLatin1String(">=")) return c >= 0;
        return false;
    }
    }
    return false;
}

} // namespace

// An empty text is not an empty filter: the parser meets End where it needs a field name and
// throws. Callers without a filter must not build an expression.
FilterExpression::FilterExpression(const QString& text, const DataSet& ds)
{
    Parser p(text, ds);
    m_root = p.parse();
}

// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares that type.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const RecordValues& r) const
{
    return !m_root || eval(*m_root, r);
}

} // namespace mv::db
