// Building databases from SQL scripts: splitting, procedure stubs, failures.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tests/schemafixture.h"
#include "schema/tool/schemabuilder.h"

using namespace mv::schema;

// A semicolon ends a statement just where it is the active terminator and stands outside comments
// and quotes. The script puts one in a line comment, a default value, a block comment, a string
// with a doubled quote and a procedure body.
TEST(SchemaScript, SplitsStatementsAndHonoursSetTerm)
{
    const QString script = QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
        "\n"
        "/* block; comment */ INSERT INTO A VALUES ('it''s;');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\n"
        "BEGIN\n"
        "  INSERT INTO A VALUES ('x');\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT;");
    const auto st = splitScript(script, QStringLiteral("f.sql"));
    // Eleven lines give four statements: both SET TERM lines steer the splitting and are not
    // handed back, while COMMIT is.
    ASSERT_EQ(st.size(), 4u);
    EXPECT_EQ(st[0].sql, QStringLiteral("CREATE TABLE A (X VARCHAR(10) DEFAULT ';')"));
    EXPECT_EQ(st[0].line, 2);
    // Just the end is compared, so the test leaves open whether the block comment before the
    // INSERT stays in the text.
    EXPECT_TRUE(st[1].sql.endsWith(QStringLiteral("VALUES ('it''s;')")));
    EXPECT_EQ(st[1].line, 4);
    EXPECT_TRUE(st[2].sql.startsWith(QStringLiteral("CREATE PROCEDURE P AS")));
    // While ^ is the terminator, the semicolon after the inner INSERT belongs to the body.
    EXPECT_TRUE(st[2].sql.contains(QStringLiteral("VALUES ('x');")));
    EXPECT_EQ(st[2].line, 6);
    EXPECT_EQ(st[3].sql, QStringLiteral("COMMIT"));
}

// A stub has the routine's parameters and results but no real body, so other objects can refer to
// the routine before its body can be compiled.
TEST(SchemaScript, ProcedureStubsKeepTheHeader)
{
    // The 'as' in the default value must not be taken for the AS that ends the header. Because the
    // procedure has RETURNS, its stub needs SUSPEND, which makes it selectable; the declared
    // variable goes with the old body.
    EXPECT_EQ(stubOf(QStringLiteral("CREATE OR ALTER PROCEDURE X (A INTEGER, B VARCHAR(10) = 'as')\n"
                                    "RETURNS (C NUMERIC(15,2))\nAS\nDECLARE VARIABLE V INTEGER;\nBEGIN END")),
              QStringLiteral("CREATE OR ALTER PROCEDURE X (A INTEGER, B VARCHAR(10) = 'as')\n"
                             "RETURNS (C NUMERIC(15,2))\nAS BEGIN SUSPEND; END"));
    // Without RETURNS there is no row to hand out, hence no SUSPEND. The head becomes CREATE OR
    // ALTER, so the statement also works when the routine is there already.
    EXPECT_EQ(stubOf(QStringLiteral("create procedure Y as begin end")),
              QStringLiteral("CREATE OR ALTER PROCEDURE Y AS BEGIN END"));
    // A function has to return something, and NULL fits whatever type the header declares.
    EXPECT_EQ(stubOf(QStringLiteral("CREATE FUNCTION F (A INTEGER) RETURNS INTEGER AS BEGIN RETURN A; END")),
              QStringLiteral("CREATE OR ALTER FUNCTION F (A INTEGER) RETURNS INTEGER AS BEGIN RETURN NULL; END"));
    // An empty result means that the statement gets no stub; the AS inside the table's name must
    // not mislead the search.
    EXPECT_EQ(stubOf(QStringLiteral("CREATE TABLE CAST_AS (X INTEGER)")), QString());
}

