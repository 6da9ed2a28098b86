// The mark of a page that holds something.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

#include "core/forms/seitenmarke.h"

namespace {

// Marks the second page of a two-page pager and takes the mark back: marking must turn its tab
// caption dark blue and set the page's "Fett" property, unmarking must undo both. A widget that is
// no page of the pager must stay untouched, and so must the tabs.
TEST(Seitenmarke, DarkBlueCaptionAndPropertyOnlyForAPageOfThePager)
{
    QTabWidget pager;
    auto* erste = new QWidget;
    auto* zweite = new QWidget;
    pager.addTab(erste, QStringLiteral("Erste"));
    pager.addTab(zweite, QStringLiteral("Zweite"));
    // Taken before the first mark, since the unmarked caption must show the tab bar's own text
    // colour again.
    const QColor normal = pager.tabBar()->palette().color(QPalette::WindowText);

    _Seite_Markieren(&pager, zweite, true);
    EXPECT_EQ(pager.tabBar()->tabTextColor(1), QColor(0, 0, 128));
    EXPECT_TRUE(zweite->property("Fett").toBool());
    EXPECT_FALSE(erste->property("Fett").isValid());

    _Seite_Markieren(&pager, zweite, false);
    EXPECT_EQ(pager.tabBar()->tabTextColor(1), normal);
    EXPECT_FALSE(zweite->property("Fett").toBool());

    QWidget fremd;
    _Seite_Markieren(&pager, &fremd, true);
    EXPECT_FALSE(fremd.property("Fett").isValid());
    EXPECT_NE(pager.tabBar()->tabTextColor(0), QColor(0, 0, 128));
}

} // namespace
