#pragma once
// A test database with a program-wide data module wired to it: the main
// connection and main transaction of the fixture, a recording problem report
// window and scripted message boxes.
#include "core/data/dataglobal.h"
#include "qstring_druck.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

class DataGlobalTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // the reports shown since SetUp
    const QList<FehlerBericht>& berichte() const { return FehlerFensterAufzeichnung::berichte(); }

    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
};