TEST(SchemaScript, WhatAStatementDeclares)
{
    struct Case {
        const char* sql;
        StatementKind kind;
        const char* name;
        bool orAlter;
    };
    // Unquoted names come back in upper case (tmp as TMP), quoted ones as written. RECREATE counts
    // as orAlter too, since it also accepts an object that exists. Statements of kind Other carry
    // no name.
    const Case cases[] = {
        {"CREATE TABLE KUNDEN (N INTEGER)", StatementKind::Table, "KUNDEN", false},
        {"create global temporary table tmp (n integer)", StatementKind::Table, "TMP", false},
        {"RECREATE TABLE \"Gemischt\" (N INTEGER)", StatementKind::Table, "Gemischt", true},
        {"CREATE DOMAIN D_JN CHAR(1)", StatementKind::Domain, "D_JN", false},
        {"CREATE GENERATOR GEN_X", StatementKind::Generator, "GEN_X", false},
        {"CREATE SEQUENCE SEQ_X", StatementKind::Generator, "SEQ_X", false},
        {"CREATE EXCEPTION E_X 'a; b'", StatementKind::Exception, "E_X", false},
        {"CREATE UNIQUE DESCENDING INDEX IX_A ON A (N)", StatementKind::Index, "IX_A", false},
        {"-- c\nCREATE OR ALTER VIEW V AS SELECT 1 FROM RDB$DATABASE", StatementKind::View, "V", true},
        {"CREATE PROCEDURE P AS BEGIN END", StatementKind::Procedure, "P", false},
        {"RECREATE FUNCTION F RETURNS INTEGER AS BEGIN RETURN 1; END", StatementKind::Function, "F", true},
        {"CREATE OR ALTER TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN END", StatementKind::Trigger, "T_BI", true},
        {"ALTER TABLE KUNDEN ADD ORT VARCHAR(10)", StatementKind::AlterTable, "KUNDEN", false},
        {"SET GENERATOR GEN_X TO 12", StatementKind::SetGenerator, "GEN_X", false},
        {"ALTER SEQUENCE GEN_X RESTART WITH 12", StatementKind::SetGenerator, "GEN_X", false},
        {"INSERT INTO SYSTEM (NUMMER) VALUES (1)", StatementKind::Insert, "SYSTEM", false},
        {"UPDATE SYSTEM SET NAME = 'x'", StatementKind::Other, "", false},
        {"COMMENT ON TABLE A IS 'x'", StatementKind::Other, "", false},
    };
    for (const Case& c : cases) {
        // The cases share the same checks, so the trace tells which SQL text failed.
        SCOPED_TRACE(c.sql);
        const StatementHead h = headOf(QString::fromLatin1(c.sql));
        EXPECT_EQ(h.kind, c.kind);
        EXPECT_EQ(h.name, QString::fromLatin1(c.name));
        EXPECT_EQ(h.orAlter, c.orAlter);
    }
    EXPECT_EQ(headOf(QStringLiteral("CREATE INDEX IX_A ON \"a b\" (N)")).table, QStringLiteral("a b"));
    // SET GENERATOR gives the stored value itself, sign included, whereas RESTART WITH 12 below
    // has to yield 12 - 1 = 11, from which a step of 1 gives 12.
    EXPECT_EQ(headOf(QStringLiteral("SET GENERATOR G TO -5")).value, -5);
    // RESTART WITH names the next value (Firebird 3 alone would give one more)
    EXPECT_EQ(headOf(QStringLiteral("ALTER SEQUENCE G RESTART WITH 12")).value, 11);
}

