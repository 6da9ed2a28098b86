// The stocktaking evaluation window offscreen: the article page values the
// last stocktaking of the period and adds up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "core/data/transaktionswaechter.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/inventurauswertung/finventurauswertung.h"
#include "stock/inventurauswertung/tests/aktualisieren.h"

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
    transaktionFestschreiben(m_tr.get());
    m_fenster = mv::vcl::createForm<TFInventurAuswertung>(nullptr);
    m_fenster->show();
    m_fenster->Seite_Aktivieren(11);
    TInventurAuswertungSeite* s = m_fenster->Artikel;
    EXPECT_EQ(m_fenster->aopgr_InventurAuswertung->currentWidget(), s);
    EXPECT_EQ(s->cbLagerwert->currentIndex(), 3);  // the parameter's default
    s->cbLagerwert->setCurrentIndex(6);            // stocktaking price
    aktualisieren(s);
    ASSERT_EQ(s->grdInvAuswert->rowCount(), 1);
    s->btn_Summe->click();
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("20,00"));
    // the average sales price of an article never sold: listed, worth 0
    s->cbLagerwert->setCurrentIndex(0);
    aktualisieren(s);
    EXPECT_EQ(m_boxen->count(), 0);
    ASSERT_EQ(s->grdInvAuswert->rowCount(), 1);
    s->btn_Summe->click();
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("0,00"));
}

TEST_F(InventurauswertungFenster, FiltersFromTheControlsTheSortListAndTheResets)
{
    for (const char* sql : {"insert into ARTIKELART (NUMMER, KENNZEICHEN, BEZEICHNUNG) values (1, 'X', 'Handelsware')",
                            "insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (1, 'E', 'Einzelteil')",
                            "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (10, 'Bleche', 0)",
                            "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (11, 'Feinbleche', 10)",
                            "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (5, 'Halle 5', 0)",
                            "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (6, 'Regal 5a', 5)"})
        exec(QString::fromUtf8(sql));
    transaktionFestschreiben(m_tr.get());
    m_fenster = mv::vcl::createForm<TFInventurAuswertung>(nullptr);
    m_fenster->show();
    m_fenster->Seite_Aktivieren(11);
    TInventurAuswertungSeite* s = m_fenster->Artikel;
    ASSERT_NE(s->dbc_ArtikelArt, nullptr);
    EXPECT_EQ(s->dbc_ArtikelArt->itemText(0), QStringLiteral("<Ohne Angabe>"));
    EXPECT_EQ(s->dbc_ArtikelArt->findText(QStringLiteral("Handelsware")), 1);
    ASSERT_EQ(s->cblArtikeltyp->count(), 1);
    // the group below its parent, the location with the one below it
    s->dbc_ArtikelArt->setCurrentIndex(1);
    s->cblArtikeltyp->item(0)->setCheckState(Qt::Checked);
    s->tcFilterWarenGruppe->setCurrentIndex(s->tcFilterWarenGruppe->findData(10));
    s->edLagerOrt->setCurrentIndex(s->edLagerOrt->findData(5));
    TInventurFilter f = s->Filter();
    EXPECT_EQ(f.Artikelart, QStringLiteral("X"));
    EXPECT_EQ(f.Artikeltypen, QStringList{QStringLiteral("E")});
    EXPECT_EQ(f.Warengruppen, (QList<int>{10, 11}));
    EXPECT_EQ(f.Lagerorte, (QList<int>{5, 6}));
    // the range page names the locations instead
    s->PC_Lagerort->setCurrentIndex(1);
    s->edVon_LagerOrt->setCurrentIndex(s->edVon_LagerOrt->findData(5));
    f = s->Filter();
    EXPECT_TRUE(f.Lagerorte.isEmpty());
    EXPECT_EQ(f.LagerortVon, QStringLiteral("Halle 5"));
    EXPECT_TRUE(f.LagerortBis.isEmpty());

    // the sort list: article number ticked; the group moved first and ticked
    EXPECT_EQ(f.Sortierung, QStringList{QStringLiteral("LB3.TEILENR")});
    s->lvw_Sortierung->setCurrentRow(2);
    s->lvw_Sortierung->item(2)->setCheckState(Qt::Checked);
    s->btn_SortHoch->click();
    s->btn_SortHoch->click();
    s->btn_SortHoch->click();  // already first: stays
    s->rbn_SortDesc->setChecked(true);
    f = s->Filter();
    EXPECT_EQ(f.Sortierung, (QStringList{QStringLiteral("AG.GRUPPENNAME"), QStringLiteral("LB3.TEILENR")}));
    EXPECT_TRUE(f.Absteigend);
    aktualisieren(s);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();

    // one filter's reset, then all
    s->findChild<QPushButton*>(QStringLiteral("btn_Reset_Artikelart"))->click();
    EXPECT_TRUE(s->Filter().Artikelart.isEmpty());
    EXPECT_FALSE(s->Filter().Artikeltypen.isEmpty());
    s->btn_FilterZuruecksetzen->click();
    f = s->Filter();
    EXPECT_TRUE(f.Artikeltypen.isEmpty());
    EXPECT_TRUE(f.Warengruppen.isEmpty());
    EXPECT_TRUE(f.LagerortVon.isEmpty());
    EXPECT_EQ(s->PC_Lagerort->currentIndex(), 1);
    // the sort list and its direction stay as chosen
    EXPECT_EQ(f.Sortierung, (QStringList{QStringLiteral("AG.GRUPPENNAME"), QStringLiteral("LB3.TEILENR")}));
    EXPECT_TRUE(f.Absteigend);
}

// Each page opens on the stocktaking bookings at today, articles sorted
// ascending and materials descending: the date mode and the sort direction
// are choices of their own, though they share the filter panel.
TEST_F(InventurauswertungFenster, EachPageOpensOnStocktakingBookingsWithItsOwnDirection)
{
    m_fenster = mv::vcl::createForm<TFInventurAuswertung>(nullptr);
    m_fenster->show();
    struct Fall {
        int knoten;
        TInventurAuswertungSeite* seite;
        bool absteigend;
    };
    for (const Fall& f : {Fall{11, m_fenster->Artikel, false}, Fall{12, m_fenster->Material, true}}) {
        SCOPED_TRACE(f.knoten);
        m_fenster->Seite_Aktivieren(f.knoten);
        TInventurAuswertungSeite* s = f.seite;
        EXPECT_TRUE(s->rbn_StichtagInvBuchungen->isChecked());
        EXPECT_FALSE(s->rbn_Stichtag->isChecked());
        TInventurFilter filter = s->Filter();
        EXPECT_TRUE(filter.NurInventurbuchungen);
        EXPECT_EQ(filter.Absteigend, f.absteigend);
        EXPECT_EQ(filter.Zeitraum.Stichtag.date(), QDate::currentDate());
        // choosing the other direction leaves the mode alone, and back
        (f.absteigend ? s->rbn_SortAsc : s->rbn_SortDesc)->click();
        EXPECT_TRUE(s->Filter().NurInventurbuchungen);
        s->rbn_Stichtag->click();
        EXPECT_EQ(s->Filter().Absteigend, !f.absteigend);
        EXPECT_FALSE(s->Filter().NurInventurbuchungen);
    }
}

} // namespace
