/*
 * Turns the text of expressions, and of templates with {expression:pattern} slots, into trees and
 * computes their values. Expression::parse() drives a recursive-descent Parser that reads one
 * token ahead from a Lexer and settles names, argument counts and depth, so that evalNode() can
 * index the arguments without checking them again. Fields, parameters, totals and page numbers are
 * asked from the EvalContext passed in at evaluation. The value namespace holds the conversion
 * rules for numbers, texts, dates and null that operators and templates share. Faults in the text
 * throw ExpressionError with an offset, while unsuitable values become null, 0 or an empty text.
 */
#include "platform/report/expression.h"

#include <algorithm>
#include <cmath>

#include "platform/richtext/rtf.h"
#include "platform/text/format.h"

namespace mv::report {

// m_what is built from the member because the parameter has been moved from by then, so m_message
// has to be declared before m_what.
ExpressionError::ExpressionError(QString message, int offset)
    : m_message(std::move(message)), m_offset(offset), m_what(m_message.toStdString())
{
}

namespace {

enum class Tok { End, Number, String, Ident, Op };

// For a String, text holds the content without its quotes and with doubled quotes reduced; for an
// Op it holds the normalised spelling. number and integral are set just for Number. offset counts
// from the start of the expression and feeds the error messages.
struct Token {
    Tok type = Tok::End;
    QString text;
    double number = 0;
    bool integral = false;
    int offset = 0;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    Token next()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
        Token t;
        // Set before the end test, so the End token carries a position too and "A +" is reported
        // at offset 3, behind the plus.
        t.offset = int(m_pos);
        if (m_pos >= m_s.size())
            return t;
        const QChar c = m_s[m_pos];
        // A dot starts a number just when a digit follows; otherwise it becomes the operator that
        // separates view and field. A sign is not part of the number, so "5-3" gives the three
        // tokens 5, - and 3.
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit())) {
            qsizetype start = m_pos;
            bool dot = false;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || (m_s[m_pos] == u'.' && !dot))) {
                dot = dot || m_s[m_pos] == u'.';
                ++m_pos;
            }
            t.type = Tok::Number;
            t.text = m_s.mid(start, m_pos - start);
            t.number = t.text.toDouble();
            // The spelling decides, not the value: "2" is integral, "2.0" is not and stays a
            // double in the tree.
            t.integral = !dot;
            return t;
        }
        if (c == u'\'' || c == u'"') {
            ++m_pos;
            QString text;
            for (;;) {
                if (m_pos >= m_s.size())
                    throw ExpressionError(QStringLiteral("Text ohne schließendes Anführungszeichen"), t.offset);
                // The opening quote doubled inside the text stands for one quote, so 'it''s' reads
                // as it's. The other quote character needs no doubling.
                if (m_s[m_pos] == c) {
                    if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == c) {
                        text += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                text += m_s[m_pos++];
            }
            t.type = Tok::String;
            t.text = text;
            return t;
        }
        if (c.isLetter() || c == u'_' || c == u'$') {
            qsizetype start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == u'_' || m_s[m_pos] == u'$'))
                ++m_pos;
            t.type = Tok::Ident;
            t.text = m_s.mid(start, m_pos - start);
            return t;
        }
        // These have to be tried before the single characters, or "<=" would come out as "<"
        // followed by "=". "!=" is rewritten to "<>" so that the parser and evalNode() need to
        // know one spelling.
        static const char* const twoChar[] = {"<>", "<=", ">=", "!="};
        for (const char* op : twoChar) {
            if (m_s.mid(m_pos, 2) == QLatin1String(op)) {
                m_pos += 2;
                t.type = Tok::Op;
                t.text = QLatin1String(op);
                if (t.text == QLatin1String("!="))
                    t.text = QStringLiteral("<>");
                return t;
            }
        }
        if (QStringLiteral("+-*/&=<>(),.").contains(c)) {
            ++m_pos;
            t.type = Tok::Op;
            t.text = c;
            return t;
        }
        throw ExpressionError(QStringLiteral("Unerwartetes Zeichen '%1'").arg(c), t.offset);
    }