TEST(SchemaScript, ColumnClausesOfTableStatements)
{
    // Joins name and clause into one string, so a comparison shows both that the name loses its
    // quotes and that the clause keeps them.
    auto columns = [](const char* sql) {
        QStringList out;
        for (const ColumnClause& c : declaredColumns(QString::fromLatin1(sql)))
            out << c.column + QStringLiteral(" = ") + c.clause;
        return out;
    };
    // Commas divide columns just at the outermost level: those in NUMERIC(15, 2), the comment, the
    // quoted default and the IN list do not. The table constraints, named or not, are no columns
    // and drop out.
    EXPECT_EQ(columns("CREATE TABLE A (\n"
                      "  N NUMERIC(15, 2) DEFAULT 0 NOT NULL, -- a, comment\n"
                      "  T VARCHAR(10) DEFAULT ',' CHECK (T IN ('a', 'b')),\n"
                      "  CONSTRAINT PK_A PRIMARY KEY (N),\n"
                      "  UNIQUE (T),\n"
                      "  \"klein\" INTEGER)"),
              (QStringList{"N = N NUMERIC(15, 2) DEFAULT 0 NOT NULL",
                           "T = T VARCHAR(10) DEFAULT ',' CHECK (T IN ('a', 'b'))", "klein = \"klein\" INTEGER"}));
    // From an ALTER TABLE come the added columns, without the word ADD. The added constraint and
    // the type change of ORT are passed over.
    EXPECT_EQ(columns("ALTER TABLE KUNDEN\n  ADD ART VARCHAR(20) DEFAULT 'Kunde',\n  ADD CONSTRAINT UQ UNIQUE (ART),\n"
                      "  ADD PLZ VARCHAR(10), ALTER ORT TYPE VARCHAR(50)"),
              (QStringList{"ART = ART VARCHAR(20) DEFAULT 'Kunde'", "PLZ = PLZ VARCHAR(10)"}));
    EXPECT_EQ(namedConstraints(QStringLiteral("CREATE TABLE A (N INTEGER, CONSTRAINT PK_A PRIMARY KEY (N), "
                                              "CONSTRAINT \"fk\" FOREIGN KEY (N) REFERENCES B (N))")),
              (QStringList{"PK_A", "fk"}));
    // The column's own NOT NULL goes, even with two blanks inside, but the same words in the
    // quoted default and in the CHECK condition must stay, or the clause would change its meaning.
    EXPECT_EQ(withoutNotNull(QStringLiteral("F CHAR(1) DEFAULT 'NOT NULL' NOT  NULL CHECK (F IS NOT NULL)")),
              QStringLiteral("F CHAR(1) DEFAULT 'NOT NULL' CHECK (F IS NOT NULL)"));
}

TEST(SchemaScript, CreateOrAlterAndRowInserts)
{
    EXPECT_EQ(asCreateOrAlter(QStringLiteral("CREATE VIEW V AS SELECT 1 FROM RDB$DATABASE")),
              QStringLiteral("CREATE OR ALTER VIEW V AS SELECT 1 FROM RDB$DATABASE"));
    // The leading key word is replaced and the rest keeps its spelling, here the lower-case
    // "procedure".
    EXPECT_EQ(asCreateOrAlter(QStringLiteral("recreate procedure P as begin end")),
              QStringLiteral("CREATE OR ALTER procedure P as begin end"));
    EXPECT_EQ(asCreateOrAlter(QStringLiteral("CREATE OR ALTER TRIGGER T FOR A AS BEGIN END")),
              QStringLiteral("CREATE OR ALTER TRIGGER T FOR A AS BEGIN END"));
    // Firebird has no CREATE OR ALTER for tables, so the statement comes back unchanged.
    EXPECT_EQ(asCreateOrAlter(QStringLiteral("CREATE TABLE V (N INTEGER)")), QStringLiteral("CREATE TABLE V (N INTEGER)"));

    // Values stay SQL text with their quotes. The commas inside GEN_ID(G, 1) and inside the string
    // do not divide, so two columns meet two values.
    InsertParts p = insertParts(QStringLiteral("INSERT INTO SPRACHE (NUMMER, NAME)\nVALUES (GEN_ID(G, 1), 'a, ''b''')"));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.table, QStringLiteral("SPRACHE"));
    EXPECT_EQ(p.columns, (QStringList{"NUMMER", "NAME"}));
    EXPECT_EQ(p.values, (QStringList{"GEN_ID(G, 1)", "'a, ''b'''"}));
    p = insertParts(QStringLiteral("insert into t values (1, 'x' || ASCII_CHAR(13))"));
    ASSERT_TRUE(p.ok);
    // An insert without a column list is accepted; its empty list means that the values follow the
    // table's own column order.
    EXPECT_TRUE(p.columns.isEmpty());
    EXPECT_EQ(p.values, (QStringList{"1", "'x' || ASCII_CHAR(13)"}));
    // Refused are rows from a SELECT, anything after the value list, and a count of values that
    // differs from the columns (two against one below).
    EXPECT_FALSE(insertParts(QStringLiteral("INSERT INTO T (A) SELECT 1 FROM RDB$DATABASE")).ok);
    EXPECT_FALSE(insertParts(QStringLiteral("INSERT INTO T (A) VALUES (1) RETURNING A")).ok);
    EXPECT_FALSE(insertParts(QStringLiteral("INSERT INTO T (A, B) VALUES (1)")).ok);
}

