/*
 * Sets up the base fixture first, then creates the cache and points _dataLookUp at it; teardown
 * goes in reverse, so the cache ends before the base fixture.
 */
#include "fixture.h"

#include "core/globals.h"
#include "platform/db/transaction.h"

void LookupTest::SetUp()
{
    DataGlobalFixture::SetUp();
    m_lu = std::make_unique<T_dataLookUp>();
    _dataLookUp = m_lu.get();
}

void LookupTest::TearDown()
{
    m_lu.reset();
    _dataLookUp = nullptr;
    DataGlobalFixture::TearDown();
}

int LookupTest::zaehler(const QString& objekt)
{
    const QVariant v = scalar(QStringLiteral("select WERT from UPDATE_STATUS where OBJEKT = '%1'").arg(objekt));
    return v.isValid() ? v.toInt() : -1;
}