private:
    // A reference, not a copy: the text has to outlive the lexer and the parser that owns it.
    // Expression::parse() keeps to this by using its Parser locally.
    const QString& m_s;
    qsizetype m_pos = 0;
};

// Expects the name in lower case. These names are kept out of kFunctions because their arguments
// follow other rules and their value comes from EvalContext::aggregateValue().
bool isAggregate(const QString& lower)
{
    return lower == QLatin1String("sum") || lower == QLatin1String("count") || lower == QLatin1String("min")
           || lower == QLatin1String("max") || lower == QLatin1String("avg");
}

struct FunctionInfo {
    const char* name;
    int minArgs;
    int maxArgs;
};

// Names are in lower case, as parseName() lowers the written name before the search. An entry here
// just lets a call through the parser; evalNode() needs a matching branch, otherwise the call
// gives null.
const FunctionInfo kFunctions[] = {
    {"pagenumber", 0, 0}, {"pagecount", 0, 0}, {"rownumber", 0, 0}, {"date", 0, 0},
    {"time", 0, 0},       {"now", 0, 0},       {"format", 2, 2},    {"iif", 3, 3},
    {"trim", 1, 1},       {"upper", 1, 1},     {"lower", 1, 1},     {"isempty", 1, 1},
    {"plaintext", 1, 1},
};

class Parser {
public:
    explicit Parser(const QString& s) : m_lex(s) { advance(); }