namespace {

// A file that cannot be opened is recorded as a failure inside writeFile, but the ASSERT there
// leaves just that function, so the calling test runs on.
void write(const QString& path, const QString& text)
{
    mv::schema::testing::writeFile(path, text);
}

} // namespace

TEST(SchemaBuild, ViewsMayUseProceduresDefinedInAnyOrder)
{
    QTemporaryDir dir;
    const QString s = dir.path();
    write(s + QStringLiteral("/LEVEL"), QStringLiteral("7\n"));
    write(s + QStringLiteral("/01_a/tables.sql"), QStringLiteral(
        "CREATE TABLE UPDATEPROTOKOLL (NUMMER INTEGER, DATUMZEIT TIMESTAMP, TAETIGKEITNR INTEGER, "
        "VERSIONSNR VARCHAR(30), TAETIGKEIT VARCHAR(250));\nCREATE TABLE T (N INTEGER);"));
    // V needs P2, which stands in another file, and P2 needs P3, which is defined after it. No
    // plain order of the files satisfies both, so the build depends on the stubs.
    write(s + QStringLiteral("/01_a/views.sql"), QStringLiteral("CREATE VIEW V AS SELECT R FROM P2;"));
    write(s + QStringLiteral("/01_a/procedures.sql"), QStringLiteral(
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P2 RETURNS (R INTEGER) AS BEGIN FOR SELECT X FROM P3 INTO :R DO SUSPEND; END^\n"
        "CREATE PROCEDURE P3 RETURNS (X INTEGER) AS BEGIN X = 42; SUSPEND; END^\n"
        "SET TERM ; ^\n"));
    // data.sql belongs to every new database, demo.sql is run by addDemoData alone; each adds one
    // row to T.
    write(s + QStringLiteral("/02_b/data.sql"), QStringLiteral("INSERT INTO T VALUES (1);"));
    write(s + QStringLiteral("/02_b/demo.sql"), QStringLiteral("INSERT INTO T VALUES (2);"));
    const QString db = dir.path() + QStringLiteral("/x.fdb");
    createDatabase(db, s);
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral(".part")));
    EXPECT_TRUE(addDemoData(db, s));
    EXPECT_FALSE(addDemoData(db, s));  // once only

    // Neither the database nor the transaction is opened by hand here; execQuery brings both
    // about.
    mv::db::Database d;
    d.setDatabaseName(db);
    d.setParams({QStringLiteral("user_name=SYSDBA")});
    mv::db::Transaction t;
    t.setDefaultDatabase(&d);
    mv::db::Statement st(&d, &t);
    // RDB$DATABASE holds exactly one row, so the five subselects arrive as five fields of a single
    // row.
    st.setSql(QStringLiteral("select (select R from V), (select count(*) from T), "
                             "(select max(TAETIGKEITNR) from UPDATEPROTOKOLL), "
                             "(select MON$FORCED_WRITES from MON$DATABASE), "
                             "(select MON$PAGE_SIZE from MON$DATABASE) from RDB$DATABASE"));
    st.execQuery();
    // The 42 comes from P3 through P2 and V, which proves that the real bodies replaced the stubs:
    // a stub assigns nothing to its result.
    EXPECT_EQ(st.field(0).asInteger(), 42);
    // One row from data.sql and one from demo.sql; a third would mean that the second addDemoData
    // call had written again.
    EXPECT_EQ(st.field(1).asInteger(), 2);
    // The number in LEVEL is logged in UPDATEPROTOKOLL, which is why even this small schema has to
    // create that table.
    EXPECT_EQ(st.field(2).asInteger(), 7);
    // built without synchronous writes, handed over with them
    EXPECT_EQ(st.field(3).asInteger(), 1);
    // the firm's page size
    EXPECT_EQ(st.field(4).asInteger(), 16384);
    st.close();
    t.commit();
    EXPECT_THROW(createDatabase(db, s), SchemaError);  // never over an existing file
}

TEST(SchemaBuild, AFailingStatementIsNamedAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString s = dir.path();
    write(s + QStringLiteral("/LEVEL"), QStringLiteral("1\n"));
    write(s + QStringLiteral("/05_x/tables.sql"), QStringLiteral("CREATE TABLE A (N INTEGER);\n\nCREATE TABLE B (N INTEGR);\n"));
    const QString db = dir.path() + QStringLiteral("/bad.fdb");
    try {
        createDatabase(db, s);
        // FAIL returns from the test at once, so the file checks after the catch run just when the
        // expected error came.
        FAIL() << "no error";
    } catch (const SchemaError& e) {
        EXPECT_EQ(e.where(), QStringLiteral("schema/05_x/tables.sql:3"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("INTEGR"))) << qPrintable(e.message());
    }
    // Table A was created without error before B failed, yet neither the database nor its .part
    // file may remain.
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral(".part")));
}

