// The task bar follows the MDI children of the main window: buttons,
// captions, the active form, the preview, undocking to a monitor and
// docking back, the popup menu and closing all forms.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "components/taskbar/wowtaskbar.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"

using mv::comp::TwowTaskBar;
using mv::vcl::Form;

namespace {

// Runs the event loop for the given time, so timers and posted events get their turn. Deferred
// deletions are then delivered explicitly, so that objects handed to deleteLater are gone when the
// call returns.
void warten(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An MDI child of known size whose consent to closing the test can switch off. It asks to be freed
// on closing, so a closed form really disappears and the bar has to drop its button.
class TFTestFenster : public Form {
    Q_OBJECT
public:
    explicit TFTestFenster(const QString& titel) : Form(nullptr)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        setCaption(titel);
        resize(400, 300);
    }
    bool schliessenErlaubt = true;

protected:
    bool closeQuery() override { return schliessenErlaubt; }
    void doClose(mv::vcl::CloseAction& action) override { action = mv::vcl::CloseAction::Free; }
};

// Each test gets a fresh main window with a bar in its layout. Forms opened through fenster()
// appear on the bar in the order of opening, so the first one has index 0.
class TaskBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Created before the windows and reset after they are freed, so it is in place for as long
        // as they exist.
        m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1200, 800);
        m_bar = new TwowTaskBar(m_haupt);
        // The name matters: the preview panel derives its own from it by adding "_1", which a test
        // below checks.
        m_bar->setObjectName(QStringLiteral("wowTaskBar_Moltrevo"));
        m_bar->SetButtonHeight(30);
        m_bar->SetButtonSpace(5);
        // Long enough that a preview stays behind its timer while a test runs. The preview test
        // sets 0 where it wants to see the panel at once.
        m_bar->ScreenshotDelay = 1000;
        m_bar->setFixedHeight(40);
        // The cast is unchecked and relies on the main window having a QVBoxLayout. Index 0 puts
        // the bar above the MDI area.
        static_cast<QVBoxLayout*>(m_haupt->layout())->insertWidget(0, m_bar);
        m_haupt->show();
        // Comes after the properties are set and the window is shown, so the bar starts with its
        // final settings.
        m_bar->Loaded();
        warten(0);
    }
    void TearDown() override
    {
        // Frees the forms a test left open. Forms already released are skipped so that they are
        // not freed a second time.
        for (Form* f : mv::vcl::Screen::instance().forms()) {
            if (f != m_haupt && !f->isReleased())
                f->free();
        }
        // Lets the pending deletions of the forms finish while the main window still exists. Only
        // then is it freed, and the bar, which is its child, goes with it.
        warten(0);
        m_haupt->free();
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_boxen.reset();
    }
    TFTestFenster* fenster(const QString& titel)
    {
        // The event loop runs once after show(), so the bar has seen the form when the pointer is
        // returned.
        auto* f = mv::vcl::createForm<TFTestFenster>(titel);
        f->show();
        warten(0);
        return f;
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    TwowTaskBar* m_bar = nullptr;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
};

} // namespace

TEST_F(TaskBarTest, ThreeFormsOnABarOf620Pixels)
{
    fenster(QStringLiteral("Auftrag"));
    fenster(QStringLiteral("Kunde"));
    fenster(QStringLiteral("Artikel"));
    // The width is fixed only after the forms are open, so ArrangeButtons is called directly to
    // lay the buttons out for it.
    m_bar->setFixedWidth(620);
    m_bar->ArrangeButtons();
    ASSERT_EQ(m_bar->FormCount(), 3);
    // The first button starts at 2 and each next one lies a width and a gap further on: 2 + 190 +
    // 5 = 197, then 197 + 195 = 392.
    const int erwartetX[] = {2, 197, 392};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_bar->Item(i).Button->width(), 190);
        EXPECT_EQ(m_bar->Item(i).Button->height(), 30);
        EXPECT_EQ(m_bar->Item(i).Button->x(), erwartetX[i]);
        EXPECT_EQ(m_bar->Item(i).Button->ItemIdx, i);
    }
    EXPECT_EQ(m_bar->Item(1).Button->Caption(), QStringLiteral("Kunde"));
}

