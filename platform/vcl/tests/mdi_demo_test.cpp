// Demonstration: a main window with two business forms as MDI children,
// their system menus with the framework's commands, activation, and
// closing through the life cycle.
#include <gtest/gtest.h>

#include "qtprint.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"

using namespace mv::vcl;

namespace {

// what a base form adds to its window's system menu
class TFDemoBase : public Form {
    Q_OBJECT
public:
    explicit TFDemoBase(QWidget* owner = nullptr) : Form(owner)
    {
        setFormStyle(FormStyle::MdiChild);
        setKeyPreview(true);
        onActivate = [this](Form&) { events << QStringLiteral("activate"); };
        onDeactivate = [this](Form&) { events << QStringLiteral("deactivate"); };
        onClose = [](Form&, CloseAction& a) { a = CloseAction::Free; };
        onDestroy = [this](Form&) { events << QStringLiteral("destroy"); };
    }
    QStringList events;
    QList<int> commands;

protected:
    void initialize() override
    {
        addSystemMenuSeparator();
        addSystemMenuItem(1124, QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)"));
        addSystemMenuSeparator();
        addSystemMenuItem(1127, QStringLiteral("Sprache: Formular registrieren"));
        addSystemMenuItem(1128, QStringLiteral("Wörterbuch: Öffnen (Formular)"));
        addSystemMenuItem(1129, QStringLiteral("Wörterbuch: Öffnen (Komplett)"));
        addSystemMenuItem(1130, QStringLiteral("Wörterbuch: Neu laden"));
        addSystemMenuSeparator();
        addSystemMenuItem(1125, QStringLiteral("SQL-Anzeige aktivieren"), true);
        addSystemMenuItem(1126, QStringLiteral("Offene Tabellen anzeigen"));
    }
    bool systemCommand(int id) override
    {
        if (id >= 1124 && id <= 1130) {
            commands << id;
            return true;
        }
        return Form::systemCommand(id);
    }
};

class TFAuftrag : public TFDemoBase {
    Q_OBJECT
public:
    explicit TFAuftrag(QWidget* owner = nullptr) : TFDemoBase(owner)
    {
        auto* l = new QLabel(QStringLiteral("Auftragsnummer"), this);
        l->setObjectName(QStringLiteral("lbl_Auftragsnummer"));
        resize(500, 300);
    }
};

class TFKunden : public TFDemoBase {
    Q_OBJECT
public:
    explicit TFKunden(QWidget* owner = nullptr) : TFDemoBase(owner) { resize(400, 250); }
};

QList<int> ourCommands(QMenu* menu)
{
    QList<int> ids;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && a->data().toInt() >= 1124 && a->data().toInt() <= 1130)
            ids << a->data().toInt();
    }
    return ids;
}

} // namespace