// googletest does not allow TEST and TEST_F in one suite, so the tests that need a ready database
// get a fixture name of their own.
class SchemaTest : public mv::testing::DatabaseTest {};

TEST_F(SchemaTest, TheProjectSchemaHasItsBaseRows)
{
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SYSTEM")).toInt(), 1);
    // The server pads this system column with blanks, hence the trimming.
    EXPECT_EQ(scalar(QStringLiteral("select rdb$character_set_name from rdb$database")).toString().trimmed(),
              QStringLiteral("WIN1252"));
    // the test databases are copies of a template with small pages and a
    // small page cache, written without synchronous writes (a database the
    // tool hands over has the firm's pages and synchronous writes: see
    // SchemaBuild.ViewsMayUseProceduresDefinedInAnyOrder)
    EXPECT_EQ(scalar(QStringLiteral("select mon$page_size from mon$database")).toInt(), 4096);
    EXPECT_EQ(scalar(QStringLiteral("select mon$forced_writes from mon$database")).toInt(), 0);
    // 256 pages of 4096 bytes make a cache of 1 MiB.
    EXPECT_EQ(scalar(QStringLiteral("select mon$page_buffers from mon$database")).toInt(), 256);
    EXPECT_EQ(scalar(QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL")).toInt(), schemaLevel(schemaDir()));
}

TEST(SchemaDemo, AnInterruptedRunLeavesNothingAndCanBeRepeated)
{
    mv::schema::testing::FixtureSchema s;
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLog)
                                                  + QStringLiteral("CREATE TABLE K (N INTEGER NOT NULL PRIMARY KEY);"));
    // The trigger numbers log rows from a generator, so ordering by NUMMER at the end gives the
    // order in which they were written.
    s.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    const QString db = s.database(QStringLiteral("demo.fdb"));
    createDatabase(db, s.dir());
    // a newer schema's level is not the database's: the demo must not claim it
    s.setLevel(2);
    // The third insert fails because there is no table FEHLT, at a point where two rows are
    // already written and have to be undone.
    s.write(QStringLiteral("01_a/demo.sql"),
            QStringLiteral("INSERT INTO K VALUES (1);\nINSERT INTO K VALUES (2);\nINSERT INTO FEHLT VALUES (3);\n"));
    // This connection stays open through the whole test. Each read has its own transaction and so
    // sees what addDemoData has committed by then.
    mv::schema::testing::Connection c(db);
    try {
        addDemoData(db, s.dir());
        FAIL() << "no error";
    } catch (const SchemaError& e) {
        EXPECT_EQ(e.where(), QStringLiteral("schema/01_a/demo.sql:3"));
    }
    EXPECT_EQ(c.value(QStringLiteral("select count(*) from K")), QStringLiteral("0"));
    // The log row must be missing as well, since a rerun after a failed attempt has to be
    // accepted.
    EXPECT_EQ(c.value(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEIT = 'Demodaten'")),
              QStringLiteral("0"));

    // N is the primary key of K, so a row left from the failed run would make this repetition fail
    // as a duplicate.
    s.write(QStringLiteral("01_a/demo.sql"), QStringLiteral("INSERT INTO K VALUES (1);\nINSERT INTO K VALUES (2);\n"));
    EXPECT_TRUE(addDemoData(db, s.dir()));
    EXPECT_FALSE(addDemoData(db, s.dir()));
    EXPECT_EQ(c.value(QStringLiteral("select count(*) from K")), QStringLiteral("2"));
    // Both rows carry level 1, the one the database was built with, although LEVEL has said 2
    // since before the demo data was added.
    EXPECT_EQ(c.rows(QStringLiteral("select TAETIGKEITNR, TAETIGKEIT from UPDATEPROTOKOLL order by NUMMER")),
              (QStringList{"1|Datenbank angelegt", "1|Demodaten"}));
}
