#pragma once
// Fixture of the administration tools' tests: a fresh database with the
// program-wide data module wired to it, the administrator mode on (the
// windows check it) and a logged-in user.
#include <memory>

#include "admin/login/dataadmin.h"
#include "core/data/testing/dataglobaltest.h"

class WerkzeugTest : public mv::testing::DataGlobalFixture {
protected:
    WerkzeugTest() : DataGlobalFixture(QStringLiteral("ADMIN")) {}
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        m_admin = std::make_unique<T_dataAdmin>();
        m_admin->Admin_Modus = true;
        _dataAdmin = m_admin.get();
    }
    void TearDown() override
    {
        _dataAdmin = nullptr;
        m_admin.reset();
        DataGlobalFixture::TearDown();
    }
    int zahl(const QString& sql) { return scalar(sql).toInt(); }

    std::unique_ptr<T_dataAdmin> m_admin;
};
