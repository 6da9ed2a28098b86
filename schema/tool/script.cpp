/*
 * Cuts SQL scripts into statements and reads out of a statement just as much as the schema tool
 * needs, without a full SQL parser. splitScript works on raw characters, because the terminator
 * can change in mid-script. Most other functions run tokenize first, let parseHead find the kind
 * and the name, and then walk on from the token indexes it returns. Tokens keep their positions in
 * the source, so clauses and values are cut out of the original text instead of being put together
 * again. Text that does not fit an expected form gives an empty or unchanged result, not an
 * exception.
 */
#include "schema/tool/script.h"

#include <QRegularExpression>

namespace mv::schema {

namespace {

// The pieces of SQL text the schema tool needs to tell statements apart;
// comments are skipped, literals and quoted names kept whole.
struct Token {
    enum Type { Word, Quoted, String, Number, Punct } type;
    // Half-open range [start, end) in the tokenized text; textOf and the rewriting functions cut
    // by it, so it holds for that very string only.
    qsizetype start;
    qsizetype end;
    QString text;

    // Quoted names never match, so a column named "CHECK" in quotes is not mistaken for the
    // keyword.
    bool is(const char* word) const
    {
        return type == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(char c) const { return type == Punct && text.size() == 1 && text[0] == QLatin1Char(c); }
    // the name the database stores for this word or quoted name
    QString name() const
    {
        // Drops the outer quotes and halves doubled ones: "a""b" is stored as a"b. quoteName does
        // the reverse.
        if (type == Quoted)
            return text.mid(1, text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        return text.toUpper();
    }
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Comments leave no token, so keywords next to each other in the result may have a comment between
// them in the text. Characters that fit no other class become one Punct token each, which means a
// minus sign is separate from its number.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            const qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                // A doubled quote stands for one quote inside the literal: in 'it''s' the scan
                // steps over both and ends at the last one. An unclosed literal runs to the end of
                // the text, and the std::min below keeps its end within bounds.
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = std::min(j + 1, n);
            out.push_back({c == QLatin1Char('"') ? Token::Quoted : Token::String, i, end, s.mid(i, end - i)});
            i = end;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
            out.push_back({Token::Word, i, j, s.mid(i, j - i)});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            out.push_back({Token::Number, i, j, s.mid(i, j - i)});
            i = j;
        } else {
            out.push_back({Token::Punct, i, i + 1, QString(c)});
            ++i;
        }
    }
    return out;
}

// False past the last token, so callers can look ahead without testing the size first; isWord
// works the same way.
bool isName(const std::vector<Token>& t, size_t i)
{
    return i < t.size() && (t[i].type == Token::Word || t[i].type == Token::Quoted);
}

bool isWord(const std::vector<Token>& t, size_t i, const char* word)
{
    return i < t.size() && t[i].is(word);
}

// A head together with the token positions it was read from. nameIndex is set whenever a kind was
// recognised, kindIndex only for the CREATE and RECREATE forms; otherwise they stay 0 and must not
// be used.
struct ParsedHead {
    StatementHead head;
    size_t nameIndex = 0;
    size_t kindIndex = 0;
};

// Tests the leading tokens against the known forms; whatever matches none keeps the kind Other and
// an empty name. Further clauses are not checked, so a recognised head does not mean that the
// statement is valid.
ParsedHead parseHead(const std::vector<Token>& t)
{
    ParsedHead p;
    StatementHead& h = p.head;
    auto nameAt = [&](size_t i) { return isName(t, i) ? t[i].name() : QString(); };
    // Reads an optional minus and a whole number. A text such as 1.5 is one Number token but fails
    // toLongLong, so the generator statement then counts as Other.
    auto numberAt = [&](size_t i, qint64& v) {
        bool negative = false;
        if (i < t.size() && t[i].isPunct('-')) {
            negative = true;
            ++i;
        }
        if (i >= t.size() || t[i].type != Token::Number)
            return false;
        bool ok = false;
        v = t[i].text.toLongLong(&ok);
        if (negative)
            v = -v;
        return ok;
    };
    if (isWord(t, 0, "CREATE") || isWord(t, 0, "RECREATE")) {
        size_t i = 1;
        h.orAlter = t[0].is("RECREATE");
        if (isWord(t, i, "OR") && isWord(t, i + 1, "ALTER")) {
            h.orAlter = true;
            i += 2;
        }
        if (isWord(t, i, "GLOBAL") && isWord(t, i + 1, "TEMPORARY"))
            i += 2;
        // Words that may stand between CREATE and INDEX are skipped, so that CREATE UNIQUE DESC
        // INDEX reaches the table of kinds at the word INDEX.
        while (isWord(t, i, "UNIQUE") || isWord(t, i, "ASC") || isWord(t, i, "ASCENDING") || isWord(t, i, "DESC")
               || isWord(t, i, "DESCENDING"))
            ++i;
        struct Kind {
            const char* word;
            StatementKind kind;
        };
        static const Kind kinds[] = {
            {"DOMAIN", StatementKind::Domain},       {"TABLE", StatementKind::Table},
            {"GENERATOR", StatementKind::Generator}, {"SEQUENCE", StatementKind::Generator},
            {"EXCEPTION", StatementKind::Exception}, {"INDEX", StatementKind::Index},
            {"VIEW", StatementKind::View},           {"PROCEDURE", StatementKind::Procedure},
            {"FUNCTION", StatementKind::Function},   {"TRIGGER", StatementKind::Trigger},
        };
        for (const Kind& k : kinds) {
            // The name must follow at once; without one the statement stays Other.
            if (isWord(t, i, k.word) && isName(t, i + 1)) {
                h.kind = k.kind;
                h.name = nameAt(i + 1);
                p.kindIndex = i;
                p.nameIndex = i + 1;
                if (k.kind == StatementKind::Index && isWord(t, i + 2, "ON"))
                    h.table = nameAt(i + 3);
                break;
            }
        }
    } else if (isWord(t, 0, "ALTER") && isWord(t, 1, "TABLE") && isName(t, 2)) {
        h.kind = StatementKind::AlterTable;
        h.name = nameAt(2);
        p.nameIndex = 2;
    } else if (isWord(t, 0, "ALTER") && isWord(t, 1, "SEQUENCE") && isName(t, 2) && isWord(t, 3, "RESTART")
               && isWord(t, 4, "WITH") && numberAt(5, h.value)) {
        // the value handed out next is the one named (as the standard has
        // it); Firebird 3 itself would hand out one more
        h.kind = StatementKind::SetGenerator;
        h.name = nameAt(2);
        // RESTART WITH 100 is kept as 99: setting the generator to 99 makes 100 the next value.
        // SET GENERATOR below takes its number as it stands.
        h.value -= 1;
        p.nameIndex = 2;
    } else if (isWord(t, 0, "SET") && isWord(t, 1, "GENERATOR") && isName(t, 2) && isWord(t, 3, "TO")
               && numberAt(4, h.value)) {
        h.kind = StatementKind::SetGenerator;
        h.name = nameAt(2);
        p.nameIndex = 2;
    } else if (isWord(t, 0, "INSERT") && isWord(t, 1, "INTO") && isName(t, 2)) {
        h.kind = StatementKind::Insert;
        h.name = nameAt(2);
        p.nameIndex = 2;
    }
    return p;
}

// the text of tokens [from, to)
QString textOf(const QString& sql, const std::vector<Token>& t, size_t from, size_t to)
{
    // An empty range must be caught here, since t[to - 1] would otherwise lie before the range.
    if (from >= to)
        return QString();
    return sql.mid(t[from].start, t[to - 1].end - t[from].start);
}

// Splits tokens [from, to) at the commas outside parentheses; returns the
// ranges of the pieces.
std::vector<std::pair<size_t, size_t>> splitAtCommas(const std::vector<Token>& t, size_t from, size_t to)
{
    std::vector<std::pair<size_t, size_t>> out;
    int depth = 0;
    size_t start = from;
    for (size_t i = from; i < to; ++i) {
        if (t[i].isPunct('('))
            ++depth;
        else if (t[i].isPunct(')'))
            --depth;
        else if (depth == 0 && t[i].isPunct(',')) {
            out.emplace_back(start, i);
            start = i + 1;
        }
    }
    // The last piece has no comma after it and is added here; an empty range gives no pieces at
    // all.
    if (start < to)
        out.emplace_back(start, to);
    return out;
}

// the index of the parenthesis closing the one at `open` (t.size(): none)
size_t closingOf(const std::vector<Token>& t, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].isPunct('('))
            ++depth;
        else if (t[i].isPunct(')') && --depth == 0)
            return i;
    }
    return t.size();
}

