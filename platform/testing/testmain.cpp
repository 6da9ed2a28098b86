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
    return RUN_ALL_TESTS();
}
