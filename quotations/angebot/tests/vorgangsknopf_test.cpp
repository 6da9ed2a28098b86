// The process button of the quotations windows.
#include <gtest/gtest.h>

#include <QPushButton>

#include "quotations/angebot/tests/angebottest.h"
#include "quotations/angebot/vorgangsknopf.h"

namespace {

// the processes that cannot be counted: the button reads "Vorgang", is
// disabled, and the answer carries the window's message; no box
TEST_F(AngebotTest, ProcessButtonAnswersACountThatFails)
{
    QPushButton knopf(QStringLiteral("Vorgang (3)"));
    knopf.setEnabled(true);
    dropDependents(QStringLiteral("VORGANG_EXIST"));
    exec(QStringLiteral("drop procedure VORGANG_EXIST"));
    const TErgebnis<> r = _Vorgang_Knopf_Zeigen(&knopf, QStringLiteral("ANG"), QStringLiteral("4711"),
                                                QStringLiteral("Problem beim Ermitteln der Vorgänge des Angebots."));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Vorgänge des Angebots."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(knopf.text(), QStringLiteral("Vorgang"));
    EXPECT_FALSE(knopf.isEnabled());
    // without a document: nothing to count, nothing to tell
    knopf.setEnabled(true);
    EXPECT_TRUE(_Vorgang_Knopf_Zeigen(&knopf, QStringLiteral("ANG"), QString(), QString()).ok());
    EXPECT_FALSE(knopf.isEnabled());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
