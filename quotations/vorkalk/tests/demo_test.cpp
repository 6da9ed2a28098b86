// The demo firm's pre-calculation (moltrevo-db demo): its articles cost
// out to the prices they show, and new ones continue after them.
#include <gtest/gtest.h>

#include "platform/db/transaction.h"
#include "quotations/vorkalk/tests/vorkalktest.h"

namespace {

class VorkalkDemo : public mv::testing::VorkalkTest {
protected:
    VorkalkDemo() { withDemoData(); }
};

TEST_F(VorkalkDemo, ArticlesCostOutAndNumbersContinue)
{
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-1001'")), 3);
    EXPECT_TRUE(m_vk->_Artikel_In_Stueckliste_Enthalten(QStringLiteral("VK-1002")).wertOder(false));
    for (const char* nr : {"VK-1002", "VK-1001"}) {
        SCOPED_TRACE(nr);
        const QString a = QLatin1String(nr);
        const double vorher = kopfWert(a, QStringLiteral("KALKPREIS"));
        const double ruesten = kopfWert(a, QStringLiteral("RUESTKOSTEN"));
        ASSERT_TRUE(m_vk->_Kalkulation_Rechnen(a));
        EXPECT_NEAR(kopfWert(a, QStringLiteral("KALKPREIS")), vorher, 1e-9);
        EXPECT_DOUBLE_EQ(kopfWert(a, QStringLiteral("RUESTKOSTEN")), ruesten);
    }
    EXPECT_NEAR(m_vk->_Rohgewicht_Rechnen(QStringLiteral("VK-1001")).wertOder(-1), 2 * 70.65 / 368, 1e-9);
    // new articles: a number after the demo's and a record number of their own
    m_dg->ARTIKELNR_PRAEFIX = QStringLiteral("VK-");
    const QString nr = m_vk->_Gen_VkArtikelNr().wertOder(QString());
    EXPECT_EQ(nr, QStringLiteral("VK-1003"));
    const TErgebnis<TVkArtikelErzeugt> neu = m_vk->_VkArtikel_Erzeugen(nr, QStringLiteral("Neu"), 1, QStringLiteral("E"), -1);
    ASSERT_TRUE(neu.ok() && neu->Erzeugt);
    ASSERT_TRUE(m_vk->_VkArtikel_Kopieren(QStringLiteral("VK-1001"), QStringLiteral("VK-1001-B"), 1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct NUMMER) from VKARTIKEL")),
              anzahl(QStringLiteral("select count(*) from VKARTIKEL")));
}

} // namespace
