/*
 * Checks that a named mutex has one owner at a time, within a process and between processes, and
 * that the name comes free once its holder releases it, ends or is killed. startHolder runs
 * NamedMutexChild as the second process and passes the name in an environment variable. The child
 * prints one line with its state and then blocks on standard input, so the parent reads that line
 * before it checks the name, and ends the child by closing the channel or killing it.
 */
#include <gtest/gtest.h>

#include "childprocess.h"
#include "platform/win/namedmutex.h"

#include <QUuid>

#include <cstdio>
#include <unistd.h>

using namespace mv::win;
using mv::win::testing::readChildLine;
using mv::win::testing::startChildTest;

namespace {

const char* const kChildVar = "MV_TEST_CHILD_MUTEX";

// A new UUID for each call keeps tests and parallel runs from meeting on one name.
QString uniqueName()
{
    return QStringLiteral("MV-TEST\\") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::unique_ptr<QProcess> startHolder(const QString& name)
{
    return startChildTest(QStringLiteral("NamedMutexChild.HoldsTheNameUntilStdinCloses"),
                          {{QString::fromLatin1(kChildVar), name}});
}

} // namespace

// Child side: takes the name, says whether it got it, and keeps it until its
// standard input is closed (or it is killed).
TEST(NamedMutexChild, HoldsTheNameUntilStdinCloses)
{
    // Without the variable the test would block on standard input in an ordinary run of all tests.
    if (!qEnvironmentVariableIsSet(kChildVar))
        GTEST_SKIP() << "runs only as the second process of the mutex tests";
    NamedMutex mutex(qEnvironmentVariable(kChildVar));
    std::printf("MUTEX:%s\n", mutex.isOwned() ? "HELD" : mutex.alreadyExists() ? "EXISTS" : "FAILED");
    // Standard output is a pipe here and so buffered: unflushed, the line would stay in the child
    // while the parent waits for it.
    std::fflush(stdout);
    char buf[64];
    // Input is thrown away; read() gives 0 once the parent closes the channel, and only then does
    // the mutex go out of scope.
    while (::read(0, buf, sizeof buf) > 0) {
    }
}

TEST(NamedMutex, SecondTakerInTheSameProcessIsRefusedUntilRelease)
{
    const QString name = uniqueName();
    NamedMutex first(name);
    ASSERT_TRUE(first.isOwned()) << first.errorString().toStdString();
    NamedMutex second(name);
    EXPECT_TRUE(second.alreadyExists());
    NamedMutex other(name + QStringLiteral("-2"));
    EXPECT_TRUE(other.isOwned());
    // The prefix MV-TEST is upper case, so toLower() gives a different name.
    NamedMutex lowerCase(name.toLower());  // names compare exactly
    EXPECT_TRUE(lowerCase.isOwned());

    first.release();
    EXPECT_EQ(first.state(), NamedMutex::State::Released);
    // second still exists here: a refused object does not hold the name.
    NamedMutex third(name);
    EXPECT_TRUE(third.isOwned());
}

TEST(NamedMutex, RefusedWhileAnotherProcessHoldsItAndFreeAfterItEnds)
{
    const QString name = uniqueName();
    auto child = startHolder(name);
    ASSERT_EQ(readChildLine(*child, QStringLiteral("MUTEX")), QStringLiteral("HELD"));

    // The temporary is gone at the end of the statement, so the probe itself never keeps the name.
    EXPECT_TRUE(NamedMutex(name).alreadyExists());

    child->closeWriteChannel();  // the child ends normally
    ASSERT_TRUE(child->waitForFinished(20000));
    EXPECT_TRUE(NamedMutex(name).isOwned());
}

TEST(NamedMutex, FreeAfterTheHolderCrashes)
{
    const QString name = uniqueName();
    auto child = startHolder(name);
    ASSERT_EQ(readChildLine(*child, QStringLiteral("MUTEX")), QStringLiteral("HELD"));
    EXPECT_TRUE(NamedMutex(name).alreadyExists());

    child->kill();  // SIGKILL: no clean-up code runs
    ASSERT_TRUE(child->waitForFinished(20000));
    EXPECT_TRUE(NamedMutex(name).isOwned());
}

TEST(NamedMutex, OtherProcessIsRefusedWhileThisOneHoldsIt)
{
    const QString name = uniqueName();
    NamedMutex mine(name);
    ASSERT_TRUE(mine.isOwned());
    auto child = startHolder(name);
    EXPECT_EQ(readChildLine(*child, QStringLiteral("MUTEX")), QStringLiteral("EXISTS"));
    child->closeWriteChannel();
    child->waitForFinished(20000);
}

TEST(NamedMutex, ProgramsStartedMeanwhileDoNotKeepItAlive)
{
    const QString name = uniqueName();
    auto mine = std::make_unique<NamedMutex>(name);
    ASSERT_TRUE(mine->isOwned());
    QProcess sleeper;  // inherits the open files unless they are closed on exec
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(sleeper.waitForStarted());
    // The sleeper is still running now; a lock handle it had inherited would keep the name taken
    // in the next check.
    mine.reset();
    EXPECT_TRUE(NamedMutex(name).isOwned());
    sleeper.kill();
    sleeper.waitForFinished();
}
