// Switching a connection to another login: the new attachment exists before
// the old one ends, and the old one ends as a close ends it.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

class ReconnectTest : public mv::testing::DatabaseTest {
protected:
    static QString einzelwert(Database* db, const QString& sql)
    {
        Transaction t;
        t.setDefaultDatabase(db);
        Statement s(db, &t);
        s.setSql(sql);
        s.execQuery();
        const QString v = s.field(0).asString().trimmed();
        s.close();
        t.commit();
        return v;
    }
};

} // namespace

TEST_F(ReconnectTest, TheNewLoginIsAttachedBeforeTheOldConnectionEnds)
{
    exec(QStringLiteral("create table R (ID integer)"));
    QStringList ablauf;
    QString andereAnmeldungen;
    m_db->beforeDisconnect = [&](Database&) {
        ablauf << QStringLiteral("before");
        // another connection sees the new login already attached
        auto zweite = openSecondConnection();
        andereAnmeldungen = einzelwert(zweite.get(), QStringLiteral(
            "select list(trim(MON$USER)) from MON$ATTACHMENTS where MON$USER = 'NEUER_NUTZER'"));
    };
    m_db->afterDisconnect = [&](Database&) { ablauf << QStringLiteral("after"); };
    m_db->afterConnect = [&](Database&) { ablauf << QStringLiteral("connect"); };

    // a transaction committing by default keeps its work, a dataset closes
    Transaction t;
    t.setDefaultDatabase(m_db.get());
    Statement s(m_db.get(), &t);
    s.setSql(QStringLiteral("insert into R values (1)"));
    s.execQuery();
    s.close();
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from RDB$DATABASE"));
    q.open();
    const quint64 vorher = m_db->connectionId();

    m_db->reconnect({QStringLiteral("user_name=NEUER_NUTZER"), QStringLiteral("lc_ctype=WIN1252")});

    EXPECT_EQ(ablauf, (QStringList{QStringLiteral("before"), QStringLiteral("after"), QStringLiteral("connect")}));
    EXPECT_EQ(andereAnmeldungen, QStringLiteral("NEUER_NUTZER"));
    EXPECT_TRUE(m_db->connected());
    EXPECT_GT(m_db->connectionId(), vorher);
    EXPECT_EQ(m_db->param(QStringLiteral("user_name")), QStringLiteral("NEUER_NUTZER"));
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(q.active());
    EXPECT_EQ(einzelwert(m_db.get(), QStringLiteral("select CURRENT_USER from RDB$DATABASE")),
              QStringLiteral("NEUER_NUTZER"));
    // the handlers capture this test's locals: the fixture's close must not call them
    m_db->beforeDisconnect = nullptr;
    m_db->afterDisconnect = nullptr;
    m_db->afterConnect = nullptr;
    m_db->reconnect({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
    EXPECT_EQ(einzelwert(m_db.get(), QStringLiteral("select count(*) from R")), QStringLiteral("1"));
}

TEST_F(ReconnectTest, AFailingAttachClosesTheOldConnectionToo)
{
    const QString fehlt = mv::testing::ownTestDir() + QStringLiteral("/fehlt.fdb");
    EXPECT_THROW(m_db->reconnect(m_db->params(), fehlt), Error);
    EXPECT_FALSE(m_db->connected());
    EXPECT_EQ(m_db->databaseName(), fehlt);
}

// A kept old attachment: nothing of the connection runs on it any more, it
// stays attached until detachReplaced() (or close()) ends it.
TEST_F(ReconnectTest, AKeptOldAttachmentEndsOnlyWhenDetached)
{
    auto zweite = openSecondConnection();
    const QString altesId = einzelwert(m_db.get(), QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
    const auto nochDa = [&](const QString& id) {
        return einzelwert(zweite.get(),
                          QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ") + id)
               == QStringLiteral("1");
    };
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from RDB$DATABASE"));
    q.open();

    m_db->reconnect({QStringLiteral("user_name=NEUER_NUTZER"), QStringLiteral("lc_ctype=WIN1252")}, QString(),
                    Database::OldAttachment::Keep);

    EXPECT_TRUE(m_db->hasReplaced());
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(m_tr->active());
    EXPECT_TRUE(nochDa(altesId));
    EXPECT_EQ(einzelwert(m_db.get(), QStringLiteral("select CURRENT_USER from RDB$DATABASE")),
              QStringLiteral("NEUER_NUTZER"));
    const QString neuesId = einzelwert(m_db.get(), QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
    EXPECT_NE(neuesId, altesId);

    m_db->detachReplaced();
    EXPECT_FALSE(m_db->hasReplaced());
    EXPECT_FALSE(nochDa(altesId));
    EXPECT_TRUE(nochDa(neuesId));
    m_db->detachReplaced();  // nothing left: no harm

    // a second switch that keeps the old one, then the close ends both
    m_db->reconnect({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")}, QString(),
                    Database::OldAttachment::Keep);
    EXPECT_TRUE(nochDa(neuesId));
    m_db->close();
    EXPECT_FALSE(m_db->hasReplaced());
    EXPECT_FALSE(nochDa(neuesId));
}
