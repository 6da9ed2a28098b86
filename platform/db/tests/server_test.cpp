// Several connections to one database through a Firebird server on
// loopback (MV_TEST_SERVER, set by the test script which starts the server).
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/statement.h"

using namespace mv::db;

namespace {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qEnvironmentVariable("MV_TEST_SERVER");
        if (m_host.isEmpty())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        m_user = qEnvironmentVariable("MV_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
        m_password = qEnvironmentVariable("MV_TEST_SERVER_PASSWORD");
        const QString dir = QStringLiteral("/tmp/moltrevo-server-tests");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
        m_file = dir + QStringLiteral("/s-%1.fdb").arg(getpid());
        QFile::remove(m_file);
        m_name = m_host + QLatin1Char(':') + m_file;
        Database::createDatabase(m_name, m_user, m_password);
        m_a = connect();
        m_b = connect();
        Transaction t;
        t.setDefaultDatabase(m_a.get());
        Statement s(m_a.get(), &t);
        s.setSql(QStringLiteral("create table KONTO (NR integer not null primary key, STAND numeric(15,2))"));
        s.execQuery();
        t.commit();
        s.setSql(QStringLiteral("insert into KONTO values (1, 100)"));
        s.execQuery();
        t.commit();
    }
    void TearDown() override
    {
        if (m_host.isEmpty())
            return;
        m_b.reset();
        if (m_a)
            m_a->dropDatabase();
        m_a.reset();
    }
    std::unique_ptr<Database> connect()
    {
        auto db = std::make_unique<Database>();
        db->setDatabaseName(m_name);
        db->setParams({QStringLiteral("user_name=") + m_user, QStringLiteral("password=") + m_password,
                       QStringLiteral("lc_ctype=WIN1252")});
        db->open();
        return db;
    }
    static QStringList rc() { return {"read_committed", "rec_version", "nowait"}; }

    QString m_host, m_user, m_password, m_file, m_name;
    std::unique_ptr<Database> m_a, m_b;
};

} // namespace

TEST_F(ServerTest, ACommitOfOneConnectionIsSeenByTheOther)
{
    EXPECT_TRUE(Database::isRemoteName(m_name));
    Transaction ta, tb;
    ta.setDefaultDatabase(m_a.get());
    tb.setDefaultDatabase(m_b.get());
    ta.setParams(rc());
    tb.setParams(rc());
    Query read(m_b.get(), &tb);
    read.setSql(QStringLiteral("select STAND from KONTO where NR = 1"));
    read.open();
    EXPECT_DOUBLE_EQ(read.field(0).asDouble(), 100);

    Statement w(m_a.get(), &ta);
    w.setSql(QStringLiteral("update KONTO set STAND = :S where NR = 1"));
    w.paramByName("S").setAsDouble(250.5);
    w.execQuery();
    read.close();
    read.open();
    EXPECT_DOUBLE_EQ(read.field(0).asDouble(), 100);  // not committed yet
    ta.commit();
    read.close();
    read.open();
    EXPECT_DOUBLE_EQ(read.field(0).asDouble(), 250.5);
    tb.commit();
}

TEST_F(ServerTest, NowaitConflictBetweenConnectionsRaisesTheLayersError)
{
    Transaction ta, tb;
    ta.setDefaultDatabase(m_a.get());
    tb.setDefaultDatabase(m_b.get());
    ta.setParams(rc());
    tb.setParams(rc());
    Statement a(m_a.get(), &ta);
    a.setSql(QStringLiteral("update KONTO set STAND = 1 where NR = 1"));
    a.execQuery();
    Statement b(m_b.get(), &tb);
    b.setSql(QStringLiteral("update KONTO set STAND = 2 where NR = 1"));
    try {
        b.execQuery();
        FAIL() << "no conflict";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << qPrintable(e.message());
    }
    tb.rollback();
    ta.commit();
}
