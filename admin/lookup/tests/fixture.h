#pragma once
// A test database with the program-wide data module wired to it (recording
// problem reports, scripted message boxes) and a lookup cache.
#include <memory>

#include "admin/lookup/datalookup.h"
#include "core/data/testing/dataglobaltest.h"

class LookupTest : public mv::testing::DataGlobalFixture {
protected:
    LookupTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
    void SetUp() override;
    void TearDown() override;

    // the counter as the database shows it (-1 when the key has no row)
    int zaehler(const QString& objekt);

    std::unique_ptr<T_dataLookUp> m_lu;
};
