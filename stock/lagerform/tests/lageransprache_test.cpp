// The boxes of the stock booking for callers that show nothing themselves.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/lagerform/lageransprache.h"

using mv::testing::wertErledigt;

namespace {

// Checks what a user sees when code without a window of its own books stock. SetUp installs the
// boxes with Lager_Ansprache_Einrichten(); the tests then book through the fixture and look at
// boxes, reports and rows. The hook is static in T_dataLager, so TearDown clears it, or it would
// stay for later tests.
class LagerAnsprache : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        Lager_Ansprache_Einrichten();
    }
    void TearDown() override
    {
        T_dataLager::_Ansprache_Setzen({});
        LagerTest::TearDown();
    }
};

} // namespace

TEST_F(LagerAnsprache, TheQuestionAndTheRefusalAreShownInBoxes)
{
    ASSERT_GT(buchen(bewegung(3)), 0);
    // allowed with a warning: asked, "Ja" books
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    // Set before the booking, because the box is answered inside that call. Stock 3 less 4 gives
    // the -1 that raises the question.
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_GT(buchen(bewegung(-4)), 0);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?"));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    // not allowed: the refusal in an error box, nothing booked
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    EXPECT_EQ(buchen(bewegung(-1)), 0);
    ASSERT_EQ(m_boxen->count(), 2);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die Lagerbuchung für Teil A-1 würde einen negativen")));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Error);
    // Still -1 from the confirmed booking; the refused one would have made it -2.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), -1);
}

TEST_F(LagerAnsprache, AFailedBookingGoesToTheProblemReportUnderTheBookingsLabel)
{
    TLagerbewegung kaputt = bewegung(1);
    kaputt.BelegArt = QStringLiteral("ZU-LANG");
    // A failed booking returns -1, a refused one 0. The failure goes to a report and not to a box.
    EXPECT_EQ(buchen(kaputt), -1);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Problem beim Durchführen der Lagerbuchung.\r\n")))
        << berichtTexte().first().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(zeilen(), 0);
}