    std::shared_ptr<ExprNode> parseAll()
    {
        // One complete expression may leave tokens over, as in "A B", where B at offset 2 is
        // refused here.
        auto n = parseOr();
        if (m_tok.type != Tok::End)
            throw ExpressionError(QStringLiteral("Unerwartet: '%1'").arg(m_tok.text), m_tok.offset);
        return n;
    }

private:
    void advance() { m_tok = m_lex.next(); }
    bool isOp(const char* op) const { return m_tok.type == Tok::Op && m_tok.text == QLatin1String(op); }
    bool isWord(const char* w) const
    {
        return m_tok.type == Tok::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expectOp(const char* op)
    {
        if (!isOp(op))
            throw ExpressionError(QStringLiteral("'%1' erwartet").arg(QLatin1String(op)), m_tok.offset);
        advance();
    }

    // the height of a node from its arguments; a tree too high to evaluate
    // is refused
    const std::shared_ptr<ExprNode>& measured(const std::shared_ptr<ExprNode>& n, int offset) const
    {
        // The arguments must have been measured before their parent. This check covers what
        // m_nesting can't see: "a+b+c+d" is parsed in a loop without nesting, yet each further
        // operator puts the tree so far one level lower. The limit bounds the recursion of
        // evalNode() and visit().
        n->height = 1;
        for (const auto& a : n->args)
            n->height = std::max(n->height, a->height + 1);
        if (n->height > Expression::MaxDepth)
            throw tooDeep(offset);
        return n;
    }
    static ExpressionError tooDeep(int offset)
    {
        return ExpressionError(QStringLiteral("Ausdruck zu tief verschachtelt (mehr als %1 Ebenen)").arg(Expression::MaxDepth),
                               offset);
    }
    // one level deeper in the parser for the life of the object
    class Nested {
    public:
        // Counts levels of parser recursion, including parentheses and plus signs, which leave no
        // node behind and so don't show up in the height of the tree. When the constructor throws,
        // the destructor doesn't run, so the count is taken back by hand.
        explicit Nested(Parser& p) : m_p(p)
        {
            if (++m_p.m_nesting > Expression::MaxDepth) {
                --m_p.m_nesting;
                throw tooDeep(m_p.m_tok.offset);
            }
        }
        ~Nested() { --m_p.m_nesting; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& m_p;
    };

    std::shared_ptr<ExprNode> binary(const QString& op, std::shared_ptr<ExprNode> a, std::shared_ptr<ExprNode> b)
    {
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Kind::Binary;
        n->name = op;
        n->args = {std::move(a), std::move(b)};
        return measured(n, m_tok.offset);
    }

    // Entry to the precedence ladder, also used for parentheses and call arguments. From loosest
    // to tightest the levels are or, and, not, comparison, + - &, * /, sign, primary; a level
    // reads its operands from the next tighter one. The loops make operators of one level group to
    // the left, so 10 - 4 - 3 is (10 - 4) - 3 = 3.
    std::shared_ptr<ExprNode> parseOr()
    {
        const Nested level(*this);
        auto left = parseAnd();
        while (isWord("or")) {
            advance();
            left = binary(QStringLiteral("or"), left, parseAnd());
        }
        return left;
    }
    std::shared_ptr<ExprNode> parseAnd()
    {
        auto left = parseNot();
        while (isWord("and")) {
            advance();
            left = binary(QStringLiteral("and"), left, parseNot());
        }
        return left;
    }
    std::shared_ptr<ExprNode> parseNot()
    {
        // Sits above the comparison, so "not A = B" means not (A = B). The method calls itself to
        // allow "not not A".
        if (isWord("not")) {
            const Nested level(*this);
            advance();
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Kind::Unary;
            n->name = QStringLiteral("not");
            n->args = {parseNot()};
            return measured(n, m_tok.offset);
        }
        return parseCompare();
    }
    std::shared_ptr<ExprNode> parseCompare()
    {
        auto left = parseAdd();
        // An if rather than a loop: comparisons don't chain. In "A < B < C" the second "<" is left
        // over and is refused by parseAll(), or by expectOp() inside parentheses.
        if (m_tok.type == Tok::Op
            && (m_tok.text == QLatin1String("=") || m_tok.text == QLatin1String("<>") || m_tok.text == QLatin1String("<")
                || m_tok.text == QLatin1String(">") || m_tok.text == QLatin1String("<=")
                || m_tok.text == QLatin1String(">="))) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseAdd());
        }
        return left;
    }
    std::shared_ptr<ExprNode> parseAdd()
    {
        auto left = parseMul();
        // "&" has the same rank as "+", so 'Nr ' & 1 + 2 is ('Nr ' & 1) + 2. The left side is then
        // a text, which makes "+" join as well and gives "Nr 12".
        while (isOp("+") || isOp("-") || isOp("&")) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseMul());
        }
        return left;
    }
    std::shared_ptr<ExprNode> parseMul()
    {
        auto left = parseUnary();
        while (isOp("*") || isOp("/")) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, left, parseUnary());
        }
        return left;
    }
    std::shared_ptr<ExprNode> parseUnary()
    {
        if (isOp("-") || isOp("+")) {
            const Nested level(*this);
            const QString op = m_tok.text;
            advance();
            auto operand = parseUnary();
            // A plus sign leaves the operand as it is, without converting it to a number. The tree
            // therefore knows just "-" and "not" as unary operators, which evalNode() relies on.
            if (op == QLatin1String("+"))
                return operand;
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Kind::Unary;
            n->name = op;
            n->args = {operand};
            return measured(n, m_tok.offset);
        }
        return parsePrimary();
    }
    std::shared_ptr<ExprNode> parsePrimary()
    {
        auto n = std::make_shared<ExprNode>();
        switch (m_tok.type) {
        case Tok::Number:
            n->kind = ExprNode::Kind::Literal;
            // The limit lies just below 2^53, up to which a double holds whole numbers exactly, so
            // the conversion loses nothing. Larger whole numbers stay doubles.
            if (m_tok.integral && m_tok.number < 9.0e15)
                n->value = qlonglong(m_tok.number);
            else
                n->value = m_tok.number;
            advance();
            return n;
        case Tok::String:
            n->kind = ExprNode::Kind::Literal;
            n->value = m_tok.text;
            advance();
            return n;
        case Tok::Ident:
            return parseName();
        case Tok::Op:
            if (isOp("(")) {
                advance();
                auto inner = parseOr();
                expectOp(")");
                return inner;
            }
            throw ExpressionError(QStringLiteral("Unerwartet: '%1'").arg(m_tok.text), m_tok.offset);
        case Tok::End:
            break;
        }
        throw ExpressionError(QStringLiteral("Ausdruck unvollständig"), m_tok.offset);
    }

    std::shared_ptr<ExprNode> parseName()
    {
        // Copied, since advance() overwrites m_tok and what the name means depends on the token
        // behind it: "(" makes a call, "." a parameter or a field of a view, anything else true,
        // false or a plain field. A function name without parentheses is thus read as a field.
        const Token first = m_tok;
        advance();
        auto n = std::make_shared<ExprNode>();
        if (isOp("(")) {
            const QString lower = first.text.toLower();
            advance();
            std::vector<std::shared_ptr<ExprNode>> args;
            if (!isOp(")")) {
                for (;;) {
                    // Refuses an aggregate inside another one before its arguments are read. The
                    // flag stays set through ordinary calls in between, so Sum(IIf(A, Max(B), 0))
                    // is caught too. It is put back after each argument, which keeps Sum(A) +
                    // Sum(B) allowed.
                    if (isAggregate(lower) && m_inAggregate)
                        throw ExpressionError(QStringLiteral("Summen können nicht verschachtelt werden"), first.offset);
                    const bool wasIn = m_inAggregate;
                    m_inAggregate = m_inAggregate || isAggregate(lower);
                    args.push_back(parseOr());
                    m_inAggregate = wasIn;
                    if (isOp(",")) {
                        advance();
                        continue;
                    }
                    break;
                }
            }
            expectOp(")");
            if (isAggregate(lower)) {
                // The test in the loop isn't reached when there are no arguments; this one catches
                // Sum(Count()).
                if (m_inAggregate)
                    throw ExpressionError(QStringLiteral("Summen können nicht verschachtelt werden"), first.offset);
                n->kind = ExprNode::Kind::Aggregate;
                n->name = lower;
                // an optional last text literal names the scope
                const bool isCount = lower == QLatin1String("count");
                // With two arguments the last has to be the scope. With one argument just count
                // reads a text literal as scope: Count('page') ends with scope "page" and no
                // argument, Count(A) keeps A as its argument, and Sum('5') keeps the text as its
                // value.
                if (!args.empty() && (args.size() == 2 || isCount)) {
                    const auto& last = args.back();
                    if (last->kind != ExprNode::Kind::Literal || last->value.typeId() != QMetaType::QString) {
                        if (args.size() == 2)
                            throw ExpressionError(QStringLiteral("%1(): der Bereich muss ein Text sein ('page', 'report', 'detail' oder ein Gruppenname)")
                                                      .arg(first.text),
                                                  first.offset);
                    } else {
                        n->scope = last->value.toString();
                        args.pop_back();
                    }
                }
                // Checked after the scope is removed: count may have no or one argument left, the
                // others need exactly one. Sum(A, B, 'page') skips the scope step above and fails
                // here.
                if (isCount ? args.size() > 1 : args.size() != 1)
                    throw ExpressionError(QStringLiteral("%1() erwartet einen Wert").arg(first.text), first.offset);
                n->args = std::move(args);
                return measured(n, first.offset);
            }
            // The argument count checked here is what allows evalNode() to read args[0] to args[2]
            // unchecked. The message names minArgs alone, which is enough while minArgs and
            // maxArgs are equal throughout the table.
            const FunctionInfo* info = nullptr;
            for (const auto& f : kFunctions)
                if (lower == QLatin1String(f.name))
                    info = &f;
            if (!info)
                throw ExpressionError(QStringLiteral("Unbekannte Funktion %1()").arg(first.text), first.offset);
            if (int(args.size()) < info->minArgs || int(args.size()) > info->maxArgs)
                throw ExpressionError(QStringLiteral("%1() erwartet %2 Argument(e)").arg(first.text).arg(info->minArgs),
                                      first.offset);
            n->kind = ExprNode::Kind::Call;
            n->name = lower;
            n->args = std::move(args);
            return measured(n, first.offset);
        }
        if (isOp(".")) {
            advance();
            if (m_tok.type != Tok::Ident)
                throw ExpressionError(QStringLiteral("Feldname nach '%1.' erwartet").arg(first.text), m_tok.offset);
            const QString second = m_tok.text;
            advance();
            // Names are stored in upper case, so the spelling in the report doesn't matter and an
            // EvalContext is asked in upper case. "Param" is special just before a dot; standing
            // alone it is a field.
            if (first.text.compare(QLatin1String("Param"), Qt::CaseInsensitive) == 0) {
                n->kind = ExprNode::Kind::Param;
                n->name = second.toUpper();
            } else {
                n->kind = ExprNode::Kind::Field;
                n->view = first.text.toUpper();
                n->name = second.toUpper();
            }
            return n;
        }
        if (first.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || first.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            n->kind = ExprNode::Kind::Literal;
            n->value = first.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            return n;
        }
        n->kind = ExprNode::Kind::Field;
        n->name = first.text.toUpper();
        return n;
    }

    Lexer m_lex;
    Token m_tok;
    bool m_inAggregate = false;
    int m_nesting = 0;
};

