#pragma once
// A test database with the program-wide data module and the parameter store
// wired to it as the program block does.
#include "admin/system/datasystem.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "qstring_druck.h"
#include "schema/testing/testdatabase.h"

class SystemTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
        FehlerFensterAufzeichnung::berichte().clear();
        m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        m_dg = std::make_unique<T_dataGlobal>();
        _dataGlobal = m_dg.get();
        m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
        m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
        m_ds = std::make_unique<T_dataSystem>();
        _dataSystem = m_ds.get();
        m_dg->setSystemParameterQuelle(m_ds.get());
    }
    void TearDown() override
    {
        m_ds.reset();
        m_dg.reset();
        Aktueller_Anmeldename.clear();
        m_boxen.reset();
        DatabaseTest::TearDown();
    }
    QString spalte(const QString& name, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from SYSTEMPARAMETER where PARAM_NAME = '%2'")
                          .arg(QLatin1String(spalte), name))
            .toString();
    }
    int zeilen() { return scalar(QStringLiteral("select count(*) from SYSTEMPARAMETER")).toInt(); }

    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<T_dataSystem> m_ds;
};
