/*
 * Builds a new data module for each test on the fixture's connection and transaction and publishes
 * it through _dataGlobal. Teardown destroys the module first, while the message boxes and the
 * database it was wired to still exist.
 */
#include "fixture.h"

#include "core/globals.h"
#include "platform/db/transaction.h"

void DataGlobalTest::SetUp()
{
    DatabaseTest::SetUp();
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    FehlerFensterAufzeichnung::berichte().clear();
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_dg = std::make_unique<T_dataGlobal>();
    _dataGlobal = m_dg.get();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    Anmeldename = QStringLiteral("TESTER");
}

void DataGlobalTest::TearDown()
{
    m_dg.reset();
    _dataGlobal = nullptr;
    Anmeldename.clear();
    m_boxen.reset();
    DatabaseTest::TearDown();
}