TEST(MdiDemo, TwoFormsInAMainWindow)
{
    auto* main = createForm<MdiMainWindow>();
    ASSERT_EQ(Screen::instance().mainForm(), main);
    main->show();
    processMessages();

    auto* order = createForm<TFAuftrag>(main);
    auto* customers = createForm<TFKunden>(main);
    order->setCaption(QStringLiteral("Aufträge bearbeiten - 4711 - "));
    order->show();
    customers->show();
    processMessages();

    // both live in sub-windows of the main window's MDI area
    ASSERT_TRUE(order->isMdiChild());
    ASSERT_TRUE(customers->isMdiChild());
    EXPECT_EQ(order->mdiSubWindow()->mdiArea(), main->mdiArea());
    EXPECT_EQ(order->mdiSubWindow()->windowTitle(), QStringLiteral("Aufträge bearbeiten - 4711 - "));
    EXPECT_EQ(main->mdiChildren(), (QList<Form*>{customers, order}));
    EXPECT_EQ(main->activeMdiChild(), customers);
    EXPECT_EQ(order->className(), QStringLiteral("TFAuftrag"));
    EXPECT_EQ(customers->objectName(), QStringLiteral("FKunden"));

    // their system menus: the sub-window's own entries, then ours
    const QList<int> expected{1124, 1127, 1128, 1129, 1130, 1125, 1126};
    QMenu* orderMenu = order->mdiSubWindow()->systemMenu();
    ASSERT_NE(orderMenu, nullptr);
    EXPECT_EQ(order->systemMenu(), orderMenu);
    EXPECT_EQ(ourCommands(orderMenu), expected);
    EXPECT_EQ(ourCommands(customers->mdiSubWindow()->systemMenu()), expected);
    for (QAction* a : orderMenu->actions()) {
        if (a->data().toInt() == 1126)
            a->trigger();
    }
    EXPECT_EQ(order->commands, QList<int>{1126});
    EXPECT_TRUE(customers->commands.isEmpty());

    // activation follows the active sub-window
    EXPECT_EQ(customers->events.count(QStringLiteral("activate")), 1);
    order->bringToFront();
    processMessages();
    EXPECT_EQ(main->activeMdiChild(), order);
    EXPECT_EQ(customers->events.last(), QStringLiteral("deactivate"));
    EXPECT_EQ(order->events.last(), QStringLiteral("activate"));

    // position and size as the layout store reads and writes them
    order->setBounds(QRect(10, 20, 450, 280));
    EXPECT_EQ(order->bounds(), QRect(10, 20, 450, 280));
    order->setFormWindowState(WindowState::Maximized);
    EXPECT_EQ(order->formWindowState(), WindowState::Maximized);
    order->setFormWindowState(WindowState::Normal);
    EXPECT_EQ(order->bounds(), QRect(10, 20, 450, 280));

    // closing the main window asks every child first
    bool orderMayClose = false;
    order->onCloseQuery = [&](Form&, bool& can) { can = orderMayClose; };
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(order->isVisible());

    // the sub-window's close button runs the form's close sequence
    QPointer<Form> pCustomers(customers);
    customers->mdiSubWindow()->close();
    EXPECT_TRUE(customers->isReleased());
    processMessages();
    EXPECT_TRUE(pCustomers.isNull());
    EXPECT_EQ(main->mdiChildren(), QList<Form*>{order});
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    orderMayClose = true;
    QStringList seen;
    order->onDestroy = [&](Form& f) { seen = static_cast<TFAuftrag&>(f).events; };
    QPointer<Form> pOrder(order);
    EXPECT_TRUE(order->close());
    processMessages();
    EXPECT_TRUE(pOrder.isNull());
    EXPECT_TRUE(main->mdiChildren().isEmpty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(seen.contains(QStringLiteral("deactivate")));

    main->free();
    EXPECT_EQ(Screen::instance().mainForm(), nullptr);
}

TEST(MdiDemo, MinimiseOnCloseAndKeysOfAChild)
{
    auto* main = createForm<MdiMainWindow>();
    main->show();
    auto* f = createForm<TFKunden>(main);
    f->onClose = nullptr;  // the default close action of an MDI child: minimise
    QList<int> keys;
    f->onKeyDown = [&](Form&, KeyEventArgs& k) { keys << k.key; };
    auto* edit = new QLabel(f);
    f->show();
    processMessages();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(f->formWindowState(), WindowState::Minimized);
    EXPECT_FALSE(f->isReleased());
    f->performSystemCommand(SystemCommand::Restore);
    EXPECT_EQ(f->formWindowState(), WindowState::Normal);
    // the child's keys go to the child form, not to the main window
    QList<int> mainKeys;
    main->setKeyPreview(true);
    main->onKeyDown = [&](Form&, KeyEventArgs& k) { mainKeys << k.key; };
    sendKeyClick(edit, Qt::Key_F8);
    EXPECT_EQ(keys, QList<int>{Qt::Key_F8});
    EXPECT_TRUE(mainKeys.isEmpty());
    // the main window frees its children with it
    QPointer<Form> p(f);
    bool childDestroyed = false;
    f->onDestroy = [&](Form&) { childDestroyed = true; };
    main->release();
    processMessages();
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(p.isNull());
}


namespace {

// a form laid out for a larger screen, with a content that needs more room
// than its designed size
class TFBreit : public TFDemoBase {
    Q_OBJECT
public:
    explicit TFBreit(QWidget* owner = nullptr) : TFDemoBase(owner) { resize(1850, 400); }
};

class TFEng : public TFDemoBase {
    Q_OBJECT
public:
    explicit TFEng(QWidget* owner = nullptr) : TFDemoBase(owner)
    {
        auto* inhalt = new QLabel(QStringLiteral("Lieferschein"), this);
        inhalt->setMinimumSize(600, 450);
        auto* l = new QVBoxLayout(this);
        l->addWidget(inhalt);
        resize(400, 350);
    }
};

} // namespace

TEST(MdiDemo, WindowsOpenInsideTheWorkAreaAtASizeTheirContentFits)
{
    auto* main = createForm<MdiMainWindow>();
    main->setBounds(QRect(0, 0, 1200, 800));
    main->show();
    processMessages();
    const QRect bereich = main->mdiArea()->viewport()->rect();

    // too wide and placed left of the work area: cut to it and moved in
    auto* breit = createForm<TFBreit>(main);
    breit->setBounds(QRect(-300, 40, 1850, 400));
    breit->show();
    processMessages();
    EXPECT_TRUE(bereich.contains(breit->mdiSubWindow()->geometry())) << breit->mdiSubWindow()->geometry().x();
    EXPECT_EQ(breit->mdiSubWindow()->width(), bereich.width());

    // designed smaller than its content: opens at the content's size
    auto* eng = createForm<TFEng>(main);
    eng->show();
    processMessages();
    EXPECT_GE(eng->width(), 600);
    EXPECT_GE(eng->height(), 450);
    EXPECT_TRUE(bereich.contains(eng->mdiSubWindow()->geometry()));

    // the work area shrinks (a bar shown beside it): its windows stay inside
    main->setBounds(QRect(0, 0, 1100, 700));
    processMessages();
    const QRect kleiner = main->mdiArea()->viewport()->rect();
    EXPECT_TRUE(kleiner.contains(breit->mdiSubWindow()->geometry())) << breit->mdiSubWindow()->width();
    EXPECT_TRUE(kleiner.contains(eng->mdiSubWindow()->geometry()));

    // tiled side by side: the children need more room than the work area
    // has, the main window keeps its size
    for (int i = 0; i < 3; ++i)
        createForm<TFEng>(main)->show();
    processMessages();
    const QSize vorher = main->size();
    main->mdiArea()->tileSubWindows();
    processMessages();
    EXPECT_EQ(main->size(), vorher);

    // a window of its own, wider than the screen, centred by its rule:
    // cut to the screen's free area
    auto* dialog = createForm<TFKunden>();
    dialog->setFormStyle(FormStyle::Normal);
    dialog->setPosition(FormPosition::ScreenCenter);
    const QRect frei = dialog->screen()->availableGeometry();
    dialog->resize(frei.width() + 300, 250);
    dialog->show();
    processMessages();
    EXPECT_LE(dialog->width(), frei.width());
    EXPECT_GE(dialog->frameGeometry().left(), frei.left());
    EXPECT_GE(dialog->frameGeometry().top(), frei.top());
    EXPECT_EQ(dialog->height(), 250);
    dialog->free();
    main->free();
    processMessages();
}

// A dialog its program did not place opens centred on the window it belongs
// to (an MDI child's dialog on the main window, a dialog without an owner
// on the main window too); one placed by its program stays where it was put.
TEST(MdiDemo, ADialogOpensCentredOnItsWindow)
{
    auto* main = createForm<MdiMainWindow>();
    main->setBounds(QRect(40, 30, 1000, 700));
    main->show();
    processMessages();
    auto* kind = createForm<TFAuftrag>(main);
    kind->show();
    processMessages();
    struct Fall {
        const char* name;
        QWidget* eigner;
        bool gesetzt;
    };
    const Fall faelle[] = {
        {"dialog of an MDI child", kind, false},
        {"dialog without an owner", nullptr, false},
        {"dialog placed by its program", kind, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto* d = createForm<Form>(f.eigner);
        d->setFormStyle(FormStyle::Normal);
        d->resize(300, 200);
        if (f.gesetzt)
            d->move(7, 9);
        QRect gezeigt;
        Form::setModalDriver([&gezeigt](Form& m) {
            gezeigt = m.frameGeometry();
            m.setModalResult(mrCancel);
        });
        d->showModal();
        Form::setModalDriver(nullptr);
        if (f.gesetzt)
            EXPECT_EQ(gezeigt.topLeft(), QPoint(7, 9));
        else
            EXPECT_LE((gezeigt.center() - main->frameGeometry().center()).manhattanLength(), 8)
                << gezeigt.x() << "," << gezeigt.y();
        d->free();
    }
    main->free();
    processMessages();
}

// A window whose content needs more room than the work area has (a form
// laid out for a tall screen) opens inside the area and scrolls its content;
// its buttons stay in the window and are reached by scrolling. A window that
// fits keeps its layout as it is.
TEST(MdiDemo, AWindowTallerThanTheWorkAreaScrolls)
{
    auto* main = createForm<MdiMainWindow>();
    main->setBounds(QRect(0, 0, 1000, 700));
    main->show();
    processMessages();
    const QRect bereich = main->mdiArea()->viewport()->rect();
    struct Fall {
        const char* name;
        int inhalt;
        bool rollt;
    };
    const Fall faelle[] = {{"content of 1530 pixels", 1530, true}, {"content of 300 pixels", 300, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto* hoch = createForm<TFDemoBase>(main);
        auto* l = new QVBoxLayout(hoch);
        auto* inhalt = new QLabel(QStringLiteral("Fertigungsdisposition"), hoch);
        inhalt->setMinimumSize(600, f.inhalt);
        l->addWidget(inhalt, 1);
        auto* knopf = new QPushButton(QStringLiteral("Schließen"), hoch);
        l->addWidget(knopf);
        hoch->resize(700, 500);
        hoch->show();
        processMessages();
        hoch->setFormWindowState(WindowState::Maximized);
        processMessages();
        EXPECT_TRUE(bereich.contains(hoch->mdiSubWindow()->geometry())) << hoch->mdiSubWindow()->height();
        auto* rollen = hoch->findChild<QScrollArea*>();
        EXPECT_EQ(rollen != nullptr, f.rollt);
        if (rollen) {
            EXPECT_TRUE(rollen->widget()->isAncestorOf(knopf));
            EXPECT_GE(rollen->widget()->height(), f.inhalt);
        } else {
            EXPECT_EQ(knopf->parentWidget(), hoch);
        }
        hoch->free();
        processMessages();
    }
    main->free();
    processMessages();
}

#include "mdi_demo_test.moc"
