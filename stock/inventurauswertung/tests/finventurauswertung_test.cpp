// The stocktaking evaluation window offscreen: the article page values the
// last stocktaking of the period and adds up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "stock/daten/tests/lagertest.h"
#include "stock/inventurauswertung/finventurauswertung.h"

namespace {

class InventurauswertungFenster : public mv::testing::LagerTest {
protected:
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LagerTest::TearDown();
    }
    TFInventurAuswertung* m_fenster = nullptr;
};

TEST_F(InventurauswertungFenster, LastStocktakingValuedAndSummed)
{
    exec(QStringLiteral("update ARTIKEL set INVENTURPREIS = 4 where ARTIKELNR = 'A-1'"));
    TLagerbewegung b = bewegung(10);
    b.Buchungsgrund = 2;
    b.Bewertung_Grad = 50;
    b.Datum = QDateTime::currentDateTime().addDays(-1);
    buchen(b);
    if (m_tr->active())
        m_tr->commit();
    m_fenster = mv::vcl::createForm<TFInventurAuswertung>(nullptr);
    m_fenster->show();
    m_fenster->Seite_Aktivieren(11);
    TInventurAuswertungSeite* s = m_fenster->Artikel;
    EXPECT_EQ(m_fenster->aopgr_InventurAuswertung->currentWidget(), s);
    EXPECT_EQ(s->cbLagerwert->currentIndex(), 3);  // the parameter's default
    s->cbLagerwert->setCurrentIndex(6);            // stocktaking price
    s->btn_Aktualisieren->click();
    ASSERT_EQ(s->grdInvAuswert->rowCount(), 1);
    s->btn_Summe->click();
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("20,00"));
    // the average sales price of an article never sold: listed, worth 0
    s->cbLagerwert->setCurrentIndex(0);
    s->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->count(), 0);
    ASSERT_EQ(s->grdInvAuswert->rowCount(), 1);
    s->btn_Summe->click();
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("0,00"));
}

} // namespace
