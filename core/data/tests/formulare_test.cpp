#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {

TEST_F(DataGlobalTest, OpenFormsRegister)
{
    Anmeldename = QStringLiteral("O'Brien");  // a name with an apostrophe is stored as it is
    int nr = 0;
    EXPECT_TRUE(m_dg->_Formular_Anmelden(QStringLiteral("TFAuftrag"), QStringLiteral("wird nicht benutzt"), 3, nr));
    EXPECT_GT(nr, 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select FORMULAR from FORMULARE where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("TFAuftrag"));
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER from FORMULARE where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from FORMULARE where NUMMER = %1").arg(nr)).toInt(), 3);
    EXPECT_FALSE(scalar(QStringLiteral("select DATUM from FORMULARE where NUMMER = %1").arg(nr)).isNull());
    int nr2 = 0;
    EXPECT_TRUE(m_dg->_Formular_Anmelden(QStringLiteral("TFKunden"), QString(), 4, nr2));
    EXPECT_EQ(nr2, nr + 1);

    EXPECT_TRUE(m_dg->_Formular_Abmelden(nr));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORMULARE")).toInt(), 1);
    EXPECT_TRUE(m_dg->_Formular_Abmelden(nr));  // no row any more: nothing
    EXPECT_TRUE(berichte().isEmpty());
}

// The register is a note: a failed row is the answer (the caller shows it),
// the number stands so that the form opens.
TEST_F(DataGlobalTest, OpenFormsRegisterAnswersAFailedRow)
{
    int nr = 0;
    const TErgebnis<> r = m_dg->_Formular_Anmelden(QString(101, QLatin1Char('T')), QString(), 1, nr);  // longer than FORMULAR
    EXPECT_GT(nr, 0);  // the number is given also when the insert failed
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Einfügen in Tabelle Formulare."));
    EXPECT_TRUE(r.Detail().startsWith(QStringLiteral("insert into formulare("))) << r.Detail().toStdString();

    // a delete that fails (a database that cannot be reached) answers its own message
    mv::db::Database kaputt;
    kaputt.setDatabaseName(m_path + QStringLiteral(".gibts_nicht"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
    m_dg->setHauptDatenbank(&kaputt, m_tr.get());
    const TErgebnis<> ab = m_dg->_Formular_Abmelden(nr);
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    EXPECT_EQ(ab.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ab.Meldung(), QStringLiteral("Problem beim Löschen aus Tabelle Formulare."));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(DataGlobalTest, OpenTablesWindowIsHandedTheForm)
{
    QObject formular;
    QObject* gezeigt = nullptr;
    m_dg->_Offene_Tabellen_Anzeigen(&formular);  // no window installed: nothing
    m_dg->setOffeneTabellenFenster([&](QObject* f) { gezeigt = f; });
    m_dg->_Offene_Tabellen_Anzeigen(&formular);
    EXPECT_EQ(gezeigt, &formular);
}

TEST_F(DataGlobalTest, UsageCounters)
{
    EXPECT_TRUE(m_dg->_FormCount(7, QStringLiteral("TFZeiterfassung")));
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from FORMULARLISTE where NUMMER_APPGUARD = 7")).toInt(), 1);
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_FormCount(7, QStringLiteral("TFZeiterfassung"))));
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from FORMULARLISTE where NUMMER_APPGUARD = 7")).toInt(), 2);
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_FormCount(8, QStringLiteral("TFZeiterfassung"))));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORMULARLISTE")).toInt(), 2);
    EXPECT_FALSE(m_dg->IBTa->active());

    // no row: nothing is created
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_ReportCount(3, QStringLiteral("MEIER"))));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLISTE")).toInt(), 0);
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZAHL) values (3, 'MEIER', 4)"));
    EXPECT_TRUE(m_dg->_ReportCount(3, QStringLiteral("MEIER")));
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from REPORTLISTE")).toInt(), 5);
    EXPECT_TRUE(berichte().isEmpty());
}

// A counter that cannot be written (a name longer than its column) answers
// the error with the message of the step that failed, shows nothing and
// leaves no transaction running.
TEST_F(DataGlobalTest, AFailingCounterAnswersItsMessage)
{
    const QString zuLang(500, QLatin1Char('x'));
    const TErgebnis<> formular = m_dg->_FormCount(7, zuLang);
    EXPECT_EQ(formular.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(formular.Meldung(), QStringLiteral("Problem beim Ermitteln des Formularzählers."));
    const TErgebnis<> report = m_dg->_ReportCount(3, zuLang);
    EXPECT_EQ(report.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(report.Meldung(), QStringLiteral("Problem beim Ändern des Reportzählers."));
    EXPECT_FALSE(m_dg->IBTa->active());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORMULARLISTE")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
