// The demo firm's disposed position (moltrevo-db demo): what the engine and
// the state procedures find in it.
#include <gtest/gtest.h>

#include "disposition/daten/tests/dispotest.h"
#include "platform/db/transaction.h"
#include "schema/tool/schemabuilder.h"

namespace {

using DispoDemo = mv::testing::DispoTest;

TEST_F(DispoDemo, ADisposedPositionToWorkWith)
{
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));

    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where AUFTRAGNR = 26003 and AUFPOS = 1")).toString(),
              QStringLiteral("J"));
    ASSERT_TRUE(m_dispo->_Aufpos_Stueckliste_Oeffnen(26003, 1));
    ASSERT_EQ(m_dispo->Aufpos_Stueckliste.size(), 2);
    const TDispoBaumZeile wurzel = m_dispo->Aufpos_Stueckliste.first();
    EXPECT_EQ(wurzel.TeileNr, QStringLiteral("WINKEL-40"));
    EXPECT_DOUBLE_EQ(wurzel.Reservierungsmenge, 500);
    // the demo's planning board has its operation planned for tomorrow
    EXPECT_EQ(wurzel.StartterminErsterArbeitsgang, QDate::currentDate().addDays(1));
    EXPECT_EQ(m_dispo->Aufpos_Stueckliste.last().TeileNr, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(m_dispo->Aufpos_Stueckliste.last().Anforderungsmenge, 4.17);
    EXPECT_EQ(m_dispo->_Arbeitsplan_Lesen(wurzel.TeileID).size(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RFERTIGUNGSGRAD from AUFPOS_GET_FERTSTATUS(26003, 1)")).toDouble(), 0);
    // nothing was taken over, so the disposition can be undone
    EXPECT_TRUE(m_dispo->_Disposition_Loeschen(26003, 1, wurzel.AufposNummer));
    // (the demo production order keeps its own tree and operations)
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where coalesce(AUFTRAGNR, 0) not in (select "
                                    "AUFTRAGNR from LAUFSTM)")),
              0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID not in (select NUMMER from STUECKFERT)")),
              0);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
