// The form's life cycle: create step, close query, close actions, destroy,
// key preview, the system menu and modal results.
#include <gtest/gtest.h>

#include "qtprint.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

using namespace mv::vcl;

namespace {

class TFTestForm : public Form {
    Q_OBJECT
public:
    explicit TFTestForm(QWidget* owner = nullptr) : Form(owner)
    {
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edt_Name"));
        edit->setGeometry(10, 10, 200, 24);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btn_OK"));
        ok->setGeometry(10, 40, 80, 24);
        cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
        cancel->setObjectName(QStringLiteral("btn_Abbrechen"));
        cancel->setGeometry(100, 40, 80, 24);
        resize(300, 120);
        onCreate = [this](Form&) { log << QStringLiteral("create:") + (edit ? QStringLiteral("edit") : QString()); };
        onShow = [this](Form&) { log << QStringLiteral("show"); };
        onHide = [this](Form&) { log << QStringLiteral("hide"); };
        onDestroy = [this](Form&) {
            // the whole form is still there
            log << QStringLiteral("destroy:") + findComponent(QStringLiteral("edt_Name"))->objectName();
        };
    }
    ~TFTestForm() override
    {
        if (destroyedFlag)
            *destroyedFlag = true;
    }
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
    QStringList log;
    bool* destroyedFlag = nullptr;

protected:
    void initialize() override { log << QStringLiteral("initialize"); }
};

class TFOtherName : public TFTestForm {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAuftrag")
public:
    using TFTestForm::TFTestForm;
};

class TFDerived : public TFOtherName {
    Q_OBJECT
public:
    using TFOtherName::TFOtherName;
};

} // namespace

TEST(Form, CreateStepRunsAfterTheConstructorsWithNames)
{
    QStringList announced;
    auto conn = QObject::connect(&Screen::instance(), &Screen::formCreated,
                                 [&](Form* f) { announced << f->className(); });
    auto* f = createForm<TFTestForm>();
    QObject::disconnect(conn);
    EXPECT_EQ(f->log, (QStringList{QStringLiteral("initialize"), QStringLiteral("create:edit")}));
    EXPECT_EQ(announced, QStringList{QStringLiteral("TFTestForm")});
    EXPECT_EQ(f->className(), QStringLiteral("TFTestForm"));
    EXPECT_EQ(f->objectName(), QStringLiteral("FTestForm"));
    EXPECT_TRUE(f->inheritsClass(QStringLiteral("Form")));
    EXPECT_TRUE(Screen::instance().forms().contains(f));
    // the step runs once, also when shown
    f->show();
    EXPECT_EQ(f->log.count(QStringLiteral("create:edit")), 1);
    f->free();
    EXPECT_FALSE(Screen::instance().forms().contains(f));

    // a class name of its own, and a subclass without one reports its C++ name
    auto* g = createForm<TFOtherName>();
    EXPECT_EQ(g->className(), QStringLiteral("TFAuftrag"));
    EXPECT_EQ(componentClassName(g), QStringLiteral("TFAuftrag"));
    auto* h = createForm<TFDerived>();
    EXPECT_EQ(h->className(), QStringLiteral("TFDerived"));
    EXPECT_TRUE(h->inheritsClass(QStringLiteral("TFAuftrag")));
    EXPECT_FALSE(g->inheritsClass(QStringLiteral("TFDerived")));
    g->free();
    h->free();

    // a form made with new runs its create step on the first show
    auto* late = new TFTestForm;
    EXPECT_FALSE(late->created());
    late->show();
    EXPECT_TRUE(late->created());
    EXPECT_EQ(late->log.first(), QStringLiteral("initialize"));
    late->free();
}

TEST(Form, CloseQueryCanRefuse)
{
    auto* f = createForm<TFTestForm>();
    bool allow = false;
    int closes = 0;
    f->onCloseQuery = [&](Form&, bool& canClose) { canClose = allow; };
    f->onClose = [&](Form&, CloseAction&) { ++closes; };
    f->show();
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(closes, 0);
    // the window's own close request takes the same way
    QWidget* w = f;
    w->close();
    EXPECT_TRUE(f->isVisible());

    allow = true;
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(f->isReleased());  // a plain window hides by default
    EXPECT_TRUE(f->log.contains(QStringLiteral("hide")));
    f->free();
}

