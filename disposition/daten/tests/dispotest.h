#pragma once
// Fixture of the disposition tests: the parts-tree fixture of the stock
// tests with the disposition engine.
#include <memory>

#include "disposition/daten/datadisposition.h"
#include "stock/daten/tests/auftragsteiletest.h"

namespace mv::testing {

class DispoTest : public AuftragsteileTest {
protected:
    void SetUp() override
    {
        AuftragsteileTest::SetUp();
        m_dispo = std::make_unique<T_dataDisposition>();
    }
    void TearDown() override
    {
        m_dispo.reset();
        AuftragsteileTest::TearDown();
    }

    std::unique_ptr<T_dataDisposition> m_dispo;
};

} // namespace mv::testing
