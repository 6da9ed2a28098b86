#include "fixture.h"

#include "core/globals.h"
#include "platform/db/transaction.h"

void LookupTest::SetUp()
{
    DatabaseTest::SetUp();
    m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    FehlerFensterAufzeichnung::berichte().clear();
    m_dg = std::make_unique<T_dataGlobal>();
    _dataGlobal = m_dg.get();
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    Anmeldename = QStringLiteral("TESTER");
    m_lu = std::make_unique<T_dataLookUp>();
    _dataLookUp = m_lu.get();
}

void LookupTest::TearDown()
{
    m_lu.reset();
    _dataLookUp = nullptr;
    m_dg.reset();
    _dataGlobal = nullptr;
    Anmeldename.clear();
    m_boxen.reset();
    DatabaseTest::TearDown();
}

int LookupTest::zaehler(const QString& objekt)
{
    const QVariant v = scalar(QStringLiteral("select WERT from UPDATE_STATUS where OBJEKT = '%1'").arg(objekt));
    return v.isValid() ? v.toInt() : -1;
}