TEST(Form, CloseActions)
{
    // Free: hidden at once, destroyed once waiting events ran, onDestroy first
    {
        bool gone = false;
        auto* f = createForm<TFTestForm>();
        f->destroyedFlag = &gone;
        QStringList seen;
        f->onDestroy = [&](Form& form) { seen << form.findComponent(QStringLiteral("btn_OK"))->objectName(); };
        f->onClose = [](Form&, CloseAction& a) { a = CloseAction::Free; };
        QPointer<Form> p(f);
        f->show();
        EXPECT_TRUE(f->close());
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->isReleased());
        EXPECT_FALSE(gone);
        f->show();  // a released form is not shown again
        EXPECT_FALSE(f->isVisible());
        processMessages();
        EXPECT_TRUE(gone);
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(seen, QStringList{QStringLiteral("btn_OK")});
    }
    // None: stays open
    {
        auto* f = createForm<TFTestForm>();
        f->onClose = [](Form&, CloseAction& a) { a = CloseAction::None; };
        f->show();
        EXPECT_FALSE(f->close());
        EXPECT_TRUE(f->isVisible());
        f->free();
    }
    // the show handler closes a form that frees itself: it never appears
    {
        auto* f = createForm<TFTestForm>();
        f->onShow = [](Form& form) { form.close(); };
        f->onClose = [](Form&, CloseAction& a) { a = CloseAction::Free; };
        QPointer<Form> p(f);
        f->show();
        EXPECT_FALSE(f->isVisible());
        processMessages();
        EXPECT_TRUE(p.isNull());
    }
}

TEST(Form, DestroyStepReachesOwnedForms)
{
    auto* outer = createForm<TFTestForm>();
    auto* inner = createForm<TFTestForm>();
    inner->setObjectName(QStringLiteral("FInnen"));
    inner->embedIn(outer);
    QStringList order;
    outer->onDestroy = [&](Form&) { order << QStringLiteral("outer"); };
    inner->onDestroy = [&](Form&) { order << QStringLiteral("inner"); };
    // the embedded form is a component of the outer one; its own components are not
    QStringList names;
    for (const ComponentInfo& c : outer->components())
        names << c.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("edt_Name"), QStringLiteral("btn_OK"),
                                  QStringLiteral("btn_Abbrechen"), QStringLiteral("FInnen")}));
    outer->release();
    processMessages();
    EXPECT_EQ(order, (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));
}

TEST(Form, SystemMenuCommandsReachTheForm)
{
    auto* f = createForm<TFTestForm>();
    QList<int> received;
    f->onSystemCommand = [&](Form& form, int id, bool& handled) {
        received << id;
        if (id == 1125)
            form.setSystemMenuItemChecked(1125, !form.systemMenuItem(1125)->checked);
        handled = true;
    };
    f->addSystemMenuSeparator();
    f->addSystemMenuItem(1124, QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)"));
    f->addSystemMenuSeparator();
    f->addSystemMenuItem(1125, QStringLiteral("SQL-Anzeige aktivieren"), true);
    ASSERT_EQ(f->systemMenuItems().size(), 4);
    EXPECT_TRUE(f->systemMenuItems().at(0).separator());

    QMenu* menu = f->systemMenu();
    ASSERT_NE(menu, nullptr);
    QAction* sql = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->data().toInt() == 1125)
            sql = a;
    }
    ASSERT_NE(sql, nullptr);
    EXPECT_EQ(sql->text(), QStringLiteral("SQL-Anzeige aktivieren"));
    sql->trigger();
    EXPECT_TRUE(f->systemMenuItem(1125)->checked);
    // the menu was rebuilt with the new check mark
    bool checked = false;
    for (QAction* a : f->systemMenu()->actions()) {
        if (a->data().toInt() == 1125) {
            checked = a->isChecked();
            a->trigger();  // twice: off again
        }
    }
    EXPECT_TRUE(checked);
    EXPECT_FALSE(f->systemMenuItem(1125)->checked);
    f->performSystemCommand(1124);
    EXPECT_EQ(received, (QList<int>{1125, 1125, 1124}));
    EXPECT_TRUE(f->removeSystemMenuItem(1124));
    EXPECT_EQ(f->systemMenuItem(1124), nullptr);
    f->free();
}

