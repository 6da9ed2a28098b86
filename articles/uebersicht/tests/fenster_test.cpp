// The article overview and the pre-calculation picker offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "articles/daten/dataartikel.h"
#include "articles/uebersicht/fartikeluebersicht.h"
#include "articles/uebersicht/fvkartliste.h"
#include "components/grid/dbgrid.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// Runs both windows against a small stock: three pre-calculation articles of two customers for the
// picker and two articles for the overview. Windows are made through fenster() and released in
// TearDown, while the objects they work with still exist.
class UebersichtFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_artikel = std::make_unique<T_dataArtikel>();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
        exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR, ARTKUNDE) values "
                            "(1, 'VK-1', 'Halter', 'B', 3, '10001')"));
        exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR, ARTKUNDE) values "
                            "(2, 'VK-2', 'Winkel', 'E', 1, '10002')"));
        exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR, ARTKUNDE) values "
                            "(3, 'VK-3', 'Blech', 'E', 1, '10002')"));
        // A-1 belongs to customer 10001 and A-2 to nobody, which makes the overview count 1 with
        // the customer chosen and 2 without.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, KUNDENNR) values ('A-1', 1, 'E', '10001')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('A-2', 2, 'K')"));
    }
    void TearDown() override
    {
        for (auto* f : m_fenster)
            f->free();
        // processEvents alone does not carry out deferred deletions when no event loop is running,
        // so they are sent explicitly. Repeating it catches deletions that were only requested
        // during the round before.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        m_artikel.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        // The picker's hand-over uses these globals. They are emptied so that one test's choice
        // cannot satisfy the checks of the next.
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        Auswahl_Zusatz.clear();
        StammdatenTest::TearDown();
    }
    // Creates a window without an owner and notes it for TearDown, so a test must not free it
    // itself.
    template <class T>
    T* fenster()
    {
        T* f = mv::vcl::createForm<T>(nullptr);
        m_fenster << f;
        return f;
    }
    std::unique_ptr<T_dataArtikel> m_artikel;
    QList<mv::vcl::Form*> m_fenster;
};

TEST_F(UebersichtFenster, PickerNeedsAMarkUnlessOneRowIsListed)
{
    auto* l = fenster<TFVkArtListe>();
    l->show();
    ASSERT_EQ(l->brArtikel->Count(), 3);
    // The answer has to be waiting before Uebernehmen, because the message box appears inside that
    // call.
    m_boxen->answer(mv::vcl::mrOk);
    l->Uebernehmen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie ein oder mehrere Artikel aus."));
    // A refused hand-over must leave the window open.
    EXPECT_EQ(l->modalResult(), mv::vcl::mrNone);

    // marked: the third row, then the first (newest first: VK-3, VK-2, VK-1)
    l->Markieren(2, true);
    l->Markieren(0, true);
    l->Uebernehmen();
    EXPECT_EQ(l->modalResult(), mv::vcl::mrOk);
    // Mark order counts, not list order: VK-1 was ticked first although it stands last in the
    // list.
    EXPECT_EQ(l->Gewaehlte_Eintraege(), (QStringList{"VK-1", "VK-3"}));
    const TAuswahl a = _Auswahl_Von(l);
    EXPECT_EQ(a.Nummer, QStringLiteral("VK-3"));
    EXPECT_EQ(a.Name, QStringLiteral("Blech"));
    EXPECT_EQ(l->Gewaehlte_Als_Text(), QStringLiteral("\"VK-1\", \"VK-3\""));
    EXPECT_EQ(l->Gewaehlt_Nummer(), 3);

    // a customer preset by the launcher: its one article is taken without a mark
    auto* k = fenster<TFVkArtListe>();
    // The customer is set before the window is shown, so this also checks that showing does not
    // reset the preset.
    k->_Kunde_Waehlen(QStringLiteral("10001"), true);
    k->show();
    ASSERT_EQ(k->brArtikel->Count(), 1);
    k->Uebernehmen();
    EXPECT_EQ(k->Gewaehlte_Eintraege(), QStringList{"VK-1"});
    // The Zusatz is the MEHNR of VK-1, which was inserted as 3.
    EXPECT_EQ(_Auswahl_Von(k).Zusatz, QStringLiteral("3"));
}

TEST_F(UebersichtFenster, FlatRateCalculationsStandInYellow)
{
    exec(QStringLiteral("update VKARTIKEL set KALKART = 1 where ARTIKELNR = 'VK-2'"));
    auto* l = fenster<TFVkArtListe>();
    l->show();
    ASSERT_EQ(l->brArtikel->Count(), 3);
    ASSERT_TRUE(l->brArtikel->OnCalcCellColors);
    const int angezeigt = l->brArtikel->DataLink().DisplayIndex;
    for (int i = 0; i < l->brArtikel->Count(); ++i) {
        // The colour handler learns its row from DisplayIndex alone, so the test moves it by hand
        // and puts the old value back at the end.
        l->brArtikel->DataLink().DisplayIndex = i;
        QBrush pinsel(Qt::white);
        QPen stift(Qt::black);
        QFont schrift;
        bool kontrast = true;
        l->brArtikel->OnCalcCellColors(*l->brArtikel, *l->brArtikel->Columns()[1], pinsel, stift, schrift, kontrast);
        // The expectation goes by article number and not by place, so it does not depend on how
        // the list is sorted.
        const bool pauschal = l->brArtikel->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR")) == QLatin1String("VK-2");
        EXPECT_EQ(pinsel.color(), pauschal ? QColor(Qt::yellow) : QColor(Qt::white)) << i;
    }
    l->brArtikel->DataLink().DisplayIndex = angezeigt;
}

TEST_F(UebersichtFenster, OverviewCountsItsArticlesWithAndWithoutTheCustomer)
{
    auto* u = fenster<TFArtikelUebersicht>();
    u->show();
    u->_Kunde_Setzen(QStringLiteral("10001"));
    EXPECT_EQ(u->lbl_Titel->text(), QStringLiteral("Artikel [Anzahl: 1]"));
    u->Filter_Loeschen();
    u->_Aktualisieren();
    EXPECT_EQ(u->lbl_Titel->text(), QStringLiteral("Artikel [Anzahl: 2]"));
}

} // namespace
