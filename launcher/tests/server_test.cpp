// The launcher of a workstation as scripts/server.sh leaves it: Haupt.ini
// names the firm's database on the Firebird server (MV_TEST_SERVER; without
// it the test is skipped) and holds no password of the database
// administrator. The user types his name and password; the launcher
// attaches with his own database login, reads the rights text and starts
// the program, or refuses the attempt.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <unistd.h>

#include "admin/rights/kennwort.h"
#include "admin/rights/rechtetext.h"
#include "admin/rights/sicherheit.h"
#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "launchertest.h"
#include "platform/db/transaction.h"
#include "schema/testing/serverdatabase.h"

using mv::launcher::TFHaupt;

namespace {

class LauncherServerTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        launchertest::LauncherTest::SetUp();
        if (!m_server.configured())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        ASSERT_TRUE(m_server.copyTemplate());
        m_login = QStringLiteral("MVL%1").arg(getpid());
        m_admin = m_server.connect();
        // the user's database login as the server script makes it: the
        // users' password, the right to read the rights text
        als_verwalter(QStringLiteral("create or alter user %1 password '%2' using plugin Srp")
                          .arg(m_login, TAppGuardSicherheit::Standard().DB_Benutzer_Passwort));
        als_verwalter(QStringLiteral("grant select on APPLICATIONGUARD to user %1").arg(m_login));
        {
            mv::db::Transaction t;
            t.setDefaultDatabase(m_admin.get());
            datenzugriff::festSchreiben(
                &t, QStringLiteral("update APPLICATIONGUARD set APPGUARDDATA = :T where NUMMER = 1"),
                {{QStringLiteral("T"),
                  _AppGuard_Text({_AppGuard_Zeile(QStringLiteral("G"), {"1", "Verwaltung", "1"}),
                                  _AppGuard_Zeile(QStringLiteral("U"), {"1", "Server Anwender", _Kennwort_Hash("geheim"),
                                                                        "1", "0", "0", m_ordner + "/Meier", m_login})})}});
        }
        iniSchreiben(QString(), QStringLiteral("Database=") + m_server.name() + QStringLiteral("\r\nKdNr=10001"));
    }

    void TearDown() override
    {
        m_fenster.reset();
        if (m_admin) {
            try {
                als_verwalter(QStringLiteral("drop user %1 using plugin Srp").arg(m_login));
            } catch (const std::exception&) {
            }
            m_admin->close();
        }
        launchertest::LauncherTest::TearDown();
    }

    void als_verwalter(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_admin.get());
        datenzugriff::festSchreiben(&t, sql);
    }

    // what the user's hands do: the text into the field after clearing it
    static void eintippen(QWidget* feld, const QString& text)
    {
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Delete);
        QTest::keyClicks(feld, text);
    }

    mv::testing::ServerDatabase m_server{QStringLiteral("launcher")};
    std::unique_ptr<mv::db::Database> m_admin;
    QString m_login;
};

TEST_F(LauncherServerTest, DerAnwenderTipptNamenUndKennwortUndDerLauncherVerbindetSichAlsEr)
{
    TFHaupt& f = fenster();
    f.show();
    QElapsedTimer uhr;
    uhr.start();
    while (f.IP_Anmeldung->isHidden() && f.IP_Info->isHidden() && uhr.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_TRUE(f.IP_Info->isHidden()) << qPrintable(f.Memo_Info->toPlainText());
    ASSERT_FALSE(f.IP_Anmeldung->isHidden());
    // no list of users before one is known: the name is typed
    EXPECT_EQ(f.wwDBCBox_User->count(), 0);
    ASSERT_TRUE(f.wwDBCBox_User->isEditable());
    EXPECT_FALSE(f.IBDatabase->connected());

    const QString falsch = QStringLiteral("Benutzername oder Kennwort falsch.");
    struct Fall {
        QString name, kennwort;
        bool startet;
    };
    const QList<Fall> faelle = {
        {QStringLiteral("NIEMAND"), QStringLiteral("geheim"), false},  // no such login
        {m_login, QStringLiteral("falsch"), false},                     // his login, a wrong password
        {QStringLiteral("xxOwner"), QStringLiteral("quibez"), false},   // the built-in administrator has no login
        {m_login.toLower(), QStringLiteral("geheim"), true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(qPrintable(fall.name + QLatin1Char('/') + fall.kennwort));
        eintippen(f.wwDBCBox_User->lineEdit(), fall.name);
        eintippen(f.AdvEdit_Kennwort, fall.kennwort);
        QTest::mouseClick(f.AdvGlowBtn_Anmelden_MV, Qt::LeftButton);
        EXPECT_EQ(m_meldungen.count(), 0) << qPrintable(m_meldungen.texts().join('|'));
        EXPECT_FALSE(f.IBDatabase->connected());
        if (!fall.startet) {
            EXPECT_EQ(f.Lbl_Info_Text->text(), falsch);
            EXPECT_FALSE(f.Lbl_Info_Text->isHidden());
            EXPECT_EQ(f.AdvEdit_Kennwort->text(), QString());
            EXPECT_FALSE(gestartet(QStringLiteral("moltrevo")));
            continue;
        }
        // the program gets the user of the rights text and his password
        const QStringList zeilen = aufruf(QStringLiteral("moltrevo"));
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_EQ(zeilen.first(), QStringLiteral("/U") + m_login);
        EXPECT_TRUE(zeilen.contains(QStringLiteral("KENNWORT=geheim"))) << qPrintable(zeilen.join('|'));
    }
}

} // namespace