TEST_F(TaskBarTest, CaptionsActiveFormAndVanishedForms)
{
    auto* a = fenster(QStringLiteral("Auftrag 1"));
    auto* b = fenster(QStringLiteral("Kunde"));
    a->setCaption(QStringLiteral("Auftrag 4711"));
    m_haupt->mdiArea()->setActiveSubWindow(a->mdiSubWindow());
    // The new caption and the activation are not reported to the bar by the test; it gets 150 ms
    // to take them over by itself.
    warten(150);
    EXPECT_EQ(m_bar->Item(0).Button->Caption(), QStringLiteral("Auftrag 4711"));
    EXPECT_TRUE(m_bar->Item(0).Button->Down());
    EXPECT_FALSE(m_bar->Item(1).Button->Down());
    EXPECT_EQ(m_bar->Item(0).Button->FillColor(), m_bar->ButtonColorAktiv);
    // Leaving first puts the button into a known state, whatever the real mouse pointer was over,
    // before the colours for hovering are checked.
    QEvent weg(QEvent::Leave);
    QCoreApplication::sendEvent(m_bar->Item(1).Button, &weg);
    EXPECT_EQ(m_bar->Item(1).Button->FillColor(), m_bar->ButtonColorInaktiv);
    QEnterEvent hin(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(m_bar->Item(1).Button, &hin);
    EXPECT_EQ(m_bar->Item(1).Button->FillColor(), m_bar->ButtonColorHover);
    QCoreApplication::sendEvent(m_bar->Item(0).Button, &hin);
    EXPECT_EQ(m_bar->Item(0).Button->FillColor(), m_bar->ButtonColorAktiv);  // the active form wins
    QCoreApplication::sendEvent(m_bar->Item(0).Button, &weg);
    QCoreApplication::sendEvent(m_bar->Item(1).Button, &weg);
    // The enter events above may have started a preview, so it is ended before the form it could
    // belong to is closed.
    m_bar->HidePreview();

    a->close();
    warten(150);
    ASSERT_EQ(m_bar->FormCount(), 1);
    // With the first form gone the second moves up from index 1 to 0, and its button must carry
    // the new index, since clicks and menu commands work by index.
    EXPECT_EQ(m_bar->Item(0).Form.data(), b);
    EXPECT_EQ(m_bar->Item(0).Button->ItemIdx, 0);
}

TEST_F(TaskBarTest, PreviewScaledToItsLimits)
{
    fenster(QStringLiteral("Auftrag"));
    ASSERT_NE(m_bar->PreviewPanel(), nullptr);
    EXPECT_EQ(m_bar->PreviewPanel()->objectName(), QStringLiteral("wowTaskBar_Moltrevo_1"));
    EXPECT_FALSE(m_bar->PreviewPanel()->isVisible());
    m_bar->PlacePreview(0, QSize(800, 600));
    // Width and height are limited separately here: 800 to 333 and 600 to 290 are different
    // factors, so the proportions of the form are not kept.
    EXPECT_EQ(m_bar->PreviewImage()->size(), QSize(333, 290));
    // The panel is larger than the image by 20 in width and 40 in height: 333 + 20 = 353 and 290 +
    // 40 = 330.
    EXPECT_EQ(m_bar->PreviewPanel()->size(), QSize(353, 330));
    EXPECT_EQ(m_bar->PreviewLabel()->width(), 333);
    // The panel sits one pixel below the lower edge of the bar.
    EXPECT_EQ(m_bar->PreviewPanel()->y(), m_bar->y() + m_bar->height() + 1);

    // With a delay only the timer starts and the panel stays hidden, but the label already carries
    // the caption. HidePreview must also stop a timer that has not yet fired.
    m_bar->ShowPreview(0);
    EXPECT_TRUE(m_bar->PreviewTimerActive());
    EXPECT_FALSE(m_bar->PreviewPanel()->isVisible());
    EXPECT_EQ(m_bar->PreviewLabel()->text(), QStringLiteral("Auftrag"));
    m_bar->HidePreview();
    EXPECT_FALSE(m_bar->PreviewTimerActive());
    m_bar->ScreenshotDelay = 0;
    m_bar->ShowPreview(0);
    EXPECT_TRUE(m_bar->PreviewPanel()->isVisible());
}

TEST_F(TaskBarTest, ClickBringsTheFormForwardAndRaisesTheEvent)
{
    auto* a = fenster(QStringLiteral("Auftrag"));
    fenster(QStringLiteral("Kunde"));
    // Starts from a minimised form behind another one, so the click has to restore it as well as
    // activate it.
    a->setFormWindowState(mv::vcl::WindowState::Minimized);
    int geklickt = -1;
    m_bar->OnButtonClick = [&geklickt](QObject*, int i) { geklickt = i; };
    m_bar->ButtonClick(0);
    warten(0);
    EXPECT_EQ(geklickt, 0);
    EXPECT_EQ(a->formWindowState(), mv::vcl::WindowState::Normal);
    EXPECT_EQ(m_haupt->activeMdiChild(), a);
}

TEST_F(TaskBarTest, UndockToTheOnlyMonitorAndDockBack)
{
    auto* a = fenster(QStringLiteral("Auftrag"));
    a->setBounds(QRect(30, 20, 400, 300));
    int gezeigt = 0;
    // The handler is there to be found again: undocking and docking must leave onShow assigned,
    // which is checked after both steps.
    a->onShow = [&gezeigt](Form&) { ++gezeigt; };
    // Stands for a menu entry of the form's own. It must survive while the bar adds its dock
    // command and takes it away again.
    a->addSystemMenuItem(1124, QStringLiteral("Anzeige zurücksetzen"));
    m_bar->Monitors = [] { return QList<QRect>{QRect(0, 0, 1600, 900)}; };

    EXPECT_EQ(m_bar->PopupMenuFor(0)->actions().at(2)->text(), QStringLiteral("Ausdocken"));
    m_bar->UndockForm(0);
    EXPECT_FALSE(a->isMdiChild());
    EXPECT_TRUE(a->isVisible());
    // The form is centred on the monitor: the centre of 1600 by 900 is (800, 450), less half of
    // 400 by 300, which gives (600, 300).
    EXPECT_EQ(a->pos(), QPoint(800 - 200, 450 - 150));
    EXPECT_TRUE(m_bar->Item(0).UnDocked);
    EXPECT_TRUE(m_bar->Item(0).Button->UnDocked());
    EXPECT_TRUE(a->onShow != nullptr);
    ASSERT_NE(a->systemMenuItem(TwowTaskBar::cmdAndocken), nullptr);
    EXPECT_EQ(a->systemMenuItem(TwowTaskBar::cmdAndocken)->text, QStringLiteral("In Anwendung andocken"));
    EXPECT_NE(a->systemMenuItem(1124), nullptr);
    warten(150);
    EXPECT_EQ(m_bar->FormCount(), 1);  // an undocked form keeps its button
    EXPECT_EQ(m_bar->PopupMenuFor(0)->actions().at(2)->text(), QStringLiteral("Andocken"));

    // the dock command of its system menu brings it back where it was
    a->performSystemCommand(TwowTaskBar::cmdAndocken);
    warten(0);
    EXPECT_TRUE(a->isMdiChild());
    // The bounds from before undocking return, not the centred position the form had on the
    // monitor.
    EXPECT_EQ(a->bounds(), QRect(30, 20, 400, 300));
    EXPECT_FALSE(m_bar->Item(0).UnDocked);
    EXPECT_EQ(a->systemMenuItem(TwowTaskBar::cmdAndocken), nullptr);
    EXPECT_NE(a->systemMenuItem(1124), nullptr);
    EXPECT_TRUE(a->onShow != nullptr);
}

TEST_F(TaskBarTest, UndockGoesToTheOtherMonitorAndAMaximisedFormComesBackMaximised)
{
    m_haupt->move(1100, 40);
    auto* a = fenster(QStringLiteral("Auftrag"));
    a->setFormWindowState(mv::vcl::WindowState::Maximized);
    m_bar->Monitors = [] { return QList<QRect>{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)}; };
    // The window system may not place the window where move() asked, so the test looks up which
    // monitor its corner is really on and expects the form on the other one.
    const QPoint ecke = m_haupt->mapToGlobal(QPoint(0, 0));
    const bool hauptAufZweitem = QRect(1000, 0, 1000, 800).contains(ecke);
    m_bar->UndockForm(0);
    const QRect ziel = hauptAufZweitem ? QRect(0, 0, 1000, 800) : QRect(1000, 0, 1000, 800);
    EXPECT_TRUE(ziel.contains(a->geometry().center())) << a->geometry().center().x();
    m_bar->DockForm(0);
    warten(0);
    EXPECT_TRUE(a->isMdiChild());
    // The maximised state was set before undocking, so it has to be remembered across the time on
    // the monitor and applied again on docking.
    EXPECT_EQ(a->formWindowState(), mv::vcl::WindowState::Maximized);
}

