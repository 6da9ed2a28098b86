// The keychain module: loaded on the first password read, and a module that
// is missing or not ours is reported with an empty password.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "platform/testing/geladen.h"
#include "platform/win/keychain/keychain.h"

namespace {

QStringList& warnungen()
{
    static QStringList w;
    return w;
}

void warnungMerken(QtMsgType, const QMessageLogContext&, const QString& text)
{
    warnungen() << text;
}

// A process of its own (the death test runs this test anew in a fresh
// process): linking the platform does not load the keychain library; the
// first read does and comes back, with nothing stored for an unknown key.
TEST(KeychainDeathTest, TheKeychainLibraryIsLoadedOnTheFirstRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (mv::testing::bibliothekGeladen("libqt6keychain")) {
                std::fputs("the keychain library was loaded before the first read\n", stderr);
                std::_Exit(1);
            }
            const QString passwort = mv::win::readStoredPassword(QStringLiteral("Moltrevo Test"),
                                                                 QStringLiteral("kein-solcher-Schluessel@nirgends"));
            if (!passwort.isEmpty()) {
                std::fputs("a password for a key nobody stored\n", stderr);
                std::_Exit(2);
            }
            if (!mv::testing::bibliothekGeladen("libqt6keychain")) {
                std::fputs("the first read did not load the keychain library\n", stderr);
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// a file that does not exist, and a library without the module's entry
// point (the C library's maths): an empty password, and the reason logged
// naming the module; storing one fails
TEST(Keychain, WithoutTheModuleThePasswordIsEmptyAndTheReasonIsLogged)
{
    QTemporaryDir ordner;
    const struct {
        QString modul;
        QString grund;
    } faelle[] = {
        {QDir(ordner.path()).filePath(QStringLiteral("fehlt/libmv_keychain.so")), QStringLiteral("No such file")},
        {QStringLiteral("libm.so.6"), QStringLiteral("das Modul passt nicht zu diesem Programm")},
    };
    const QtMessageHandler vorher = qInstallMessageHandler(warnungMerken);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modul.toStdString());
        warnungen().clear();
        mv::win::setKeychainLibrary(f.modul);
        EXPECT_EQ(mv::win::readStoredPassword(QStringLiteral("Moltrevo Test"), QStringLiteral("k")), QString());
        ASSERT_EQ(warnungen().size(), 1);
        EXPECT_TRUE(warnungen().front().contains(f.modul)) << warnungen().front().toStdString();
        EXPECT_TRUE(warnungen().front().contains(f.grund)) << warnungen().front().toStdString();
        // nor can a password be stored: refused with a reason, not taken as done
        QString grund;
        EXPECT_FALSE(mv::win::writeStoredPassword(QStringLiteral("Moltrevo Test"), QStringLiteral("k"),
                                                  QStringLiteral("geheim"), &grund));
        EXPECT_FALSE(grund.isEmpty());
    }
    qInstallMessageHandler(vorher);
    mv::win::setKeychainLibrary(QString());
}

} // namespace