int compareValues(const QVariant& a, const QVariant& b)
{
    // Null counts as 0 against a number, so null = 0 holds. Two nulls are left to the later steps,
    // where both become an empty text and compare equal.
    if ((value::isNumber(a) || a.isNull()) && (value::isNumber(b) || b.isNull()) && !(a.isNull() && b.isNull())) {
        const double x = value::toNumber(a), y = value::toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (value::isDateTime(a) && value::isDateTime(b)) {
        const double x = mv::text::toDayNumber(a.toDateTime()), y = mv::text::toDayNumber(b.toDateTime());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // If one side is a bool the other is read by toBool(), so true = 'J' holds.
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return int(value::toBool(a)) - int(value::toBool(b));
    // Everything else is compared as text and case-sensitively. That includes a number against a
    // text: 10 < '9' is true here because "1" sorts before "9".
    return QString::compare(value::toText(a), value::toText(b));
}

QVariant numberResult(double d)
{
    // Whole results turn back into integers, so 0.5 + 0.5 gives the integer 1. The finite and size
    // tests come with the cast: converting a double outside the range of qlonglong is undefined.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
        return qlonglong(d);
    return d;
}

QVariant evalNode(const ExprNode& n, EvalContext& ctx)
{
    switch (n.kind) {
    case ExprNode::Kind::Literal:
        return n.value;
    case ExprNode::Kind::Field:
        return ctx.fieldValue(n.view, n.name);
    case ExprNode::Kind::Param:
        return ctx.parameterValue(n.name);
    case ExprNode::Kind::Aggregate:
        // The node is handed over with its argument unevaluated, because the context has to do the
        // totalling and one value of the argument wouldn't be enough. The context can compute the
        // argument through evaluateNode().
        return ctx.aggregateValue(n);
    case ExprNode::Kind::Unary: {
        const QVariant v = evalNode(*n.args[0], ctx);
        if (n.name == QLatin1String("not"))
            return !value::toBool(v);
        // The sign keeps null as null, unlike the binary operators below, where null counts as 0:
        // -A is null for a null A, but 0 - A is 0.
        if (v.isNull())
            return QVariant();
        return numberResult(-value::toNumber(v));
    }
    case ExprNode::Kind::Binary: {
        const QString& op = n.name;
        // "and" and "or" come before the operands are computed, so the right side is evaluated
        // just when the left one hasn't decided the result.
        if (op == QLatin1String("and"))
            return value::toBool(evalNode(*n.args[0], ctx)) && value::toBool(evalNode(*n.args[1], ctx));
        if (op == QLatin1String("or"))
            return value::toBool(evalNode(*n.args[0], ctx)) || value::toBool(evalNode(*n.args[1], ctx));
        const QVariant a = evalNode(*n.args[0], ctx);
        const QVariant b = evalNode(*n.args[1], ctx);
        if (op == QLatin1String("&"))
            return value::toText(a) + value::toText(b);
        if (op == QLatin1String("="))
            return compareValues(a, b) == 0;
        if (op == QLatin1String("<>"))
            return compareValues(a, b) != 0;
        if (op == QLatin1String("<"))
            return compareValues(a, b) < 0;
        if (op == QLatin1String(">"))
            return compareValues(a, b) > 0;
        if (op == QLatin1String("<="))
            return compareValues(a, b) <= 0;
        if (op == QLatin1String(">="))
            return compareValues(a, b) >= 0;
        if (op == QLatin1String("+")) {
            // Text has priority over dates and numbers: '1' + 2 is "12", not 3. Use of "+" as a
            // sum therefore needs both sides to be something other than a text.
            const bool textA = a.typeId() == QMetaType::QString, textB = b.typeId() == QMetaType::QString;
            if (textA || textB)
                return value::toText(a) + value::toText(b);
            if (value::isDateTime(a) && (value::isNumber(b) || b.isNull()))
                return mv::text::fromDayNumber(mv::text::toDayNumber(a.toDateTime()) + value::toNumber(b));
            return numberResult(value::toNumber(a) + value::toNumber(b));
        }
        if (op == QLatin1String("-")) {
            // Must stay ahead of the next test, which is also true for two dates and would turn
            // the difference in days into a date.
            if (value::isDateTime(a) && value::isDateTime(b))
                return mv::text::toDayNumber(a.toDateTime()) - mv::text::toDayNumber(b.toDateTime());
            if (value::isDateTime(a))
                return mv::text::fromDayNumber(mv::text::toDayNumber(a.toDateTime()) - value::toNumber(b));
            return numberResult(value::toNumber(a) - value::toNumber(b));
        }
        if (op == QLatin1String("*"))
            return numberResult(value::toNumber(a) * value::toNumber(b));
        if (op == QLatin1String("/")) {
            const double d = value::toNumber(b);
            if (d == 0)
                return QVariant();  // no value rather than an aborted report
            // Not passed through numberResult(), so a quotient stays a double even if whole: 6 / 2
            // is the double 3.
            return value::toNumber(a) / d;
        }
        return QVariant();
    }
    case ExprNode::Kind::Call: {
        const QString& f = n.name;
        if (f == QLatin1String("pagenumber"))
            return qlonglong(ctx.pageNumber());
        if (f == QLatin1String("pagecount"))
            return qlonglong(ctx.pageCount());
        if (f == QLatin1String("rownumber"))
            return qlonglong(ctx.rowNumber());
        if (f == QLatin1String("date"))
            return ctx.now().date();
        if (f == QLatin1String("time"))
            return ctx.now().time();
        if (f == QLatin1String("now"))
            return ctx.now();
        // Just the chosen branch is evaluated, so the context isn't asked for values in the other
        // one.
        if (f == QLatin1String("iif"))
            return value::toBool(evalNode(*n.args[0], ctx)) ? evalNode(*n.args[1], ctx) : evalNode(*n.args[2], ctx);
        // From here on a first argument is required. Functions without arguments have to be
        // handled above this line, as args[0] doesn't exist for them.
        const QVariant a = evalNode(*n.args[0], ctx);
        if (f == QLatin1String("format"))
            return value::format(a, value::toText(evalNode(*n.args[1], ctx)));
        if (f == QLatin1String("trim"))
            return value::toText(a).trimmed();
        if (f == QLatin1String("upper"))
            return value::toText(a).toUpper();
        if (f == QLatin1String("lower"))
            return value::toText(a).toLower();
        if (f == QLatin1String("isempty"))
            return a.isNull() || value::toText(a).trimmed().isEmpty();
        // Null is passed on instead of becoming an empty text, which matters to operators around
        // the call: null + 1 is 1, but an empty text + 1 is the text "1".
        if (f == QLatin1String("plaintext"))
            return a.isNull() ? QVariant() : QVariant(mv::richtext::rtfToPlainText(value::toText(a), QStringLiteral("\n")));
        return QVariant();
    }
    }
    return QVariant();
}

// Visits a node before its arguments, from left to right. The depth of the recursion is bounded by
// the height that measured() checked.
void visit(const ExprNode& n, const std::function<void(const ExprNode&)>& fn)
{
    fn(n);
    for (const auto& a : n.args)
        visit(*a, fn);
}

} // namespace

// Makes evalNode() reachable from outside the unnamed namespace for any subtree, such as the
// argument of an aggregate.
QVariant evaluateNode(const ExprNode& node, EvalContext& ctx)
{
    return evalNode(node, ctx);
}

Expression Expression::parse(const QString& text)
{
    Expression e;
    e.m_text = text;
    // Blank text is not a fault: it gives an expression without a root, which evaluates to null.
    // TextTemplate uses such an empty expression to mark its literal parts.
    if (text.trimmed().isEmpty())
        return e;
    Parser p(text);
    e.m_root = p.parseAll();
    return e;
}

QVariant Expression::evaluate(EvalContext& ctx) const
{
    return m_root ? evalNode(*m_root, ctx) : QVariant();
}

bool Expression::usesPageCount() const
{
    bool uses = false;
    // Looks at the tree, not at values, so a PageCount() in a branch of iif that isn't taken
    // counts too. The comparison with lower case works because parseName() stores function names
    // that way.
    forEachNode([&](const ExprNode& n) {
        if (n.kind == ExprNode::Kind::Call && n.name == QLatin1String("pagecount"))
            uses = true;
    });
    return uses;
}

void Expression::forEachNode(const std::function<void(const ExprNode&)>& fn) const
{
    if (m_root)
        visit(*m_root, fn);
}

// --- values -----------------------------------------------------------------

namespace value {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        // A variant can have a number type and still be null, as with an empty database column. It
        // then counts as null, not as a number.
        return !v.isNull();
    default:
        return false;
    }
}

