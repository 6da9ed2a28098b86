// The expression language and the text templates of report projects.
#include <QTextDocument>
#include <gtest/gtest.h>

#include "platform/report/error.h"
#include "platform/report/expression.h"
#include "platform/report/richtext.h"

using namespace mv::report;

namespace {

// Answers the evaluator from fixed tables, so results depend on the expression alone. Nothing is
// summed here: an aggregate gets 42.5 whatever its argument, and count gets 3.
class FakeContext : public EvalContext {
public:
    QVariant fieldValue(const QString& view, const QString& field) override
    {
        // The lookup is case-sensitive: "pos.preis" in the table of cases passes because the names
        // arrive here in upper case, as POS and PREIS.
        const QString key = view.isEmpty() ? field : view + QLatin1Char('.') + field;
        // A field that exists without a value, such as LEER, does not raise; it returns an empty
        // variant.
        if (!fields.contains(key))
            throw ReportError(QStringLiteral("Unbekanntes Feld \"%1\"").arg(key));
        return fields.value(key);
    }
    QVariant parameterValue(const QString& name) override { return params.value(name); }
    int pageNumber() override { return 2; }
    int pageCount() override { return 5; }
    int rowNumber() override { return 7; }
    QVariant aggregateValue(const ExprNode& n) override { return n.name == QLatin1String("count") ? 3 : 42.5; }
    QDateTime now() override { return QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)); }

    QHash<QString, QVariant> fields{
        {QStringLiteral("MENGE"), 12.5},
        {QStringLiteral("NAME"), QStringLiteral("Blech")},
        {QStringLiteral("LEER"), QVariant()},
        {QStringLiteral("AKTIV"), QStringLiteral("J")},
        {QStringLiteral("POS.PREIS"), 1234.5},
        {QStringLiteral("DATUM"), QDate(2026, 1, 31)},
        {QStringLiteral("STAMP"), QDateTime(QDate(2026, 1, 31), QTime(14, 30))},
        // an operation text as the work plan's text dialog stores it
        {QStringLiteral("TEXT"), QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs18 "
                                                "Laserschneiden\\par entgraten\\par }")},
    };
    QHash<QString, QVariant> params{{QStringLiteral("TMPAUSGABE"), QStringLiteral("Drucker")},
                                    {QStringLiteral("IDRUCKID"), QStringLiteral("4711")}};
};

// Runs the whole path from source text to displayed text. The context is new for each call, so
// cases cannot influence one another; exceptions pass through to the test.
QString evalText(const QString& expr)
{
    FakeContext ctx;
    return value::toText(Expression::parse(expr).evaluate(ctx));
}

} // namespace

