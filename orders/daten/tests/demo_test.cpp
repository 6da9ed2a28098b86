// The demo firm's orders (moltrevo-db demo): what the order windows and
// services find in them.
#include <gtest/gtest.h>

#include "orders/daten/tests/auftragtest.h"
#include "platform/db/transaction.h"
#include "schema/tool/schemabuilder.h"

namespace {

class AuftragDemo : public mv::testing::AuftragTest {};

TEST_F(AuftragDemo, OrdersToWorkWith)
{
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));

    // a normal order with two positions, its value the sum of its lines
    EXPECT_EQ(m_auftrag->_Auftragstyp_Holen(26003), QStringLiteral("Auftrag"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 26003 and PREISART = 'A'")), 2);
    EXPECT_EQ(antwort(m_auftrag->_AUFTR_GET_KUNDSUCHNAME(26003)), QStringLiteral("GAMMA"));
    EXPECT_TRUE(m_auftrag->_Auftrag_NettoSumme_Setzen(26003));
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("NETTOSUMME"), QStringLiteral("AUFTRAGNR = 26003")).toDouble(),
                     1060.99);
    // a stock order
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("LAGERAUF"), QStringLiteral("AUFTRAGNR = 26004")).toString(),
              QStringLiteral("J"));
    // the contract and its call-off: 20 of 100 called off
    EXPECT_EQ(m_auftrag->_MK_Vorhanden(QStringLiteral("RV-2026")).wertOder(0), 26005);
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("LIEFMENGE"), QStringLiteral("AUFTRAGNR = 26005")).toDouble(), 20);
    int start = 0;
    EXPECT_TRUE(antwort(m_auftrag->_SerienNr_Start_Ermitteln(26005, 1, 26010, start)));
    EXPECT_EQ(start, 1021);
    // the article pages' orders have their article lines
    EXPECT_EQ(antwort(m_auftrag->_AUFTR_POS_GET_ARTIKELNR(26001, 2)), QStringLiteral("HALTER-BG"));
    // new orders and positions continue after the demo's
    EXPECT_EQ(antwort(m_auftrag->_Auftrag_Anlegen(QStringLiteral("Auftrag"), QString(), QString(), QDate::currentDate(),
                                                  QString(), QStringLiteral("10001"), 0, QString(), QString())),
              26007);
    EXPECT_EQ(m_auftrag->_AufPos_NextNummer(), 9);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
