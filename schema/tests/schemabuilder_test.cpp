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
#include "schema/tool/schemabuilder.h"

using namespace mv::schema;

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
    ASSERT_EQ(st.size(), 4u);
    EXPECT_EQ(st[0].sql, QStringLiteral("CREATE TABLE A (X VARCHAR(10) DEFAULT ';')"));
    EXPECT_EQ(st[0].line, 2);
    EXPECT_TRUE(st[1].sql.endsWith(QStringLiteral("VALUES ('it''s;')")));
    EXPECT_EQ(st[1].line, 4);
    EXPECT_TRUE(st[2].sql.startsWith(QStringLiteral("CREATE PROCEDURE P AS")));
    EXPECT_TRUE(st[2].sql.contains(QStringLiteral("VALUES ('x');")));
    EXPECT_EQ(st[2].line, 6);
    EXPECT_EQ(st[3].sql, QStringLiteral("COMMIT"));
}

TEST(SchemaScript, ProcedureStubsKeepTheHeader)
{
    EXPECT_EQ(stubOf(QStringLiteral("CREATE OR ALTER PROCEDURE X (A INTEGER, B VARCHAR(10) = 'as')\n"
                                    "RETURNS (C NUMERIC(15,2))\nAS\nDECLARE VARIABLE V INTEGER;\nBEGIN END")),
              QStringLiteral("CREATE OR ALTER PROCEDURE X (A INTEGER, B VARCHAR(10) = 'as')\n"
                             "RETURNS (C NUMERIC(15,2))\nAS BEGIN SUSPEND; END"));
    EXPECT_EQ(stubOf(QStringLiteral("create procedure Y as begin end")),
              QStringLiteral("CREATE OR ALTER PROCEDURE Y AS BEGIN END"));
    EXPECT_EQ(stubOf(QStringLiteral("CREATE FUNCTION F (A INTEGER) RETURNS INTEGER AS BEGIN RETURN A; END")),
              QStringLiteral("CREATE OR ALTER FUNCTION F (A INTEGER) RETURNS INTEGER AS BEGIN RETURN NULL; END"));
    EXPECT_EQ(stubOf(QStringLiteral("CREATE TABLE CAST_AS (X INTEGER)")), QString());
}

namespace {

void write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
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
    write(s + QStringLiteral("/01_a/views.sql"), QStringLiteral("CREATE VIEW V AS SELECT R FROM P2;"));
    write(s + QStringLiteral("/01_a/procedures.sql"), QStringLiteral(
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P2 RETURNS (R INTEGER) AS BEGIN FOR SELECT X FROM P3 INTO :R DO SUSPEND; END^\n"
        "CREATE PROCEDURE P3 RETURNS (X INTEGER) AS BEGIN X = 42; SUSPEND; END^\n"
        "SET TERM ; ^\n"));
    write(s + QStringLiteral("/02_b/data.sql"), QStringLiteral("INSERT INTO T VALUES (1);"));
    write(s + QStringLiteral("/02_b/demo.sql"), QStringLiteral("INSERT INTO T VALUES (2);"));
    const QString db = dir.path() + QStringLiteral("/x.fdb");
    createDatabase(db, s);
    EXPECT_TRUE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral(".part")));
    EXPECT_TRUE(addDemoData(db, s));
    EXPECT_FALSE(addDemoData(db, s));  // once only

    mv::db::Database d;
    d.setDatabaseName(db);
    d.setParams({QStringLiteral("user_name=SYSDBA")});
    mv::db::Transaction t;
    t.setDefaultDatabase(&d);
    mv::db::Statement st(&d, &t);
    st.setSql(QStringLiteral("select (select R from V), (select count(*) from T), "
                             "(select max(TAETIGKEITNR) from UPDATEPROTOKOLL) from RDB$DATABASE"));
    st.execQuery();
    EXPECT_EQ(st.field(0).asInteger(), 42);
    EXPECT_EQ(st.field(1).asInteger(), 2);
    EXPECT_EQ(st.field(2).asInteger(), 7);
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
        FAIL() << "no error";
    } catch (const SchemaError& e) {
        EXPECT_EQ(e.where(), QStringLiteral("schema/05_x/tables.sql:3"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("INTEGR"))) << qPrintable(e.message());
    }
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral(".part")));
}

class SchemaTest : public mv::testing::DatabaseTest {};

TEST_F(SchemaTest, TheProjectSchemaHasItsBaseRows)
{
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SYSTEM")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select rdb$character_set_name from rdb$database")).toString().trimmed(),
              QStringLiteral("WIN1252"));
    EXPECT_EQ(scalar(QStringLiteral("select mon$page_size from mon$database")).toInt(), 16384);
    EXPECT_EQ(scalar(QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL")).toInt(), schemaLevel(schemaDir()));
}
