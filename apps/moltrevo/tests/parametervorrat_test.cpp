// The settings' parameters read in one go at start: every question gets the
// answer the parameter store would give, and rows the store would create or
// correct still go to it.
#include <gtest/gtest.h>

#include "admin/system/datasystem.h"
#include "apps/moltrevo/parametervorrat.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

class ParameterVorratTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        m_ds = std::make_unique<T_dataSystem>();
        _dataSystem = m_ds.get();
        exec(QStringLiteral(
            "insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT, BENUTZER, QUELLE) values "
            "(1001, 'Gleich', 'd', 'x', 'SYSDBA', 'MV')"));
        exec(QStringLiteral(
            "insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT, BENUTZER, QUELLE) values "
            "(1002, 'AndererStandard', '2', '3', 'SYSDBA', 'MV')"));
        exec(QStringLiteral(
            "insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT, BENUTZER, QUELLE) values "
            "(1003, 'OhneWert', 'v', '_NULL', 'SYSDBA', 'MV')"));
        exec(QStringLiteral(
            "insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT, BENUTZER, QUELLE) values "
            "(1004, 'Leer', 'd', null, 'SYSDBA', 'MV')"));
    }
    void TearDown() override
    {
        _dataSystem = nullptr;
        m_ds.reset();
        DataGlobalFixture::TearDown();
    }
    QString spalte(const QString& name, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from SYSTEMPARAMETER where PARAM_NAME = '%2'")
                          .arg(QLatin1String(spalte), name))
            .toString();
    }

    std::unique_ptr<T_dataSystem> m_ds;
};

TEST_F(ParameterVorratTest, AntwortetWieDerSpeicher)
{
    TParameterVorrat vorrat(*m_ds, [this] { return m_dg->hauptDatenbank(); });
    const struct {
        const char* name;
        const char* standard;
        const char* wert;          // the answer
        const char* gespeichert;   // WERT afterwards
        const char* standardNeu;   // DEFAULT_WERT afterwards
    } faelle[] = {
        // read only: answered from the rows
        {"Gleich", "d", "x", "x", "d"},
        {"Leer", "", "", "", "d"},
        // the store corrects the default and keeps the value
        {"AndererStandard", "1", "3", "3", "1"},
        // the store writes the default over "_NULL" (and answers what it read)
        {"OhneWert", "v", "_NULL", "v", "v"},
        // the store creates the missing row with its default
        {"Fehlt", "n", "n", "n", "n"},
    };
    for (const auto& f : faelle) {
        const QString name = QString::fromLatin1(f.name);
        EXPECT_EQ(vorrat._Get_SystemParameter(name, QString::fromLatin1(f.standard)), QString::fromLatin1(f.wert))
            << f.name;
        EXPECT_EQ(spalte(name, "WERT"), QString::fromLatin1(f.gespeichert)) << f.name;
        EXPECT_EQ(spalte(name, "DEFAULT_WERT"), QString::fromLatin1(f.standardNeu)) << f.name;
    }
    EXPECT_EQ(vorrat.Beantwortet(), 2);
    // a row the store corrected is asked of the store again
    EXPECT_EQ(vorrat._Get_SystemParameter(QStringLiteral("OhneWert"), QStringLiteral("v")), QStringLiteral("v"));
    EXPECT_EQ(vorrat.Beantwortet(), 2);
    EXPECT_TRUE(berichte().isEmpty());
}

// The main window's transaction, when it runs, reads the rows (it sees its
// own change) and goes on running; one that does not run is not started.
TEST_F(ParameterVorratTest, LiestInDerLaufendenHaupttransaktion)
{
    mv::db::Transaction* haupt = m_dg->hauptTransaktion();
    ASSERT_NE(haupt, nullptr);
    {
        TParameterVorrat ruhend(*m_ds, [this] { return m_dg->hauptDatenbank(); }, [haupt] { return haupt; });
        EXPECT_EQ(ruhend._Get_SystemParameter(QStringLiteral("Gleich"), QStringLiteral("d")), QStringLiteral("x"));
        EXPECT_FALSE(haupt->active());
    }
    haupt->start();
    mv::db::Statement s(m_dg->hauptDatenbank(), haupt);
    s.setSql(QStringLiteral("update SYSTEMPARAMETER set WERT = 'y' where PARAM_NAME = 'Gleich'"));
    s.execQuery();
    s.close();
    TParameterVorrat vorrat(*m_ds, [this] { return m_dg->hauptDatenbank(); }, [haupt] { return haupt; });
    EXPECT_EQ(vorrat._Get_SystemParameter(QStringLiteral("Gleich"), QStringLiteral("d")), QStringLiteral("y"));
    EXPECT_EQ(vorrat.Beantwortet(), 1);
    EXPECT_TRUE(haupt->active());
    haupt->rollback();
    EXPECT_EQ(spalte(QStringLiteral("Gleich"), "WERT"), QStringLiteral("x"));
    EXPECT_TRUE(berichte().isEmpty());
}

// without a connection every question goes to the store
TEST_F(ParameterVorratTest, OhneVerbindungFragtDenSpeicher)
{
    TParameterVorrat vorrat(*m_ds, [] { return static_cast<mv::db::Database*>(nullptr); });
    EXPECT_EQ(vorrat._Get_SystemParameter(QStringLiteral("Gleich"), QStringLiteral("d")), QStringLiteral("x"));
    EXPECT_EQ(vorrat.Beantwortet(), 0);
}

} // namespace