// Expected values are displayed texts: decimal comma, J and N for truth values, nothing for a
// missing value. The rows also fix the conversions: LEER + 1 counts the missing value as 0, 'Nr. '
// + 5 joins because the left side is no number, and the text 4711 times 2 gives 9422.
TEST(ReportExpression, EvaluatesTableOfCases)
{
    const struct {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 / 2", "3,5"},
        {"1 / 0", ""},  // no value rather than an aborted report
        {"-MENGE", "-12,5"},
        {"MENGE * 2", "25"},
        {"LEER + 1", "1"},
        {"NAME & ' ' & MENGE", "Blech 12,5"},
        {"'Nr. ' + 5", "Nr. 5"},
        {"'it''s'", "it's"},
        {"\"doppelt\"", "doppelt"},
        {"POS.PREIS", "1234,5"},
        {"pos.preis", "1234,5"},
        {"Param.TmpAusgabe", "Drucker"},
        {"param.tmpausgabe = 'Drucker'", "J"},
        {"Param.TmpAusgabe <> 'Drucker'", "N"},
        {"Param.Unbekannt", ""},
        {"Param.iDRUCKID * 2", "9422"},
        {"MENGE > 10 and AKTIV", "J"},
        {"MENGE > 10 and not AKTIV", "N"},
        {"LEER = '' or false", "J"},
        {"DATUM < STAMP", "J"},
        {"DATUM + 1", "01.02.2026"},
        {"DATUM + 100000000000000000000000", ""},  // beyond the calendar: no date
        {"IIf(MENGE >= 12.5, 'viel', 'wenig')", "viel"},
        {"Format(MENGE, '#,##0.00')", "12,50"},
        {"Format(DATUM, 'dd.mm.yy')", "31.01.26"},
        {"Format(Param.iDRUCKID, '000000')", "004711"},
        {"Trim('  a b  ')", "a b"},
        {"Upper(NAME) & Lower('XY')", "BLECHxy"},
        {"IsEmpty(LEER) and not IsEmpty(NAME)", "J"},
        {"PlainText(TEXT)", "Laserschneiden\nentgraten"},
        {"PlainText(NAME) & PlainText(LEER)", "Blech"},
        {"PageNumber() & '/' & PageCount()", "2/5"},
        {"RowNumber()", "7"},
        {"Date()", "14.03.2026"},
        {"Now()", "14.03.2026 09:05:07"},
        {"Sum(MENGE)", "42,5"},
        {"Count()", "3"},
        {"STAMP", "31.01.2026 14:30:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evalText(QString::fromUtf8(c.expr)), QString::fromUtf8(c.expected)) << c.expr;
}

// An error must carry the place where it was noticed as well as a reason: the end of the text for
// something unfinished, the opening quote for an open string, the inner call for nested
// aggregates.
TEST(ReportExpression, ParseErrorsNameThePlace)
{
    const struct {
        const char* expr;
        // Zero-based index into expr: "1 +" has 3 characters, so 3 is just behind the last one.
        int offset;
        const char* message;
    } cases[] = {
        {"1 +", 3, "unvollständig"},
        {"(1 + 2", 6, "')' erwartet"},
        {"'offen", 0, "Anführungszeichen"},
        {"Foo(1)", 0, "Unbekannte Funktion"},
        {"Sum(Sum(MENGE))", 4, "verschachtelt"},
        {"Format(1)", 0, "Argument"},
        {"MENGE ? 2", 6, "Unerwartetes Zeichen"},
        {"Sum(MENGE, 3)", 0, "Bereich"},
        {"Param.", 6, "Feldname"},
    };
    for (const auto& c : cases) {
        try {
            Expression::parse(QString::fromUtf8(c.expr));
            ADD_FAILURE() << "no error for " << c.expr;
        } catch (const ExpressionError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.expr;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << c.expr << ": " << e.what();
        }
    }
}

// The pairs with d - 1 and d repetitions pin the border of the allowed depth. The innermost number
// is a level of its own, so d - 1 brackets around it just fit and d are one too many.
TEST(ReportExpression, NestingDeeperThanTheLimitIsAParseError)
{
    const auto repeated = [](const char* part, int n) { return QString::fromUtf8(part).repeated(n); };
    // The expected "256" is 1 plus d - 1 ones, which holds for a MaxDepth of 256; a new limit
    // needs a new text there.
    const int d = Expression::MaxDepth;
    const struct {
        QString expr;
        const char* expected;  // nullptr: too deep
    } cases[] = {
        {repeated("(", 5000) + QStringLiteral("1") + repeated(")", 5000), nullptr},
        {repeated("(", d - 1) + QStringLiteral("1") + repeated(")", d - 1), "1"},
        {repeated("(", d) + QStringLiteral("1") + repeated(")", d), nullptr},
        {repeated("not ", 5000) + QStringLiteral("true"), nullptr},
        {repeated("-", 5000) + QStringLiteral("1"), nullptr},
        {repeated("Upper(", 5000) + QStringLiteral("'a'") + repeated(")", 5000), nullptr},
        // a long chain of operators makes a tree as deep as the chain is long
        {QStringLiteral("1") + repeated(" + 1", 100000), nullptr},
        {QStringLiteral("1") + repeated(" + 1", d - 1), "256"},
        {QStringLiteral("1") + repeated(" + 1", d), nullptr},
        {QStringLiteral("'a'") + repeated(" & 'a'", 20000), nullptr},
    };
    for (const auto& c : cases) {
        // Accepted expressions are evaluated too, so the deepest allowed tree must also survive
        // evaluation.
        if (c.expected) {
            EXPECT_EQ(evalText(c.expr), QString::fromUtf8(c.expected)) << c.expr.left(40).toStdString();
            continue;
        }
        try {
            Expression::parse(c.expr);
            // left(40) keeps the output readable; one of the expressions has 400001 characters.
            ADD_FAILURE() << "no error for " << c.expr.left(40).toStdString();
        } catch (const ExpressionError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("zu tief verschachtelt"))) << e.what();
        }
    }
    // in a text template the error is the template's
    EXPECT_THROW(TextTemplate::parse(QStringLiteral("Wert {") + repeated("(", 5000) + QStringLiteral("1")
                                     + repeated(")", 5000) + QStringLiteral("}")),
                 ExpressionError);
}

