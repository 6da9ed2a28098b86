// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/vcl/form.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using mv::e2e::haende::klicken;

using KernHaende = mv::e2e::Installation;

// a click on the tab of that text
void reiterKlicken(QTabWidget* reiter, const QString& text)
{
    QTabBar* leiste = reiter->tabBar();
    for (int i = 0; i < leiste->count(); ++i)
        if (leiste->tabText(i) == text) {
            klicken(leiste, leiste->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "kein Reiter " << text.toStdString();
}

// a click on the close button in the title bar of the window's frame in the
// work area
void schliessenKlicken(QWidget* fenster)
{
    auto* rahmen = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    ASSERT_NE(rahmen, nullptr) << "kein Rahmen im Arbeitsbereich";
    QStyleOptionTitleBar titel;
    titel.initFrom(rahmen);
    titel.titleBarFlags = rahmen->windowFlags();
    titel.titleBarState = int(rahmen->windowState());
    titel.subControls = QStyle::SC_All;
    titel.rect = QRect(0, 0, rahmen->width(), rahmen->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titel, rahmen));
    const QRect knopf =
        rahmen->style()->subControlRect(QStyle::CC_TitleBar, &titel, QStyle::SC_TitleBarCloseButton, rahmen);
    ASSERT_TRUE(knopf.isValid());
    klicken(rahmen, knopf.center());
}

// The controlling window with both of its saved-filter views shown closes,
// and so does the program after it: the views' filter rows and the
// customer form's are one type, not two of one name
TEST_F(KernHaende, TheControllingWindowClosesAfterItsCostCentreAndTimeDeviationPages)
{
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Controlling")});
    mv::vcl::Form* f = fenster(QStringLiteral("TFControlling"));
    ASSERT_NE(f, nullptr);
    auto* reiter = f->findChild<QTabWidget*>(QStringLiteral("page_Auswertung"));
    ASSERT_NE(reiter, nullptr);
    reiterKlicken(reiter, QStringLiteral("Kostenstellen"));
    EXPECT_EQ(reiter->currentWidget()->objectName(), QStringLiteral("tsKostenstellen"));
    reiterKlicken(reiter, QStringLiteral("Zeitabweichungen"));
    EXPECT_EQ(reiter->currentWidget()->objectName(), QStringLiteral("tsZeitabweichungen"));
    QPointer<mv::vcl::Form> offen(f);
    schliessenKlicken(f);
    QTRY_VERIFY(offen.isNull() || !offen->isVisible());
    EXPECT_TRUE(m_probleme.isEmpty());
    // the program then closes at the test's end with everything it opened
}

} // namespace
