// Two programs of one machine use one embedded database at the same time
// (the project's Firebird root runs the engine as SuperClassic).
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include "platform/db/client.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

class MultiProcessTest : public mv::testing::DatabaseTest {};

} // namespace

// Runs only as the child started by the test below.
TEST(MultiProcessChild, WritesARowIntoTheSharedDatabase)
{
    const QString path = qEnvironmentVariable("MV_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "started only by MultiProcessTest";
    Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    Transaction t;
    t.setDefaultDatabase(&db);
    Statement s(&db, &t);
    s.setSql(QStringLiteral("insert into GETEILT (WER) values (:W)"));
    s.paramByName("W").setAsString(QStringLiteral("Kindprozess"));
    s.execQuery();
    t.commit();
}

TEST_F(MultiProcessTest, TwoProcessesShareOneEmbeddedDatabase)
{
    exec(QStringLiteral("create table GETEILT (WER varchar(20))"));
    exec(QStringLiteral("insert into GETEILT values ('Elternprozess')"));
    // keep our own connection open (and a transaction running) while the child works
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select count(*) from GETEILT"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MV_CHILD_DB"), m_path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MultiProcessChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().constData()
                                   << child.readAllStandardError().constData();

    q.close();
    q.open();  // read committed: the child's row is there
    EXPECT_EQ(q.field(0).asInteger(), 2);

    // a child given the Firebird root by a path with ".." in it works the same
    const QString root = mv::db::fb::firebirdRoot();
    ASSERT_FALSE(root.isEmpty());
    env.insert(QStringLiteral("FIREBIRD"), root + QStringLiteral("/plugins/.."));
    QProcess umweg;
    umweg.setProcessEnvironment(env);
    umweg.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MultiProcessChild.*")});
    ASSERT_TRUE(umweg.waitForFinished(60000));
    EXPECT_EQ(umweg.exitCode(), 0) << umweg.readAllStandardOutput().constData()
                                   << umweg.readAllStandardError().constData();
    q.close();
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 3);
}