// QTime is left out, so times take no part in the day arithmetic of "+" and "-" and are compared
// as text.
bool isDateTime(const QVariant& v)
{
    return !v.isNull()
           && (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate);
}

double toNumber(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isDateTime(v))
        return mv::text::toDayNumber(v.toDateTime());
    // Text that can't be read as a number gives 0 without an error, so one bad value doesn't stop
    // the evaluation.
    double d = 0;
    if (mv::text::tryStrToFloat(v.toString(), d))
        return d;
    return 0;
}

bool toBool(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    // Accepts German and English words for yes, in any case and with blanks around them; other
    // text is false. "J" is also what toText() writes for true, so a bool survives the way through
    // text.
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("J") || s == QLatin1String("JA") || s == QLatin1String("Y")
           || s == QLatin1String("YES") || s == QLatin1String("T") || s == QLatin1String("TRUE")
           || s == QLatin1String("1");
}

QString toText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mv::text::floatToStr(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("J") : QStringLiteral("N");
    case QMetaType::QDate:
        return mv::text::dateToStr(v.toDate());
    case QMetaType::QTime:
        return mv::text::timeToStr(v.toTime());
    case QMetaType::QDateTime:
        return mv::text::dateTimeToStr(v.toDateTime());
    // Binary data has no readable form and gives an empty text rather than its raw bytes.
    case QMetaType::QByteArray:
        return QString();
    default:
        return v.toString();
    }
}