TEST(ReportExpression, AggregateScopeAndPageCountAreSeen)
{
    const Expression e = Expression::parse(QStringLiteral("Sum(POS.PREIS * 2, 'Gruppe') + Count('page')"));
    QStringList scopes;
    // Function names come out in lower case, scopes as they were written, and the sum on the left
    // is visited before the count.
    e.forEachNode([&](const ExprNode& n) {
        if (n.kind == ExprNode::Kind::Aggregate)
            scopes << n.name + QLatin1Char(':') + n.scope;
    });
    EXPECT_EQ(scopes, (QStringList{QStringLiteral("sum:Gruppe"), QStringLiteral("count:page")}));
    EXPECT_FALSE(e.usesPageCount());
    EXPECT_TRUE(Expression::parse(QStringLiteral("PageCount() > 1")).usesPageCount());
}

// After a colon comes the pattern, but a colon inside quotes belongs to the expression, as 'a:b'
// shows. Doubled braces stand for single ones.
TEST(ReportTemplate, TextsWithExpressionsAndPatterns)
{
    FakeContext ctx;
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Seite {PageNumber()} von {PageCount()}", "Seite 2 von 5"},
        {"Summe: {POS.PREIS:#,##0.00} €", "Summe: 1.234,50 €"},
        {"Am {STAMP:dd.mm.yyyy hh:nn} Uhr", "Am 31.01.2026 14:30 Uhr"},
        {"{{geschweift}}", "{geschweift}"},
        {"{IIf(AKTIV, 'a:b', 'c')}", "a:b"},
        {"ohne Ausdruck", "ohne Ausdruck"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTemplate::parse(QString::fromUtf8(c.text)).evaluate(ctx), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_TRUE(TextTemplate::parse(QStringLiteral("a {{b}}")).isStatic());
    EXPECT_FALSE(TextTemplate::parse(QStringLiteral("a {NAME}")).isStatic());
    // Faulty texts must fail in parse(), before a context is needed: an open brace, a lone closing
    // one, an empty expression and an unfinished one.
    for (const char* bad : {"offen {NAME", "zu }", "leer {}", "{1 +}"})
        EXPECT_THROW(TextTemplate::parse(QString::fromUtf8(bad)), ExpressionError) << bad;
}

// parse() gets no list of fields, so an unknown name is noticed in FakeContext::fieldValue on
// evaluation.
TEST(ReportTemplate, UnknownFieldRaises)
{
    FakeContext ctx;
    EXPECT_THROW(TextTemplate::parse(QStringLiteral("{GIBTESNICHT}")).evaluate(ctx), ReportError);
}

TEST(ReportRichText, RtfAndPlainTextBecomeHtml)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
        "\\pard\\f0\\fs20 Mit freundlichen Gr\\'fc\\'dfen\\par"
        "{\\b Muster GmbH}\\par}");
    QTextDocument doc;
    // Reading the HTML back compares the visible text, not Qt's exact markup: \'fc and \'df must
    // have become ü and ß, and \par a line break.
    doc.setHtml(richTextToHtml(rtf));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Mit freundlichen Grüßen\nMuster GmbH"));
    // shows that bold (\b) survived
    EXPECT_TRUE(richTextToHtml(rtf).contains(QStringLiteral("font-weight")));
    // Begins with a letter, so it is plain text although it contains '<': that is escaped and the
    // line end becomes a break.
    EXPECT_EQ(richTextToHtml(QStringLiteral("a < b\nc")), QStringLiteral("a &lt; b<br>c"));
    EXPECT_EQ(richTextToHtml(QStringLiteral("<b>fett</b>")), QStringLiteral("<b>fett</b>"));
}
