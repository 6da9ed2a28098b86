// The user's hands on commands that open a window of another area by its
// class name: each opens its window in the installed program, and none
// answers with a report of a missing window.
#include <QPushButton>

#include "platform/vcl/form.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

using HaendeBereiche = mv::e2e::Installation;

// "Auswahl" of the customer window opens the selection of customers and
// prospects.
TEST_F(HaendeBereiche, TheCustomerWindowsSelectionButtonOpensTheSelection)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    mv::vcl::Form* f = fenster(QStringLiteral("TFKunden"));
    ASSERT_NE(f, nullptr) << texte().toStdString();
    auto* auswahl = f->findChild<QPushButton*>(QStringLiteral("btn_Auswahl"));
    ASSERT_NE(auswahl, nullptr);
    m_boxen.clear();
    klicken(auswahl);
    EXPECT_NE(fenster(QStringLiteral("TFKundenAuswahl")), nullptr);
    EXPECT_EQ(m_boxen.count(), 0) << texte().toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
