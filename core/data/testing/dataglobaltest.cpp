/*
 * Surrounds each test with a data module on the base fixture's database, which is set up first and
 * taken down last because the module points to it.
 */
#include "core/data/testing/dataglobaltest.h"

#include "core/globals.h"

namespace mv::testing {

void DataGlobalFixture::SetUp()
{
    DatabaseTest::SetUp();
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    // These lists are static, so reports of an earlier test would still be in them.
    FehlerFensterAufzeichnung::berichte().clear();
    FehlerFensterAufzeichnung::konflikte().clear();
    m_dg = std::make_unique<T_dataGlobal>();
    _dataGlobal = m_dg.get();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    Anmeldename = m_anmeldename;
}

void DataGlobalFixture::TearDown()
{
    m_dg.reset();
    _dataGlobal = nullptr;
    Anmeldename.clear();
    m_boxen.reset();
    DatabaseTest::TearDown();
}

} // namespace mv::testing
