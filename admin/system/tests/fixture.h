#pragma once
// A test database with the program-wide data module and the parameter store
// wired to it as the program block does.
#include "admin/system/datasystem.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "qstring_druck.h"

class SystemTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        m_ds = std::make_unique<T_dataSystem>();
        _dataSystem = m_ds.get();
        m_dg->setSystemParameterQuelle(m_ds.get());
    }
    void TearDown() override
    {
        m_ds.reset();
        DataGlobalFixture::TearDown();
    }
    QString spalte(const QString& name, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from SYSTEMPARAMETER where PARAM_NAME = '%2'")
                          .arg(QLatin1String(spalte), name))
            .toString();
    }
    int zeilen() { return scalar(QStringLiteral("select count(*) from SYSTEMPARAMETER")).toInt(); }

    std::unique_ptr<T_dataSystem> m_ds;
};
