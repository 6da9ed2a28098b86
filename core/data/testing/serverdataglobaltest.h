#pragma once
// A copy of the template database on the Firebird server the test script
// starts (MV_TEST_SERVER; unset: the test skips), opened as the
// administrator, with the program-wide data module wired to it as the
// program does (main connection m_db, main transaction m_tr) and a recording
// problem report window. With a second connection, m_db2 is a further
// connection to the same database (a second workstation). TearDown drops the
// database.
//
// A derived fixture that prepares more calls SetUp() first and stops when
// the test was skipped or failed (IsSkipped() || HasFatalFailure()); it
// cleans up its own part before calling TearDown().
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "core/data/dataglobal.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/testing/serverdatabase.h"

namespace mv::testing {

class ServerDataGlobalFixture : public ::testing::Test {
protected:
    enum Verbindungen { EineVerbindung, ZweiVerbindungen };

    // prefix: the name of the database file on the server (see ServerDatabase)
    explicit ServerDataGlobalFixture(const QString& prefix, Verbindungen verbindungen = ZweiVerbindungen)
        : m_server(prefix), m_verbindungen(verbindungen)
    {
    }
    void SetUp() override;
    void TearDown() override;

    ServerDatabase m_server;
    std::unique_ptr<mv::db::Database> m_db, m_db2;
    std::unique_ptr<mv::db::Transaction> m_tr;
    std::unique_ptr<T_dataGlobal> m_dg;

private:
    Verbindungen m_verbindungen;
};

} // namespace mv::testing
