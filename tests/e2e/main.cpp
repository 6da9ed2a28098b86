// Entry point of the end-to-end tests: the program's own application object
// (its message loop reports errors of event handlers and goes on) on an
// offscreen screen of 1600×1000 pixels, or of the size a test program names
// (MV_E2E_BREITE × MV_E2E_HOEHE).
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/localzone.h"
#include "platform/vcl/application.h"
#include "schema/testing/testdatabase.h"

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
#ifndef MV_E2E_BREITE
#define MV_E2E_BREITE 1600
#define MV_E2E_HOEHE 1000
#endif
    // the screen of a small office monitor
    const QString konfiguration = mv::testing::testWorkDir() + QStringLiteral("/e2e-bildschirm-%1.json").arg(QCoreApplication::applicationPid());
    QFile f(konfiguration);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral(R"({"screens": [{"name": "E2E", "x": 0, "y": 0, "width": %1, "height": %2,)"
                               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(MV_E2E_BREITE)
                    .arg(MV_E2E_HOEHE)
                    .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + konfiguration.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    mv::vcl::Application app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
