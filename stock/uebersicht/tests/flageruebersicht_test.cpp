// The stock overview offscreen: the movement page lists a booking and adds
// up; the stock-level page asks for a filter, values and exports.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "partners/daten/datenzugriff.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/uebersicht/flageruebersicht.h"
#include "stock/uebersicht/gesamtbestandsseite.h"
#include <QGroupBox>

namespace {

class Lageruebersicht : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        exec(QStringLiteral("update ARTIKEL set TYP = 'K', KALKEKPREIS = 10 where ARTIKELNR = 'A-1'"));
        buchen(bewegung(5));
        buchen(bewegung(-3));
        buchen(bewegung(0));
        if (m_tr->active())
            m_tr->commit();
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
        m_fenster = mv::vcl::createForm<TFLagerUebersicht>(m_haupt);
        m_fenster->show();
    }
    void TearDown() override
    {
        m_fenster->free();
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        LagerTest::TearDown();
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    TFLagerUebersicht* m_fenster = nullptr;
};

TEST_F(Lageruebersicht, MovementsOfArticlesAndTheirSums)
{
    m_fenster->Seite_Aktivieren(21);
    TLagerUeb_LagerBew* s = m_fenster->LagerBew_Artikel;
    EXPECT_EQ(m_fenster->aopgr_LagerUebersicht->currentWidget(), s);
    s->btn_Aktualisieren->click();
    ASSERT_EQ(s->grdLagerbewegung->rowCount(), 3);
    EXPECT_EQ(s->ip_LagerBew->text(), QStringLiteral("Lagerbewegungen [Anzahl: 3]"));
    EXPECT_EQ(s->grdLagerbewegung->item(0, 0)->text(), QStringLiteral("A-1"));
    s->btn_Summen->click();
    EXPECT_EQ(s->lbl_SummeLagerzugaenge->text(), QStringLiteral("5,00"));
    EXPECT_EQ(s->lbl_SummeLagerabgaenge->text(), QStringLiteral("3,00"));
    // a comparison outside the list is refused with a message
    s->cbMenge->setCurrentText(QStringLiteral("> 0 or 1=1"));
    s->btn_Aktualisieren->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(s->lbl_SummeLagerzugaenge->text(), QStringLiteral("(noch nicht berechnet)"));
}

TEST_F(Lageruebersicht, StockLevelsNeedAFilterAndExportIntoACountList)
{
    m_fenster->Seite_Aktivieren(11);
    TLagerUeb_LagerBestand* s = m_fenster->LagerBestand_Artikel;
    s->btn_Aktualisieren->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte setzen Sie mindestens eine der Filterkriterien\r\n- Artikelnummer,\r\n- "
                                                   "Warengruppe oder\r\n- Lagerort."));
    s->chbx_MitLagerwert->setChecked(true);  // enough to load
    s->btn_Aktualisieren->click();
    ASSERT_EQ(s->grdLagerBestand->rowCount(), 1);
    s->btn_Summen->click();
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("20,00"));
    s->AdvEdit_Titel->setText(QStringLiteral("Halle 1"));
    const int nr = s->_Export_Inventurliste();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(s->AdvOfficeRBtn_Export_Neu->text(), QStringLiteral("neue Zählliste (%1)").arg(nr));
    EXPECT_EQ(stammdaten::wert(m_tr.get(), QStringLiteral("select count(*) from INVENTUR_LISTE")).toInt(), 1);
}

TEST_F(Lageruebersicht, TotalStockWithItsDetailPerLocation)
{
    buchen(bewegung(4, 1, 9));
    if (m_tr->active())
        m_tr->commit();
    m_fenster->Seite_Aktivieren(31);
    TLagerUeb_LagerBestand_GB* s = m_fenster->LagerBestand_Artikel_GB;
    EXPECT_EQ(m_fenster->aopgr_LagerUebersicht->currentWidget(), s);
    EXPECT_EQ(m_fenster->lblTitel->text(), QStringLiteral("Lagerübersicht: Lagerbestände Artikel (Gesamtlagerbestandsansicht)"));
    EXPECT_FALSE(s->DetailOffen);
    // the default "> 0" is no filter on the article page
    s->btn_Aktualisieren->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(s->grdLager->rowCount(), 0);
    EXPECT_FALSE(s->ip_SummeLagerwerte->isVisibleTo(s));
    s->chbx_MitLagerwert->setChecked(true);
    EXPECT_TRUE(s->ip_SummeLagerwerte->isVisibleTo(s));
    s->btn_Aktualisieren->click();
    ASSERT_EQ(s->grdLager->rowCount(), 1);
    EXPECT_EQ(s->grdLager->item(0, 3)->text(), QStringLiteral("6,000"));  // 2 without batch and 4 in batch 9
    s->btn_Summen->click();
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("60,00"));
    // the detail: closed and empty until opened, then one row per location and batch
    EXPECT_EQ(s->grdDetail->rowCount(), 0);
    s->btn_OpenCloseBestandDetail->click();
    EXPECT_TRUE(s->DetailOffen);
    EXPECT_EQ(s->grdDetail->rowCount(), 2);
    EXPECT_EQ(s->ip_BestandLagerot->title(), QStringLiteral("Bestände an Lagerorten für Artikel 'A-1'"));
    s->btn_OpenCloseBestandDetail->click();
    EXPECT_EQ(s->grdDetail->rowCount(), 0);
    EXPECT_EQ(s->ip_BestandLagerot->title(), QStringLiteral("Bestände an Lagerorten"));
    // shown again: the detail is closed
    s->btn_OpenCloseBestandDetail->click();
    m_fenster->Seite_Aktivieren(21);
    m_fenster->Seite_Aktivieren(31);
    EXPECT_FALSE(s->DetailOffen);
    EXPECT_EQ(s->grdLager->rowCount(), 1);  // the loaded list stays
    // the material page loads without asking for a filter; reset empties the filters
    m_fenster->Seite_Aktivieren(32);
    m_fenster->LagerBestand_Material_GB->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_fenster->LagerBestand_Material_GB->Geladen);
    s->edTeileNr->setText(QStringLiteral("A"));
    s->cbBestand->setCurrentText(QStringLiteral("= 0"));
    s->btn_FilterZuruecksetzen->click();
    EXPECT_FALSE(s->_Filter_Gesetzt());
}

TEST_F(Lageruebersicht, TheLauncherOpensTheMovementsOfAnOrderPosition)
{
    m_fenster->setProperty("Nummer_1", 100);
    m_fenster->setProperty("Nummer_2", 2);
    ASSERT_TRUE(QMetaObject::invokeMethod(m_fenster, "_Seite_Setzen", Q_ARG(QString, QStringLiteral("A"))));
    EXPECT_EQ(m_fenster->LagerBew_Artikel->edAuftragNr->text(), QStringLiteral("100"));
    EXPECT_EQ(m_fenster->LagerBew_Artikel->edAuftragPos->text(), QStringLiteral("2"));
    EXPECT_EQ(m_fenster->LagerBew_Artikel->grdLagerbewegung->rowCount(), 0);  // nothing booked for it
}

} // namespace