TEST(Form, KeyPreviewSeesKeysBeforeTheControls)
{
    auto* f = createForm<TFTestForm>();
    f->show();
    QList<int> keys;
    f->onKeyDown = [&](Form&, KeyEventArgs& k) {
        keys << k.key;
        if (k.key == Qt::Key_X)
            k.key = 0;  // consumed
    };
    f->onKeyPress = [&](Form&, KeyPressArgs& k) {
        if (k.key == QLatin1Char('.'))
            k.key = QLatin1Char(',');
    };
    // off: the form sees nothing of its controls' keys
    sendText(f->edit, QStringLiteral("a"));
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(f->edit->text(), QStringLiteral("a"));

    f->setKeyPreview(true);
    sendText(f->edit, QStringLiteral("x1.5"));
    EXPECT_EQ(f->edit->text(), QStringLiteral("a1,5"));
    EXPECT_EQ(keys.count(Qt::Key_X), 1);
    // a key the edit does not use travels up to the form: seen once only
    keys.clear();
    sendKeyClick(f->edit, Qt::Key_F5);
    EXPECT_EQ(keys, QList<int>{Qt::Key_F5});
    f->free();
}

TEST(Form, ModalResults)
{
    // a driver stands in for the user: the OK button's modal result ends it
    {
        auto* f = createForm<TFTestForm>();
        f->setModalResultButton(f->ok, mrOk);
        int closes = 0;
        f->onClose = [&](Form&, CloseAction&) { ++closes; };
        Form::setModalDriver([](Form& form) {
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.isModal());
            static_cast<TFTestForm&>(form).ok->click();
        });
        EXPECT_EQ(f->showModal(), mrOk);
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(f->isModal());
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(f->log.count(QStringLiteral("show")), 1);
        EXPECT_EQ(f->log.count(QStringLiteral("hide")), 1);
        // a refusing close query keeps it open; the driver tries again
        bool allow = false;
        f->onCloseQuery = [&](Form&, bool& can) { can = allow; };
        Form::setModalDriver([&](Form& form) {
            form.setModalResult(mrYes);
            EXPECT_EQ(form.modalResult(), mrNone);
            EXPECT_TRUE(form.isVisible());
            allow = true;
            form.setModalResult(mrYes);
        });
        EXPECT_EQ(f->showModal(), mrYes);
        // a driver that leaves no result: closed as Cancel
        Form::setModalDriver([](Form&) {});
        EXPECT_EQ(f->showModal(), mrCancel);
        // a close after the result was given keeps the result
        Form::setModalDriver([](Form& form) {
            form.setModalResult(mrOk);
            form.close();
        });
        EXPECT_EQ(f->showModal(), mrOk);
        Form::setModalDriver(nullptr);
        f->free();
    }
    // the real loop: Escape clicks the cancel button
    {
        auto* f = createForm<TFTestForm>();
        f->setModalResultButton(f->cancel, mrAbort);
        f->setCancelButton(f->cancel);
        QTimer::singleShot(0, f, [f] { sendKeyClick(f->edit, Qt::Key_Escape); });
        EXPECT_EQ(f->showModal(), mrAbort);
        // free on close after a modal run
        f->onClose = [](Form&, CloseAction& a) { a = CloseAction::Free; };
        QPointer<Form> p(f);
        QTimer::singleShot(0, f, [f] { f->close(); });
        EXPECT_EQ(f->showModal(), mrCancel);
        processMessages();
        EXPECT_TRUE(p.isNull());
    }
    // an MDI child cannot be modal
    {
        auto* f = createForm<TFTestForm>();
        f->setFormStyle(FormStyle::MdiChild);
        EXPECT_THROW(f->showModal(), FormError);
        f->free();
    }
}

