#pragma once
// Fixture of the disposition tests: the parts-tree fixture of the stock
// tests with the disposition engine.
#include <QStringList>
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

    // the texts of what the engine kept since the last call (each a failure)
    QStringList mitteilungen()
    {
        QStringList gesagt;
        for (const TErgebnis<>& m : m_dispo->_Meldungen_Abholen()) {
            EXPECT_EQ(m.art(), TErgebnisBasis::Fehler) << m.Meldung().toStdString();
            gesagt << m.Meldung();
        }
        return gesagt;
    }

    std::unique_ptr<T_dataDisposition> m_dispo;
};

} // namespace mv::testing
