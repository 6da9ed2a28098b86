// The launcher program as a user starts it: with a user and a password on
// its command line it starts the main program at once and ends itself; the
// passwords reach the main program in its environment, not on its command
// line.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "launchertest.h"

using launchertest::LauncherTest;

TEST_F(LauncherTest, ProgrammStartetHauptprogrammUndEndetSich)
{
    QProcess launcher;
    launcher.setProgram(QFileInfo(QStringLiteral(MV_LAUNCHER_PROGRAMM)).absoluteFilePath());
    launcher.setArguments({QStringLiteral("/INI") + m_ini, QStringLiteral("/Umeier"), QStringLiteral("/Pgeheim"),
                           QStringLiteral("/ADMINPchef"), QStringLiteral("/FENze")});
    launcher.start();
    ASSERT_TRUE(launcher.waitForStarted(10000));
    ASSERT_TRUE(launcher.waitForFinished(30000)) << "the launcher did not end itself";
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().constData();
    EXPECT_EQ(aufruf(QStringLiteral("moltrevo")),
              QStringList({"/UMeier", "/INI" + m_ini.toUpper(), "/FENZE", "/START_AUT", "KENNWORT=GEHEIM",
                           "ADMINKENNWORT=CHEF", "PWD=" + QDir(m_ordner).canonicalPath()}));
}
