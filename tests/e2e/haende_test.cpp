// The hands of the window tests refuse what a user could not do: a button
// scrolled out of its window, cut off by the screen, hidden under another
// widget or disabled is not clicked; a reachable one is.
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

#include "tests/e2e/haende.h"

namespace {

using mv::e2e::haende::erreichbar;
using mv::e2e::haende::klicken;

TEST(Haende, AButtonIsClickedOnlyWhereAUserCanReachIt)
{
    QWidget fenster;
    fenster.setGeometry(100, 100, 300, 200);
    auto* flaeche = new QScrollArea(&fenster);
    flaeche->setGeometry(0, 0, 300, 200);
    auto* innen = new QWidget;
    innen->resize(280, 900);
    auto* oben = new QPushButton(QStringLiteral("Oben"), innen);
    oben->setGeometry(10, 10, 100, 30);
    auto* unten = new QPushButton(QStringLiteral("Unten"), innen);
    unten->setGeometry(10, 800, 100, 30);
    auto* gesperrt = new QPushButton(QStringLiteral("Gesperrt"), innen);
    gesperrt->setGeometry(10, 50, 100, 30);
    gesperrt->setEnabled(false);
    auto* verdeckt = new QPushButton(QStringLiteral("Verdeckt"), innen);
    verdeckt->setGeometry(10, 100, 100, 30);
    auto* darueber = new QWidget(innen);
    darueber->setGeometry(0, 90, 200, 60);
    darueber->setAutoFillBackground(true);
    flaeche->setWidget(innen);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));

    int geklickt = 0;
    QObject::connect(oben, &QPushButton::clicked, [&] { ++geklickt; });
    klicken(oben);
    EXPECT_EQ(geklickt, 1);
    EXPECT_TRUE(erreichbar(oben));
    EXPECT_FALSE(erreichbar(unten)) << "below the visible part of the scroll area";
    EXPECT_FALSE(erreichbar(gesperrt));
    EXPECT_FALSE(erreichbar(verdeckt));
    EXPECT_NONFATAL_FAILURE(klicken(unten), "Klick nicht möglich");

    // a window reaching below the screen: its lower buttons are out of reach
    QWidget gross;
    gross.setGeometry(0, 0, 400, 2000);
    auto* ganzUnten = new QPushButton(QStringLiteral("Schließen"), &gross);
    ganzUnten->setGeometry(10, 1900, 100, 30);
    gross.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gross));
    EXPECT_FALSE(erreichbar(ganzUnten));
}

} // namespace