// Table constraints share the comma list with the columns; these words, unquoted, tell them apart.
bool startsConstraint(const std::vector<Token>& t, size_t i)
{
    return isWord(t, i, "CONSTRAINT") || isWord(t, i, "PRIMARY") || isWord(t, i, "UNIQUE")
        || isWord(t, i, "FOREIGN") || isWord(t, i, "CHECK");
}

bool isRoutineOrView(StatementKind k)
{
    return k == StatementKind::View || k == StatementKind::Procedure || k == StatementKind::Function
        || k == StatementKind::Trigger;
}

} // namespace

// Collects characters in `cur` until the current terminator turns up outside comments and
// literals. Those are taken over in one go before the terminator test, so a ";" within them does
// not split anything. The terminator itself is not part of the statement; text after the last one
// still becomes a statement.
std::vector<ScriptStatement> splitScript(const QString& text, const QString& file)
{
    std::vector<ScriptStatement> out;
    QString term = QStringLiteral(";");
    QString cur;
    int line = 1;
    int startLine = 0;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto finish = [&]() {
        const QString sql = cur.trimmed();
        cur.clear();
        if (sql.isEmpty())
            return;
        // SET TERM changes the splitter and is not passed on. "SET TERM ^ ;" ends at the old ";"
        // and makes "^" the terminator; "SET TERM ; ^" then ends at "^" and brings ";" back.
        const auto m = setTerm.match(sql);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.push_back({sql, file, startLine});
    };
    while (i < n) {
        const QChar c = text[i];
        if (cur.trimmed().isEmpty() && !c.isSpace() && !(c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')))
            startLine = line;
        if (c == QLatin1Char('\n'))
            ++line;
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            qsizetype j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            // Line comments ahead of a statement are dropped, so they do not keep SET TERM from
            // matching at the start. Those inside a statement stay. The newline is left for the
            // next pass, which counts it and adds it to the text, so that the comment ends there.
            if (!cur.trimmed().isEmpty())
                cur += text.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            qsizetype j = text.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            const QString comment = text.mid(i, j - i);
            // Comments and literals are skipped as a whole, so their newlines have to be counted
            // here or later statements would get too small a line.
            line += int(comment.count(QLatin1Char('\n')));
            cur += comment;
            i = j;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const QString lit = text.mid(i, j - i + 1);
            line += int(lit.count(QLatin1Char('\n')));
            cur += lit;
            i = j + 1;
            continue;
        }
        // Compares the whole terminator, which may be longer than one character.
        if (text.mid(i, term.size()) == term) {
            finish();
            i += term.size();
            continue;
        }
        cur += c;
        ++i;
    }
    finish();
    return out;
}

// Keeps the header as written, so that parameters and outputs match the real object, and replaces
// what follows the AS. For example, CREATE PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS ...
// becomes CREATE OR ALTER PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS BEGIN SUSPEND; END.
QString stubOf(const QString& statement)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?(PROCEDURE|FUNCTION)\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(statement);
    if (!m.hasMatch())
        return QString();
    const bool function = m.captured(2).compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive) == 0;
    // find the AS that ends the header: a word at parenthesis depth 0
    int depth = 0;
    const qsizetype n = statement.size();
    // An AS within parentheses, as in a CAST, in a literal or in a line comment does not end the
    // header. The tests of the neighbouring characters below keep words such as BASIS from
    // matching.
    for (qsizetype i = m.capturedEnd(); i < n; ++i) {
        const QChar c = statement[i];
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype j = statement.indexOf(c, i + 1);
            if (j < 0)
                break;
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && statement[i + 1] == QLatin1Char('-')) {
            const qsizetype j = statement.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                break;
            i = j;
        } else if (depth == 0 && (c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < n
                   && (statement[i + 1] == QLatin1Char('S') || statement[i + 1] == QLatin1Char('s'))
                   && (i == 0 || (!statement[i - 1].isLetterOrNumber() && statement[i - 1] != QLatin1Char('_')))
                   && (i + 2 >= n || (!statement[i + 2].isLetterOrNumber() && statement[i + 2] != QLatin1Char('_')))) {
            const QString header = statement.mid(m.capturedEnd(), i - m.capturedEnd());
            // a procedure with outputs may be selected from (by views): its stub suspends
            static const QRegularExpression returns(QStringLiteral("\\bRETURNS\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const QString body = function ? QStringLiteral("AS BEGIN RETURN NULL; END")
                : returns.match(header).hasMatch() ? QStringLiteral("AS BEGIN SUSPEND; END")
                                                   : QStringLiteral("AS BEGIN END");
            return QStringLiteral("CREATE OR ALTER ") + m.captured(2).toUpper() + QLatin1Char(' ') + header + body;
        }
    }
    return QString();
}

StatementHead headOf(const QString& sql)
{
    return parseHead(tokenize(sql)).head;
}

// Splits only at commas outside inner parentheses, so from (ID INTEGER, N NUMERIC(9,2), PRIMARY
// KEY (ID)) come ID and N, the latter with its full type.
std::vector<ColumnClause> declaredColumns(const QString& sql)
{
    std::vector<ColumnClause> out;
    const std::vector<Token> t = tokenize(sql);
    const ParsedHead p = parseHead(t);
    if (p.head.kind == StatementKind::Table) {
        size_t open = p.nameIndex + 1;
        while (open < t.size() && !t[open].isPunct('('))
            ++open;
        const size_t close = closingOf(t, open);
        // No opening or no closing parenthesis: closingOf gives t.size() in both cases and no
        // columns are reported.
        if (close >= t.size())
            return out;
        for (const auto& [a, b] : splitAtCommas(t, open + 1, close)) {
            if (!startsConstraint(t, a) && isName(t, a))
                out.push_back({t[a].name(), textOf(sql, t, a, b)});
        }
    } else if (p.head.kind == StatementKind::AlterTable) {
        for (const auto& [a, b] : splitAtCommas(t, p.nameIndex + 1, t.size())) {
            // The clause starts at the column name, without the ADD. ALTER TABLE T ADD A INTEGER,
            // DROP B gives just A.
            if (isWord(t, a, "ADD") && !startsConstraint(t, a + 1) && isName(t, a + 1) && a + 1 < b)
                out.push_back({t[a + 1].name(), textOf(sql, t, a + 1, b)});
        }
    }
    return out;
}

QStringList namedConstraints(const QString& sql)
{
    QStringList out;
    const std::vector<Token> t = tokenize(sql);
    // Looks through the whole statement at any depth, so constraints named within a column clause
    // are found along with those of the table.
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i].is("CONSTRAINT") && isName(t, i + 1))
            out << t[i + 1].name();
    return out;
}

