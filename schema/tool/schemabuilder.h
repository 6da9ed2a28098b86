#pragma once
// Builds a Moltrevo database from the SQL files under schema/.
//
// Each subsystem folder (01_core, 03_admin, ...) holds SQL files whose name
// starts with their phase; all folders' files of a phase run before the next
// phase: domains, tables (tables, generators, exceptions), constraints
// (indexes, foreign keys), views, procedures, triggers, data (base rows);
// demo files only for the demo database. Procedures are first created with
// empty bodies, so that views and procedures may use each other in any order.
// Scripts use ";" between statements and "SET TERM" around PSQL bodies.
#include <QString>
#include <stdexcept>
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

struct BuildOptions {
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("masterkey");
    int pageSize = 16384;
};

class SchemaError : public std::runtime_error {
public:
    SchemaError(const QString& where, const QString& message);
    const QString& where() const { return m_where; }
    const QString& message() const { return m_message; }

private:
    QString m_where;
    QString m_message;
};

// the schema folder: $MV_SCHEMA_DIR, else the one the program was built with,
// else <program>/../share/moltrevo/schema
QString schemaDir();
// the database level of the schema (file LEVEL)
int schemaLevel(const QString& dir);
// a fingerprint of every SQL file of the schema
QString schemaFingerprint(const QString& dir);

// Creates a new database file at `path` from the schema. Builds into a
// temporary file and renames it at the end, so that a failure leaves
// nothing behind. Raises SchemaError (with file and line) on a failing
// statement; refuses an existing file.
void createDatabase(const QString& path, const QString& dir, const BuildOptions& options = {});

// Runs the demo scripts against an existing database (once; a second run
// finds the demo firm and does nothing). Returns false when already present.
bool addDemoData(const QString& path, const QString& dir, const BuildOptions& options = {});

} // namespace mv::schema
