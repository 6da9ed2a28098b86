#pragma once
// A fresh test database per test with the program-wide data module wired to
// it (main connection and main transaction of the fixture), a recording
// problem report window, scripted message boxes and a logged-in user.
#include <QList>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

class OutputTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // the problem reports shown since SetUp
    const QList<FehlerBericht>& berichte() const { return FehlerFensterAufzeichnung::berichte(); }
    // a folder of its own for the test's files (emptied first)
    QString arbeitsordner(const QString& name) const;

    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
};
