// Entry point of every test program: a Qt application (offscreen in the
// test environment) around GoogleTest.
#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/localzone.h"

int main(int argc, char** argv)
{
    // before anything converts a local time or starts a thread
    mv::text::pinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // user folders (registry store, settings) point to test locations
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    const int ergebnis = RUN_ALL_TESTS();
    // a run whose tests were all skipped (e.g. a suite that needs the
    // database server when none is set up) says so to CTest (SKIP_RETURN_CODE)
    const ::testing::UnitTest& lauf = *::testing::UnitTest::GetInstance();
    if (ergebnis == 0 && lauf.test_to_run_count() > 0 && lauf.skipped_test_count() == lauf.test_to_run_count())
        return 77;
    return ergebnis;
}
