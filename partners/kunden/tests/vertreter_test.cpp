#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kunden/vertreter.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

namespace {

class Vertreter : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams(datenzugriff::rcParameter());
        m_dienst = std::make_unique<TVertreterDienst>(m_ta.get());
    }
    void TearDown() override
    {
        m_dienst.reset();
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
    std::unique_ptr<TVertreterDienst> m_dienst;
};

TEST_F(Vertreter, SavingKeepsPostcodeTownAndCountryItDoesNotShow)
{
    TVertreter v;
    v.Nachname = QStringLiteral("Huber");
    v.Plz = QStringLiteral("89077");
    v.Ort = QStringLiteral("Ulm");
    ASSERT_TRUE(m_dienst->_Vertreter_Speichern(v));
    ASSERT_GT(v.Nummer, 0);
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(VORNAME, '<null>') from VERTRETER")).toString(), QString());
    EXPECT_EQ(TVertreterDienst::_Anzeigename(v.Nachname, v.Vorname), QStringLiteral("Huber"));
    EXPECT_EQ(TVertreterDienst::_Anzeigename(QStringLiteral("Huber"), QStringLiteral("Stefan")),
              QStringLiteral("Huber, Stefan"));

    exec(QStringLiteral("update VERTRETER set PLZ_ORT = '89077 Ulm', LAND = 'D' where NUMMER = %1").arg(v.Nummer));
    TVertreter g;
    ASSERT_TRUE(m_dienst->_Vertreter_Laden(v.Nummer, g));
    g.Vorname = QStringLiteral("Stefan");
    g.Telefon = QStringLiteral("0731 1");
    ASSERT_TRUE(m_dienst->_Vertreter_Speichern(g));
    EXPECT_EQ(g.Nummer, v.Nummer);
    EXPECT_EQ(scalar(QStringLiteral("select VORNAME || '|' || TELEFON || '|' || PLZ_ORT || '|' || LAND || '|' || PLZ "
                                    "from VERTRETER"))
                  .toString(),
              QStringLiteral("Stefan|0731 1|89077 Ulm|D|89077"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 1);
}

TEST_F(Vertreter, EmptySurnameAndDatabaseErrorsSaveNothing)
{
    TVertreter v;
    v.Vorname = QStringLiteral("Stefan");
    EXPECT_FALSE(m_dienst->_Vertreter_Speichern(v));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie einen Nachnamen an."));
    // a surname longer than the column: reported, not a silent failure
    v.Nachname = QString(60, QLatin1Char('X'));
    EXPECT_FALSE(m_dienst->_Vertreter_Speichern(v));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFVertreterBearbeiten.btnSpeichernClick"));
    EXPECT_EQ(v.Nummer, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 0);
    EXPECT_FALSE(m_ta->active());
}

TEST_F(Vertreter, AnAgentWithCustomersOrOrdersIsNotDeleted)
{
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (1, 'Huber')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (2, 'Maier')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (3, 'Frei')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, VERTRETERNR) values ('20001', 'A', 1)"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, VERTRETERNR) values (1, '20001', 2)"));
    for (int nr : {1, 2}) {
        m_boxen->clear();
        EXPECT_FALSE(m_dienst->_Vertreter_Loeschen(nr, QStringLiteral("X")));
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Dem Außendienstmitarbeiter \"X\" sind ein oder mehrere Kunden "
                                                       "bzw. Aufträge zugeordnet. \rLöschen des Mitarbeiters ist nicht "
                                                       "möglich."));
    }
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(m_dienst->_Vertreter_Loeschen(3, QStringLiteral("Frei")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den ausgewählten Außendienstmitarbeiter \"Frei\" "
                                                   "wirklich löschen?"));
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(m_dienst->_Vertreter_Loeschen(3, QStringLiteral("Frei")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 2);
}

} // namespace
