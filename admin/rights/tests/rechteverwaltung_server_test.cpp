// On a Firebird server (MV_TEST_SERVER) a deleted user's database login goes
// with it: the user is created through the rights administration (its login
// on the server too) and deleted again.
#include <gtest/gtest.h>

#include <unistd.h>

#include "admin/rights/rechteverwaltung.h"
#include "admin/userdata/datauser.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

class RechteServerTest : public mv::testing::ServerDataGlobalFixture {
protected:
    RechteServerTest() : ServerDataGlobalFixture(QStringLiteral("rechteloesch"), EineVerbindung) {}
    void SetUp() override
    {
        ServerDataGlobalFixture::SetUp();
        // A skip or failure in the base only leaves the base's SetUp, so it must be asked for here
        // before anything uses the server.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = std::make_unique<T_dataUser>();
        _dataUser = m_user.get();
        // The process number keeps test runs on the same server apart, because a login belongs to
        // the server and not to one test database.
        m_login = QStringLiteral("MVLOESCH%1").arg(getpid());
    }
    void TearDown() override
    {
        if (!m_server.configured())
            return;
        // The pointer is cleared before the module it points to is destroyed.
        _dataUser = nullptr;
        m_user.reset();
        ServerDataGlobalFixture::TearDown();
    }
    bool loginDa()
    {
        // A transaction of its own for each call, so the second call sees the logins as they are
        // after the delete and not an earlier state.
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        mv::db::Statement s(m_db.get(), &t);
        t.start();
        s.setSql(QStringLiteral("select count(*) from SEC$USERS where SEC$USER_NAME = :N"));
        s.paramByName(QStringLiteral("N")).setAsString(m_login);
        s.execQuery();
        const bool da = s.field(0).asInteger() > 0;
        t.commit();
        return da;
    }

    std::unique_ptr<T_dataUser> m_user;
    mv::vcl::ScriptedMessages m_boxen;
    QString m_login;
};

} // namespace

TEST_F(RechteServerTest, ADeletedUsersLoginGoesWithIt)
{
    TAppGuardVerwaltung v;
    ASSERT_GT(v._Gruppe_Speichern(-1, QStringLiteral("Lager")).wertOder(0), 0);
    TAppGuardAnwenderDaten d;
    d.NAME_ANREDE = QStringLiteral("Zum Löschen");
    d.NAME_ANMELDUNG = m_login;
    d.KENNWORT = QStringLiteral("weg");
    d.GRUPPEN_NR = 1;
    const int nr = v._Anwender_Speichern(d).wertOder(0);
    // Zero stands for a save that was refused or failed; the steps below need a real number.
    ASSERT_GT(nr, 0);
    ASSERT_TRUE(mv::testing::erledigt(v._Anwender_Neu_Nacharbeiten(nr)));
    // Without this check a login that was not created at all would let the test pass at the end.
    ASSERT_TRUE(loginDa());
    const TErgebnis<QString> r = v._Anwender_Loeschen(nr);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, QString());
    EXPECT_FALSE(loginDa());
    EXPECT_EQ(m_boxen.count(), 0);
}