QString format(const QVariant& v, const QString& pattern)
{
    // Null stays empty even with a pattern, so a missing amount under "0.00" prints nothing
    // instead of a zero.
    if (pattern.isEmpty() || v.isNull())
        return toText(v);
    if (isNumber(v))
        return mv::text::formatFloat(pattern, v.toDouble());
    if (v.typeId() == QMetaType::QDate)
        return mv::text::formatDateTime(pattern, QDateTime(v.toDate(), QTime(0, 0)));
    if (v.typeId() == QMetaType::QDateTime)
        return mv::text::formatDateTime(pattern, v.toDateTime());
    // The formatter needs a full date and time, so a plain time is placed on the zero day, as a
    // plain date above is placed at midnight.
    if (v.typeId() == QMetaType::QTime)
        return mv::text::formatDateTime(pattern, QDateTime(mv::text::zeroDay(), v.toTime()));
    if (v.typeId() == QMetaType::QString) {
        // a number handed over as text (report parameters are texts)
        double d = 0;
        // A "d" or "y" marks a date pattern, and a text such as "2024" must not be pushed through
        // formatFloat() with it. Such a text is returned unchanged, as is one that isn't a number.
        if (!pattern.contains(QLatin1Char('d')) && !pattern.contains(QLatin1Char('y'))
            && mv::text::tryStrToFloat(v.toString(), d))
            return mv::text::formatFloat(pattern, d);
    }
    return toText(v);
}

} // namespace value

