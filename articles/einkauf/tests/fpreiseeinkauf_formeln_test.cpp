// The Excel formula column of the purchase price window: a row's value
// recomputed from its formula, and a formula that is gone.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "articles/daten/dataartikel.h"
#include "articles/einkauf/fpreiseeinkauf.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "output/office/dataoleoffice.h"
#include "output/office/fexcelformeln.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace {

// Fixture for two prices of one article, one with a usable formula and one whose formula number
// matches no record. The database rows and both data modules are in place before the window opens,
// because the window reads its list in SetUp. TearDown runs the other way round: window first,
// then the modules.
class PreiseEinkaufFormeln : public mv::testing::DruckFensterTest {
protected:
    PreiseEinkaufFormeln() : DruckFensterTest(QString()) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        m_artikel = std::make_unique<T_dataArtikel>();
        m_office = std::make_unique<T_dataOleOffice>();
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'SCHRAUBE-1', 'Schraube M6')"));
        // E2 := the row's quantity, E3 := 2,5; the result F1 = E2 * E3
        exec(QStringLiteral("insert into EXCELFORMELN (NUMMER, RUBRIK, FORMELBEZ, FORMELTYP, EXCELPFADDATEI, "
                            "EXCELTABELLE, ZELLEEINGABE1INHALT, ZELLEEINGABE1, ZELLEEINGABE2INHALT, ZELLEEINGABE2, "
                            "ZELLERUECKGABE1) values (1, 'EK-Preise', 'Menge mal Preis', 'Formel', '" MV_OFFICE_DATEN
                            "/formeln.xls', 'Blatt1', 'ab Menge', 'E2', '#2,5', 'E3', 'F1')"));
        // Row 1 starts with WERT 1 and ABMENGE 4. The formula multiplies 4 by 2.5, so a stored 10
        // proves a recalculation and cannot be the starting value.
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, WERT, PREISMENGE, ABMENGE, EXCELFORMELNR) "
                            "values (1, 'P', 'A', 'SCHRAUBE-1', 1, 1, 4, 1)"));
        // EXCELFORMELNR 99 has no row in EXCELFORMELN, which makes this the failing case for both
        // tests.
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, WERT, PREISMENGE, ABMENGE, EXCELFORMELNR) "
                            "values (2, 'P', 'A', 'SCHRAUBE-1', 1, 1, 1, 99)"));
        // The formula window is registered under its class name, so code that asks for it by name
        // finds it in this test program too.
        Formularregister().registrieren<TFExcelFormeln>(QStringLiteral("TFExcelFormeln"));
        m_fenster = mv::vcl::createForm<TFPreiseEinkauf>();
        m_fenster->show();
        m_fenster->Aktualisieren();
    }
    void TearDown() override
    {
        // m_fenster is a QPointer and turns null when the window is destroyed, so free() is called
        // just for a window that still exists.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        m_office.reset();
        m_artikel.reset();
        DruckFensterTest::TearDown();
    }
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataOleOffice> m_office;
    QPointer<TFPreiseEinkauf> m_fenster;
};

TEST_F(PreiseEinkaufFormeln, RecomputeOneRowAndAMissingFormula)
{
    TFPreiseEinkauf* f = m_fenster;
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    // The calculation works on the current row of the list, hence the locate and the check that it
    // succeeded.
    ASSERT_TRUE(f->qry_Liste->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_TRUE(f->Wert_Neu_Berechnen());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE_EK where NUMMER = 1")).toDouble(), 10);
    // Row 2 keeps its 1, which shows that the single calculation did not touch its neighbour.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE_EK where NUMMER = 2")).toDouble(), 1);

    // the formula window cannot show a formula that is gone
    ASSERT_TRUE(f->qry_Liste->locate(QStringLiteral("NUMMER"), 2));
    EXPECT_FALSE(f->Formel_Anzeigen());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Formel konnte nicht gefunden werden."));
    // an existing one is shown
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    // The driver set above ends modal windows with mrCancel, so the true expected below means the
    // formula was shown, not that it was accepted.
    ASSERT_TRUE(f->qry_Liste->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_TRUE(f->Formel_Anzeigen());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Formeln berechnen" over the list: the row with a formula that is gone is
// shown in a box and the run goes on with the others.
TEST_F(PreiseEinkaufFormeln, TheBatchShowsAFailingRowAndGoesOn)
{
    TFPreiseEinkauf* f = m_fenster;
    m_boxen->clear();
    // The yes is queued before the run, so that a question asked during it finds its answer.
    m_boxen->answer(mv::vcl::mrYes);
    f->Formeln_Berechnen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Fehler bei der Formel-Berechnung für \r\nSCHRAUBE-1\r\n")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE_EK where NUMMER = 1")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE_EK where NUMMER = 2")).toDouble(), 1);
}

} // namespace
