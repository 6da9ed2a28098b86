#pragma once
// A fresh test database per test with the program-wide data module wired to
// it as the program does (main connection and main transaction of the
// fixture), a recording problem report window and scripted message boxes.
// Anmeldename holds the given login name while the test runs (default: none)
// and is empty afterwards.
#include <QList>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

namespace mv::testing {

class DataGlobalFixture : public DatabaseTest {
protected:
    explicit DataGlobalFixture(const QString& anmeldename = QString()) : m_anmeldename(anmeldename) {}
    void SetUp() override;
    void TearDown() override;

    // the problem reports shown since SetUp
    const QList<FehlerBericht>& berichte() const { return FehlerFensterAufzeichnung::berichte(); }

    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;

private:
    QString m_anmeldename;
};

} // namespace mv::testing
