// Database logins on a Firebird server (MV_TEST_SERVER, set by the test
// script that starts the server): a copy of the test database is opened
// through the server as the database administrator; a user's login is
// created, checked and refused a second time; after the grants the new
// login works with the tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include "admin/userdata/datauser.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

class DataUserServerTest : public mv::testing::ServerDataGlobalFixture {
protected:
    DataUserServerTest() : ServerDataGlobalFixture(QStringLiteral("rechte"), EineVerbindung) {}
    void SetUp() override
    {
        ServerDataGlobalFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = QStringLiteral("MVTEST%1").arg(getpid());
    }
    void TearDown() override
    {
        if (!m_server.configured())
            return;
        try {
            mv::db::Transaction t;
            t.setDefaultDatabase(m_db.get());
            mv::db::Statement s(m_db.get(), &t);
            t.start();
            s.setSql(QStringLiteral("drop user ") + m_user);
            s.execQuery();
            t.commit();
        } catch (const std::exception&) {
        }
        ServerDataGlobalFixture::TearDown();
    }

    const QString& m_host = m_server.host();
    const QString& m_name = m_server.name();
    QString m_user;
};

} // namespace

TEST_F(DataUserServerTest, LoginsAreCreatedCheckedAndUsable)
{
    mv::vcl::ScriptedMessages boxen;
    T_dataUser user;
    // no login yet: checking without the automatic creation answers it
    const TErgebnis<> ohne = user._IBLogin_Pruefen(m_user, QStringLiteral("gulb"));
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(ohne.Meldung().startsWith(QStringLiteral("Der Interbase-Login für ") + m_user
                                          + QStringLiteral(" ist fehlgeschlagen.")));
    // with it, the login is created and then works
    user.IBUser_Automatic = true;
    EXPECT_TRUE(user._IBLogin_Pruefen(m_user, QStringLiteral("gulb")).ok());
    // a second creation is refused with the message and its code
    const TErgebnis<> zweite = user._IBUser_Anlegen(m_host, m_user, QStringLiteral("gulb"));
    EXPECT_EQ(zweite.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(boxen.count(), 0);
    EXPECT_EQ(zweite.Meldung(), QStringLiteral("Fehler beim Anlegen des Interbase-Benutzers ") + m_user
                                     + QStringLiteral("\r\nGrund: [335544754] Benutzer schon angelegt oder unzulässige "
                                                      "Zeichen in Benutzername/Passwort!"));

    // after the grants the user's own login reads and writes the tables
    ASSERT_TRUE(user._Rechte_Gewaehren(QStringLiteral("Public")));
    mv::db::Database eigene;
    eigene.setDatabaseName(m_name);
    eigene.setParams({QStringLiteral("user_name=") + m_user.toLower(), QStringLiteral("password=gulb"),
                      QStringLiteral("lc_ctype=WIN1252")});
    ASSERT_NO_THROW(eigene.open());
    mv::db::Transaction t;
    t.setDefaultDatabase(&eigene);
    mv::db::Statement s(&eigene, &t);
    t.start();
    s.setSql(QStringLiteral("insert into anmeldeprotokoll (username, art) values ('X', 'Anmeldung')"));
    EXPECT_NO_THROW(s.execQuery());
    t.commit();
    // a wrong password is refused by the server
    mv::db::Database falsch;
    falsch.setDatabaseName(m_name);
    falsch.setParams({QStringLiteral("user_name=") + m_user, QStringLiteral("password=falsch")});
    EXPECT_THROW(falsch.open(), mv::db::Error);
}
