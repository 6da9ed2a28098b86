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

    // what the engine tells from now on (each a failure)
    const QStringList& mitteilungen()
    {
        m_dispo->Mitteilung = [this](const TErgebnisBasis& m) {
            EXPECT_EQ(m.art(), TErgebnisBasis::Fehler) << m.Meldung().toStdString();
            m_gesagt << m.Meldung();
        };
        return m_gesagt;
    }

    std::unique_ptr<T_dataDisposition> m_dispo;
    QStringList m_gesagt;
};

} // namespace mv::testing
