#pragma once
// A test database with a program-wide data module wired to it: the main
// connection and main transaction of the fixture, a recording problem report
// window, scripted message boxes and the login name TESTER.
#include "core/data/testing/dataglobaltest.h"
#include "qstring_druck.h"

class DataGlobalTest : public mv::testing::DataGlobalFixture {
protected:
    DataGlobalTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
};