TEST(Form, BoundsAndStateBeforeTheFirstShow)
{
    auto* f = createForm<TFTestForm>();
    f->setFormStyle(FormStyle::MdiChild);
    f->setBounds(QRect(20, 30, 400, 300));
    f->setFormWindowState(WindowState::Maximized);
    EXPECT_EQ(f->bounds(), QRect(20, 30, 400, 300));
    EXPECT_EQ(f->formWindowState(), WindowState::Maximized);
    f->free();

    // a window given its outer rectangle before it has a frame keeps that
    // rectangle once shown: the frame comes off the client size
    auto* g = createForm<TFTestForm>();
    g->setBounds(QRect(50, 60, 320, 200));
    EXPECT_EQ(g->bounds(), QRect(50, 60, 320, 200));
    g->show();
    EXPECT_EQ(g->bounds().size(), g->frameGeometry().size());
    EXPECT_EQ(g->bounds().size(), QSize(320, 200));
    g->free();
}

TEST(Form, WindowMessagesByHandle)
{
    auto* a = createForm<TFTestForm>();
    auto* b = createForm<TFTestForm>();
    EXPECT_NE(a->handle(), 0);
    EXPECT_NE(a->handle(), b->handle());
    EXPECT_EQ(Screen::instance().findForm(b->handle()), b);
    QStringList got;
    b->onMessage = [&](Form& f, WindowMessage& m) {
        got << QString::number(m.message) + QLatin1Char('/') + QString::number(m.wParam) + QLatin1Char('/') + m.text;
        if (m.message == 1124)
            m.result = 1;
    };
    const QString text = QStringLiteral("FENSTERHANDLE=%1\r\nAUFTRAGNR=4711").arg(b->handle());
    EXPECT_EQ(b->sendMessage(1124, 1, text), 1);
    EXPECT_EQ(a->sendMessage(1124, 1, text), 0);  // nobody answers
    b->postMessage(3025);
    EXPECT_EQ(got.size(), 1);
    processMessages();
    EXPECT_EQ(got, (QStringList{QStringLiteral("1124/1/") + text, QStringLiteral("3025/0/")}));
    // a message posted to a form that goes first is dropped
    b->postMessage(3025);
    const qint64 gone = b->handle();
    b->free();
    processMessages();
    EXPECT_EQ(got.size(), 2);
    EXPECT_EQ(Screen::instance().findForm(gone), nullptr);
    a->free();
}

TEST(Form, ActivationOfWindows)
{
    auto* a = createForm<TFTestForm>();
    auto* b = createForm<TFTestForm>();
    QStringList events;
    a->onActivate = [&](Form&) { events << QStringLiteral("a+"); };
    a->onDeactivate = [&](Form&) { events << QStringLiteral("a-"); };
    b->onActivate = [&](Form&) { events << QStringLiteral("b+"); };
    a->show();
    a->activateWindow();
    processMessages();
    b->show();
    b->activateWindow();
    processMessages();
    EXPECT_EQ(events, (QStringList{QStringLiteral("a+"), QStringLiteral("a-"), QStringLiteral("b+")}));
    EXPECT_EQ(Screen::instance().activeForm(), b);
    a->free();
    b->free();
}

TEST(Form, AFormDeletedWithTheFocusInAFieldCallsNoneOfItsSlotsOnceGone)
{
    // deleting an active form moves the focus out of its field while the
    // widget part is taken down; the field's signal must not reach the
    // derived form, whose members are gone by then
    auto* f = createForm<TFTestForm>();
    bool destroyed = false;
    bool calledAfter = false;
    f->destroyedFlag = &destroyed;
    QObject::connect(f->edit, &QLineEdit::editingFinished, f, [&] {
        if (destroyed)
            calledAfter = true;
    });
    f->show();
    f->activateWindow();
    f->edit->setFocus();
    processMessages();
    ASSERT_TRUE(f->edit->hasFocus());
    f->edit->insert(QStringLiteral("10001"));   // typed, not yet left
    delete f;
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(calledAfter);
}

#include "form_test.moc"
