#pragma once
// A fresh test database per test with the program-wide data module wired to
// it (main connection and main transaction of the fixture), a recording
// problem report window, scripted message boxes and a logged-in user.
#include "core/data/testing/dataglobaltest.h"

class OutputTest : public mv::testing::DataGlobalFixture {
protected:
    OutputTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
    void SetUp() override;
    void TearDown() override;

    // a folder of its own for the test's files (emptied first)
    QString arbeitsordner(const QString& name) const;
};