QString withoutNotNull(const QString& clause)
{
    const std::vector<Token> t = tokenize(clause);
    QString out = clause;
    int depth = 0;
    // Goes from back to front so that a removal does not shift the positions of tokens still to be
    // visited. Parentheses are therefore met closing first, and ")" raises the depth. N INTEGER
    // NOT NULL CHECK (N IS NOT NULL) loses only the first NOT NULL.
    for (size_t i = t.size(); i-- > 0;) {
        if (t[i].isPunct(')'))
            ++depth;
        else if (t[i].isPunct('('))
            --depth;
        else if (depth == 0 && i > 0 && t[i].is("NULL") && t[i - 1].is("NOT")) {
            out.remove(t[i - 1].start, t[i].end - t[i - 1].start);
            // Steps over the NOT that has just been removed with its NULL.
            --i;
        }
    }
    // Closes the gap left where the words were taken out.
    return out.simplified();
}

QString asCreateOrAlter(const QString& sql)
{
    const std::vector<Token> t = tokenize(sql);
    const ParsedHead p = parseHead(t);
    if (!isRoutineOrView(p.head.kind))
        return sql;
    // Must come before the orAlter test: parseHead sets orAlter for RECREATE too, and the
    // statement would otherwise be returned unchanged.
    if (t[0].is("RECREATE"))
        return QString(sql).replace(t[0].start, t[0].end - t[0].start, QStringLiteral("CREATE OR ALTER"));
    // kindIndex points at the word VIEW, PROCEDURE, FUNCTION or TRIGGER, so CREATE VIEW V becomes
    // CREATE OR ALTER VIEW V.
    if (!p.head.orAlter)
        return QString(sql).insert(t[p.kindIndex].start, QStringLiteral("OR ALTER "));
    return sql;
}