// --- templates ----------------------------------------------------------------

namespace {

// the offset of the first ':' outside quotes and parentheses, -1 if none
int patternSplit(const QString& s)
{
    // The first free colon ends the expression and later ones belong to the pattern:
    // "Time():hh:nn" splits into "Time()" and "hh:nn". Colons in quotes or parentheses are
    // skipped, as in "IIf(A, ':', B)".
    QChar quote;
    int depth = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u':' && depth == 0)
            return i;
    }
    return -1;
}

} // namespace

// Takes the text as it stands: braces have no meaning here and need no doubling. Empty text gives
// no parts at all.
TextTemplate TextTemplate::literal(const QString& text)
{
    TextTemplate t;
    t.m_source = text;
    if (!text.isEmpty())
        t.m_parts.push_back(Part{text, {}, {}});
    return t;
}

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    t.m_source = text;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // Doubled braces are tested before single ones, or "{{" would open an expression. Outside
        // a slot, "{{A}}" thus yields the text "{A}".
        if (c == u'{' && i + 1 < text.size() && text[i + 1] == u'{') {
            literal += u'{';
            i += 2;
            continue;
        }
        if (c == u'}' && i + 1 < text.size() && text[i + 1] == u'}') {
            literal += u'}';
            i += 2;
            continue;
        }
        if (c == u'}')
            throw ExpressionError(QStringLiteral("'}' ohne '{' (für eine Klammer '}}' schreiben)"), i);
        if (c != u'{') {
            literal += c;
            ++i;
            continue;
        }
        // find the closing brace outside quotes
        int j = i + 1;
        // Quotes are followed so that a "}" in a text doesn't end the slot. This covers the
        // pattern as well, so a quote opened there has to be closed before the brace.
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u'}') {
                break;
            }
        }
        if (j >= text.size())
            throw ExpressionError(QStringLiteral("'{' ohne '}'"), i);
        const QString inner = text.mid(i + 1, j - i - 1);
        const int split = patternSplit(inner);
        const QString exprText = split < 0 ? inner : inner.left(split);
        Part p;
        try {
            p.expr = Expression::parse(exprText);
        } catch (const ExpressionError& e) {
            // Moves the offset from the inner expression to the whole template. In "Nr. {A +}" the
            // brace is at 4 and the inner fault at 3, which gives 4 + 1 + 3 = 8, the closing
            // brace.
            throw ExpressionError(e.message(), i + 1 + e.offset());
        }
        // Refusing an empty slot also keeps the marker for literal parts unambiguous: a part with
        // an empty expression is a literal one.
        if (p.expr.isEmpty())
            throw ExpressionError(QStringLiteral("Leerer Ausdruck in '{}'"), i);
        if (split >= 0)
            p.pattern = inner.mid(split + 1);
        // The text collected so far is stored ahead of the slot, since evaluate() joins the parts
        // in the order of the list.
        if (!literal.isEmpty()) {
            t.m_parts.push_back(Part{literal, {}, {}});
            literal.clear();
        }
        t.m_parts.push_back(std::move(p));
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.m_parts.push_back(Part{literal, {}, {}});
    return t;
}

QString TextTemplate::evaluate(EvalContext& ctx) const
{
    QString out;
    for (const Part& p : m_parts) {
        if (p.expr.isEmpty())
            out += p.literal;
        else
            out += value::format(p.expr.evaluate(ctx), p.pattern);
    }
    return out;
}

// True for a template without slots, the empty one included; its result doesn't depend on the
// context.
bool TextTemplate::isStatic() const
{
    for (const Part& p : m_parts)
        if (!p.expr.isEmpty())
            return false;
    return true;
}

bool TextTemplate::usesPageCount() const
{
    for (const Part& p : m_parts)
        if (p.expr.usesPageCount())
            return true;
    return false;
}

void TextTemplate::forEachExpression(const std::function<void(const Expression&)>& fn) const
{
    for (const Part& p : m_parts)
        if (!p.expr.isEmpty())
            fn(p.expr);
}

} // namespace mv::report
