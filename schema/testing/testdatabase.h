#pragma once
// Test databases built from schema/: the schema is built once per schema
// state into a template file, and every test gets its own copy of it.
#include <QString>
#include <gtest/gtest.h>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace mv::testing {

// the template database of the current schema (built on first use; safe
// when several test processes ask at once)
QString templateDatabase();
// the same for another schema folder (the document archive's database)
QString templateDatabase(const QString& schema);
// the page size of the templates made from here on: 4096 bytes unless set
// (the benchmarks measure with the firm's 16384, see benchmain.cpp)
void setTemplatePageSize(int bytes);
int templatePageSize();
// gives a database made for tests the test databases' settings, kept in
// its header: no synchronous writes and the small page cache of each
// connection (at the firm's page size the engine's cache)
void useTestDatabaseSettings(const QString& path);
// those settings in a file name ("-c256-async"), so that a template made
// with other settings is never taken for one made with these
QString testDatabaseSettingsMark();
// the template with the demo firm (moltrevo-db demo) added to it: built on
// first use from the template above, one per schema state, page size and
// day (the demo's dates follow the day its rows were written)
QString demoTemplateDatabase();
// a new copy of the template; the caller removes it (removeDatabaseFile)
QString copyOfTemplate();
QString copyOfTemplate(const QString& schema);
// a new copy of the demo template; the caller removes it
QString copyOfDemoTemplate();
void removeDatabaseFile(const QString& path);
// a folder for a test's files, below the build's test folder
QString testWorkDir();
// an empty folder of the running test's own (named after suite and test, so
// tests running side by side never clear each other's files)
QString ownTestDir();

// Fixture: a fresh database per test, opened embedded as SYSDBA, with a
// read-committed "nowait" transaction ready (not started).
class DatabaseTest : public ::testing::Test {
protected:
    // a fixture whose tests start on the demo firm calls this in its
    // constructor: SetUp then copies the demo template instead of the
    // empty schema's (instead of running the demo scripts per test)
    void withDemoData() { m_demo = true; }

    void SetUp() override;
    void TearDown() override;

    // runs one statement in its own transaction and commits
    void exec(const QString& sql);
    // the first column of the first row, as variant (NULL: invalid)
    QVariant scalar(const QString& sql);
    // a second connection to the same database
    std::unique_ptr<mv::db::Database> openSecondConnection() const;
    // drops a table together with the procedures, triggers and views that
    // depend on it (also through one another), so that a test can take a
    // table away that the schema's procedures use
    void dropTableWithDependents(const QString& table);
    // drops the procedures, triggers and views that depend on a table or a
    // procedure (also through one another); the object itself stays
    void dropDependents(const QString& name);

    QString m_path;
    std::unique_ptr<mv::db::Database> m_db;
    std::unique_ptr<mv::db::Transaction> m_tr;

private:
    bool m_demo = false;
};

} // namespace mv::testing