// `ok` is set at the very end; on each earlier return the table stays empty, though columns or
// values may already be filled, so callers must test `ok` first.
InsertParts insertParts(const QString& sql)
{
    InsertParts out;
    const std::vector<Token> t = tokenize(sql);
    const ParsedHead p = parseHead(t);
    if (p.head.kind != StatementKind::Insert)
        return out;
    size_t i = p.nameIndex + 1;
    if (i < t.size() && t[i].isPunct('(')) {
        const size_t close = closingOf(t, i);
        if (close >= t.size())
            return out;
        for (const auto& [a, b] : splitAtCommas(t, i + 1, close)) {
            // Each entry of the column list has to be a single name token.
            if (b != a + 1 || !isName(t, a))
                return out;
            out.columns << t[a].name();
        }
        i = close + 1;
    }
    if (!isWord(t, i, "VALUES") || i + 1 >= t.size() || !t[i + 1].isPunct('('))
        return out;
    const size_t close = closingOf(t, i + 1);
    // The list of values must end the statement. This turns away RETURNING and an unclosed list,
    // and also a trailing ";", which splitScript has already cut off.
    if (close + 1 != t.size())
        return out;
    // Commas within a call do not split: VALUES (1, F(2, 3)) gives "1" and "F(2, 3)".
    for (const auto& [a, b] : splitAtCommas(t, i + 2, close))
        out.values << textOf(sql, t, a, b);
    // The counts can be compared only when columns are named; without a list the caller has to
    // match the values to the table.
    if (!out.columns.isEmpty() && out.columns.size() != out.values.size())
        return out;
    out.table = p.head.name;
    out.ok = true;
    return out;
}

QString quoteName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Works by pattern instead of tokenize, because a lone apostrophe in a message would make the
// tokenizer swallow the rest as a literal. Ordinary words are returned as well: 'table t, "Pk"'
// gives TABLE, T and Pk.
QStringList namesIn(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_$]*)"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out << (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2).toUpper());
    }
    return out;
}

} // namespace mv::schema
