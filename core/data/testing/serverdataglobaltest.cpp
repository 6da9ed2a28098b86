/*
 * Runs data module tests on a server copy of the template and skips them when no server is
 * configured.
 */
#include "core/data/testing/serverdataglobaltest.h"

#include "core/data/fehlerfenster.h"

namespace mv::testing {

void ServerDataGlobalFixture::SetUp()
{
    if (!m_server.configured())
        GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
    ASSERT_TRUE(m_server.copyTemplate());
    m_db = m_server.connect();
    if (m_verbindungen == ZweiVerbindungen)
        m_db2 = m_server.connect();
    m_tr = std::make_unique<mv::db::Transaction>();
    m_tr->setDefaultDatabase(m_db.get());
    m_dg = std::make_unique<T_dataGlobal>();
    _dataGlobal = m_dg.get();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
}

void ServerDataGlobalFixture::TearDown()
{
    // GoogleTest calls TearDown after a skipped SetUp too.
    if (!m_server.configured())
        return;
    m_dg.reset();
    _dataGlobal = nullptr;
    m_tr.reset();
    // Firebird refuses to drop a database while another connection uses it.
    m_db2.reset();
    // Null when SetUp stopped before connecting.
    if (m_db)
        m_db->dropDatabase();
    m_db.reset();
}

} // namespace mv::testing
