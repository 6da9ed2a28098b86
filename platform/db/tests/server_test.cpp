// Several connections to one database through a Firebird server on
// loopback (MV_TEST_SERVER, set by the test script which starts the server).
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/statement.h"
#include "schema/testing/serverdatabase.h"

using namespace mv::db;

namespace {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_server.configured())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        Database::createDatabase(m_name, m_server.user(), m_server.password());
        m_a = m_server.connect();
        m_b = m_server.connect();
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
        if (!m_server.configured())
            return;
        m_b.reset();
        if (m_a)
            m_a->dropDatabase();
        m_a.reset();
    }
    static QStringList rc() { return {"read_committed", "rec_version", "nowait"}; }

    mv::testing::ServerDatabase m_server{QStringLiteral("s")};
    const QString& m_name = m_server.name();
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

// A login whose password holds letters beyond ASCII: the server keeps the
// password as the statement that set it spelled it, and the connection sends
// it in the same encoding, so the login works as with isql.
TEST_F(ServerTest, APasswordWithLettersBeyondAsciiLogsIn)
{
    const QStringList kennwoerter = {QStringLiteral("Größe-2026!"), QStringLiteral("€uro Preis  "),
                                     QStringLiteral("plain-ascii-1")};
    Transaction t;
    t.setDefaultDatabase(m_a.get());
    Statement s(m_a.get(), &t);
    QStringList benutzer;
    for (int i = 0; i < kennwoerter.size(); ++i) {
        benutzer << QStringLiteral("MV_KW_%1_%2").arg(getpid()).arg(i);
        s.setSql(QStringLiteral("create user %1 password '%2' using plugin Srp").arg(benutzer[i], kennwoerter[i]));
        s.execQuery();
        t.commit();
    }
    for (int i = 0; i < kennwoerter.size(); ++i) {
        SCOPED_TRACE(kennwoerter[i].toStdString());
        Database db;
        db.setDatabaseName(m_name);
        db.setParams({QStringLiteral("user_name=") + benutzer[i], QStringLiteral("password=") + kennwoerter[i],
                      QStringLiteral("lc_ctype=WIN1252")});
        try {
            db.open();
            EXPECT_TRUE(db.connected());
        } catch (const Error& e) {
            ADD_FAILURE() << qPrintable(e.message());
        }
        // a wrong password stays wrong
        Database falsch;
        falsch.setDatabaseName(m_name);
        falsch.setParams({QStringLiteral("user_name=") + benutzer[i],
                          QStringLiteral("password=") + kennwoerter[i] + QStringLiteral("x"),
                          QStringLiteral("lc_ctype=WIN1252")});
        EXPECT_THROW(falsch.open(), Error);
    }
    for (const QString& b : benutzer) {
        s.setSql(QStringLiteral("drop user %1 using plugin Srp").arg(b));
        s.execQuery();
        t.commit();
    }
}
