#pragma once
// A test database with the program-wide data module wired to it (recording
// problem reports, scripted message boxes) and a lookup cache.
#include <memory>

#include "admin/lookup/datalookup.h"
#include "core/data/dataglobal.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

class LookupTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const QList<FehlerBericht>& berichte() const { return FehlerFensterAufzeichnung::berichte(); }
    // the counter as the database shows it (-1 when the key has no row)
    int zaehler(const QString& objekt);

    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
    std::unique_ptr<T_dataLookUp> m_lu;
};
