// The demo firm's enquiry and quotation (moltrevo-db demo): they read back
// as the windows show them, and the quotation becomes an order.
#include <gtest/gtest.h>

#include "platform/db/transaction.h"
#include "quotations/angebot/tests/angebottest.h"
#include "schema/tool/schemabuilder.h"

namespace {

class AngebotDemo : public mv::testing::AngebotTest {};

TEST_F(AngebotDemo, EnquiryQuotationAndMiscellaneousDataWork)
{
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    EXPECT_EQ(text(QStringLiteral("select list(ANFRAGEPOS || ':' || ARTIKELNR || ':' || KALKULIERT) from (select p.* "
                                  "from KUNDANFRAGEPOS p join KUNDANFRAGEKOPF k on k.NUMMER = p.ANFRAGENR where "
                                  "k.KUNDANFRAGENR = 'AB-12' order by p.ANFRAGEPOS)")),
              QStringLiteral("1:VK-1001:J,2:WINKEL-40:N"));
    const int angebot = scalar(QStringLiteral("select max(ANGEBOTNR) from ANGEBOTSTAMM where ANFRAGENR = 'AB-12'")).toInt();
    ASSERT_GT(angebot, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = %1 and POS = 1").arg(angebot)), 4);
    EXPECT_TRUE(m_angebot->_Check_AngebotsposZuArtikelnummer(angebot).wertOder(false));
    EXPECT_EQ(text(QStringLiteral("select DIVERSER_KUNDE_DEFAULT || '/' || DIVERSER_ARTIKEL_DEFAULT from SYSTEM")),
              QStringLiteral("19999/DIVERS"));
    // the pre-calculation's price list gives the same four rows to a new quotation
    const int neu = m_angebot->_Angebot_Neu(QStringLiteral("A")).wertOder(-1);
    ASSERT_GT(neu, angebot);
    ASSERT_TRUE(m_angebot->_Kunde_Setzen(neu, QStringLiteral("10001")));
    EXPECT_EQ(m_angebot->_Kalkulationsartikel_Einfuegen(neu, QStringLiteral("VK-1001"), QStringLiteral("B"),
                                                        QStringLiteral("10001"), QStringLiteral("Halter")).wertOder(-1),
              4);
    // ordering the 50-piece scale with the set-up costs takes the holder into the master
    const QList<int> zeilen = {
        scalar(QStringLiteral("select NUMMER from ANGEBOTPOS where ANGEBOTNR = %1 and BMENGE = 50").arg(angebot)).toInt(),
        scalar(QStringLiteral("select NUMMER from ANGEBOTPOS where ANGEBOTNR = %1 and PREISART = 'P'").arg(angebot))
            .toInt()};
    QStringList uebernommen;
    const int auftrag = m_angebot->_Auftrag_Erzeugen(angebot, zeilen, QStringLiteral("Auftrag"), nullptr, &uebernommen).wertOder(0);
    ASSERT_GT(auftrag, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(uebernommen, QStringList{QStringLiteral("VK-1001")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and AUFPOS = 1").arg(auftrag)), 2);
}

} // namespace
