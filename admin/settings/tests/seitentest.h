#pragma once
// Fixture of the settings windows: a test database with the program-wide
// data module, the parameter store (its rows created and read as at the
// program's start), the administrator mode and the settings' windows in the
// form register.
#include <QPointer>
#include <memory>

#include "admin/login/dataadmin.h"
#include "admin/system/datasystem.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/data/testing/werterledigt.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"

void Formulare_Einstellungen_Registrieren(TFormularRegister& r);
void Formulare_Texte_Registrieren(TFormularRegister& r);

class SeitenTest : public mv::testing::DataGlobalFixture {
protected:
    SeitenTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        m_ds = std::make_unique<T_dataSystem>();
        _dataSystem = m_ds.get();
        m_dg->setSystemParameterQuelle(m_ds.get());
        ASSERT_TRUE(mv::testing::erledigt(m_dg->_Systemeinstellungen_Laden(QString())));
        // the test database has no internal customer number: its notice is not the tests'
        m_boxen->clear();
        m_admin = std::make_unique<T_dataAdmin>();
        _dataAdmin = m_admin.get();
        Formularregister().leeren();
        Formulare_Einstellungen_Registrieren(Formularregister());
        Formulare_Texte_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().leeren();
        _dataAdmin = nullptr;
        m_admin.reset();
        _dataSystem = nullptr;
        m_ds.reset();
        DataGlobalFixture::TearDown();
    }
    // the page form, created as the dialog creates it
    template <class T>
    T* seite()
    {
        return mv::vcl::createForm<T>(nullptr);
    }
    QString wert(const QString& sql) { return scalar(sql).toString(); }
    QString parameter(const QString& name)
    {
        return wert(QStringLiteral("select WERT from SYSTEMPARAMETER where PARAM_NAME = '%1'").arg(name));
    }
    void adminModus(bool an) { m_admin->Admin_Modus = an; }

    std::unique_ptr<T_dataSystem> m_ds;
    std::unique_ptr<T_dataAdmin> m_admin;
};
