#pragma once
// The small expression language of report projects: literals ('text',
// 12.5), field references (FIELD or VIEW.FIELD), project parameters
// (Param.NAME), + - * / & (text join), comparisons = <> < > <= >=,
// and / or / not, and the functions PageNumber(), PageCount(),
// RowNumber(), Date(), Time(), Now(), Format(value, 'pattern'),
// IIf(condition, a, b), Trim, Upper, Lower, IsEmpty, PlainText (the text of
// an RTF text, its paragraphs as lines) and the aggregates
// Sum, Count, Min, Max, Avg (optional last argument: the scope 'page',
// 'report', 'detail' or a group name).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace mv::report {

struct ExprNode;

// What an expression sees while the layout runs.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    // view empty: the innermost data view that has the field
    virtual QVariant fieldValue(const QString& view, const QString& field) = 0;
    virtual QVariant parameterValue(const QString& name) = 0;
    virtual int pageNumber() = 0;
    virtual int pageCount() = 0;
    virtual int rowNumber() = 0;
    virtual QVariant aggregateValue(const ExprNode& node) = 0;
    virtual QDateTime now() = 0;
};

struct ExprNode {
    enum class Kind { Literal, Field, Param, Unary, Binary, Call, Aggregate };
    Kind kind = Kind::Literal;
    QVariant value;  // literal
    QString view;    // field: the data view, upper case (may be empty)
    QString name;    // field and parameter (upper case), function (lower
                     // case), operator of unary and binary nodes
    std::vector<std::shared_ptr<ExprNode>> args;
    QString scope;   // aggregate: as written (may be empty)
    int height = 1;  // levels of the tree from this node down
};

// A parse error: the message and the 0-based offset in the expression text.
class ExpressionError : public std::exception {
public:
    ExpressionError(QString message, int offset);
    const QString& message() const { return m_message; }
    int offset() const { return m_offset; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    int m_offset;
    std::string m_what;
};

class Expression {
public:
    // the deepest nesting the parser takes (parentheses, signs, "not",
    // function arguments) and the most levels of a parsed tree (a chain of
    // operators adds one level per operator)
    static constexpr int MaxDepth = 256;

    Expression() = default;
    // raises ExpressionError
    static Expression parse(const QString& text);

    bool isEmpty() const { return !m_root; }
    const QString& text() const { return m_text; }
    // an empty expression gives an invalid (null) value
    QVariant evaluate(EvalContext& ctx) const;
    bool usesPageCount() const;
    void forEachNode(const std::function<void(const ExprNode&)>& fn) const;

private:
    QString m_text;
    std::shared_ptr<ExprNode> m_root;
};

// evaluates one node of a parsed expression (the argument of an aggregate)
QVariant evaluateNode(const ExprNode& node, EvalContext& ctx);

// Values as reports treat them.
namespace value {
bool isNumber(const QVariant& v);
bool isDateTime(const QVariant& v);
// null is 0; texts are read as numbers when they are numbers, else 0
double toNumber(const QVariant& v);
// booleans; numbers other than 0; the texts "J", "JA", "Y", "YES", "T",
// "TRUE" and "1" (trimmed, any case)
bool toBool(const QVariant& v);
// the default text: numbers in the program's format, dates "dd.mm.yyyy"
// (with the time unless midnight), flags "J"/"N", null ""
QString toText(const QVariant& v);
// numbers through the number pattern, dates through the date pattern;
// other values as their text
QString format(const QVariant& v, const QString& pattern);
} // namespace value

// A text with "{expression}" or "{expression:pattern}" parts; "{{" and "}}"
// stand for the braces themselves.
class TextTemplate {
public:
    // raises ExpressionError (offset within the whole text)
    static TextTemplate parse(const QString& text);
    static TextTemplate literal(const QString& text);

    QString evaluate(EvalContext& ctx) const;
    bool isStatic() const;
    bool isEmpty() const { return m_parts.empty(); }
    bool usesPageCount() const;
    void forEachExpression(const std::function<void(const Expression&)>& fn) const;
    // the text as written
    const QString& source() const { return m_source; }

private:
    struct Part {
        QString literal;
        Expression expr;
        QString pattern;
    };
    std::vector<Part> m_parts;
    QString m_source;
};

} // namespace mv::report