TEST_F(TaskBarTest, PopupMenuAndCloseAllWithAFormThatRefuses)
{
    fenster(QStringLiteral("A"));
    auto* b = fenster(QStringLiteral("B"));
    fenster(QStringLiteral("C"));
    QStringList texte;
    for (QAction* a : m_bar->PopupMenuFor(1)->actions())
        texte << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texte, (QStringList{QStringLiteral("In den Vordergrund"), QStringLiteral("-"), QStringLiteral("Ausdocken"),
                                  QStringLiteral("-"), QStringLiteral("Minimieren"), QStringLiteral("Schließen"),
                                  QStringLiteral("Alle Schließen")}));
    EXPECT_EQ(m_bar->PopupMenu()->defaultAction()->text(), QStringLiteral("In den Vordergrund"));
    // Entry 5 is "Schließen" and carries the index of the form the menu was last prepared for,
    // here 1 from the PopupMenuFor call above.
    EXPECT_EQ(m_bar->PopupMenu()->actions().at(5)->data().toInt(), 1);

    b->schliessenErlaubt = false;
    m_bar->CloseAllForms();  // ends although B stays
    warten(0);
    // One refusal among three forms leaves two buttons, so the count is not simply the number of
    // forms that refuse.
    ASSERT_EQ(m_bar->FormCount(), 2);
    b->schliessenErlaubt = true;
    // The command is only posted by the trigger, so the forms close during the wait that follows.
    // B now agrees, and the bar ends up empty.
    m_bar->PopupMenuFor(0)->actions().last()->trigger();  // "Alle Schließen", posted
    warten(150);
    EXPECT_EQ(m_bar->FormCount(), 0);
}

#include "taskbar_test.moc"
