#pragma once
// Reading the schema's SQL scripts: statements, what a statement declares,
// the column clauses of table statements and the parts of a row insert.
#include <QString>
#include <QStringList>
#include <vector>

namespace mv::schema {

struct ScriptStatement {
    QString sql;
    QString file;
    int line = 0;
};

// Splits a script into statements, honouring SET TERM, comments and literals.
std::vector<ScriptStatement> splitScript(const QString& text, const QString& file);

// For "CREATE [OR ALTER] PROCEDURE|FUNCTION ..." the same object with an
// empty body; an empty text for other statements.
QString stubOf(const QString& statement);

enum class StatementKind {
    Other,
    Domain,
    Table,
    Generator,
    Exception,
    Index,
    View,
    Procedure,
    Function,
    Trigger,
    AlterTable,    // ALTER TABLE name ...
    SetGenerator,  // SET GENERATOR name TO n, ALTER SEQUENCE name RESTART WITH n (see value)
    Insert,        // INSERT INTO name ...
};

// What a statement is about. `name` is the object's name as the database
// stores it (upper case unless quoted); for an index also its table.
struct StatementHead {
    StatementKind kind = StatementKind::Other;
    QString name;
    QString table;
    bool orAlter = false;  // CREATE OR ALTER / RECREATE
    // the generator's value after SET GENERATOR name TO n (n) or ALTER
    // SEQUENCE name RESTART WITH n (n - 1: the next value handed out is n,
    // on every server version; the tool runs both as SET GENERATOR)
    qint64 value = 0;
};
StatementHead headOf(const QString& sql);

// A column as a CREATE TABLE list or an ALTER TABLE ... ADD clause declares
// it: its name and the clause "NAME type ..." that ALTER TABLE ADD accepts.
struct ColumnClause {
    QString column;
    QString clause;
};
// The columns a CREATE TABLE or ALTER TABLE statement declares (table
// constraints and other ALTER clauses left out).
std::vector<ColumnClause> declaredColumns(const QString& sql);

// The names a statement gives its constraints ("CONSTRAINT name ...").
QStringList namedConstraints(const QString& sql);

// A column clause without its NOT NULL (outside parentheses and literals).
QString withoutNotNull(const QString& clause);

// "CREATE VIEW|PROCEDURE|FUNCTION|TRIGGER" and "RECREATE ..." as
// "CREATE OR ALTER ..."; other statements unchanged.
QString asCreateOrAlter(const QString& sql);

// The parts of "INSERT INTO T [(columns)] VALUES (values)"; ok is false for
// any other form (a select, RETURNING ...).
struct InsertParts {
    bool ok = false;
    QString table;
    QStringList columns;  // empty: all columns in order
    QStringList values;   // the value expressions as written
};
InsertParts insertParts(const QString& sql);

// A name as a quoted SQL identifier ("NAME"), safe for any name.
QString quoteName(const QString& name);

// The names that appear in a text as words or quoted names (upper case for
// words), for finding which statement an error message speaks of.
QStringList namesIn(const QString& text);

} // namespace mv::schema
