#pragma once
// The form: a window of the program with the life cycle its base forms
// expect. A form lives as an MDI child (in a QMdiSubWindow of the main
// form's MDI area), as a modal dialog (showModal), as a plain window, or
// embedded in another form; a form of style MdiForm is itself the frame.
//
// Life cycle
//   create   createForm<T>(owner, …) constructs the form and then runs its
//            create step (afterConstruction: subclasses' set-up, then
//            doCreate / onCreate), so a create handler sees every component
//            the constructors made. A form made with plain `new` runs the
//            step when it is first shown.
//   show     show(): onShow before the window appears (a handler may close
//            the form; a released form is not shown); MDI children are put
//            into their sub-window on the first show.
//   activate onActivate / onDeactivate when the form (or its MDI child
//            window) becomes or stops being the active one.
//   close    close(): the close query (closeQuery / onCloseQuery, an MDI
//            frame also asks its children) may refuse; onClose then picks the
//            close action: Free (released: destroyed once waiting events
//            ran), Hide, Minimize or None. Defaults: Minimize for MDI
//            children, Hide for the others; the main form quits the program.
//            A modal form closes when its modal result is set.
//   destroy  release() / free(): onDestroy runs while the whole form (and
//            every component) still exists, then embedded and child forms
//            get theirs, then the form is deleted. A form deleted with plain
//            `delete` skips onDestroy.
//
// Names: objectName() is the form's component name ("FAuftrag"), className()
// its class name ("TFAuftrag"): the C++ class name without namespace unless
// the class sets Q_CLASSINFO("VclClass", …) or setClassName is called, so
// every form class declares Q_OBJECT.
#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"

class QEventLoop;

namespace mv::vcl {

enum class FormStyle { Normal, MdiChild, MdiForm, StayOnTop };
enum class CloseAction { None, Hide, Free, Minimize };
enum class WindowState { Normal, Minimized, Maximized };
// where a window appears on its first show
enum class FormPosition { Designed, ScreenCenter, OwnerFormCenter, MainFormCenter };

// The standard commands of a window's system menu (as the task bar and the
// main window's window menu send them).
namespace SystemCommand {
constexpr int Size = 0xF000;
constexpr int Move = 0xF010;
constexpr int Minimize = 0xF020;
constexpr int Maximize = 0xF030;
constexpr int Close = 0xF060;
constexpr int Restore = 0xF120;
} // namespace SystemCommand

// A key as the form sees it before its controls: setting key to 0 (or
// handled) keeps it from the control.
struct KeyEventArgs {
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool handled = false;
    bool consumed() const { return handled || key == 0; }
};
// A typed character: set to QChar() to drop it, or change it.
struct KeyPressArgs {
    QChar key;
};

struct SystemMenuItem {
    int id = 0;  // 0 for a separator
    QString text;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool separator() const { return id == 0; }
};

// A message sent or posted to a form (the program's own window messages:
// a message number, a number and a text); the receiver may set a result.
struct WindowMessage {
    int message = 0;
    qint64 wParam = 0;
    QString text;
    qint64 result = 0;
    bool handled = false;
};

// The class name a meta-object stands for (what Form::className() gives
// for an instance of exactly that class): its own "VclClass" class info,
// else the C++ class name without namespace.
QString classNameOf(const QMetaObject* mo);

class FormError : public std::runtime_error {
public:
    explicit FormError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
public:
    // owner: the form (or widget) that owns this one; it becomes a window of
    // its own on top of the owner, and is freed with it
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // --- names -------------------------------------------------------------
    QString className() const;
    void setClassName(const QString& name) { m_className = name; }
    bool inheritsClass(const QString& name) const;  // this class or a base form class
    // components below the form (see components.h)
    QList<ComponentInfo> components() const { return componentsOf(this); }
    QObject* findComponent(const QString& name) const { return findComponentIn(this, name); }
    template <class T>
    T* findComponent(const QString& name) const { return qobject_cast<T*>(findComponent(name)); }

    // --- plain properties ---------------------------------------------------
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& text) { setWindowTitle(text); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    FormPosition position() const { return m_position; }
    void setPosition(FormPosition p) { m_position = p; }

    // --- style --------------------------------------------------------------
    FormStyle formStyle() const { return m_style; }
    // MdiChild before the first show; MdiForm creates the MDI area
    void setFormStyle(FormStyle style);
    // places the form inside `parent` (a panel of another form)
    void embedIn(QWidget* parent);
    // Places the form inside `parent` (a widget of `host`) as a part of
    // `host`: its components count as the host's (componentsOf and
    // findComponentIn of the host descend into it, the part itself is no
    // component) and it reports the host's class (componentClassName), so
    // what the rights, the dictionary and the layouts do with the host
    // covers it. A part is no form of the program's list (Screen::forms,
    // formCreated, formDestroying) and runs no set-up step of its own
    // (initialize): its create step (afterConstruction) runs the create
    // handler only, when the host runs it.
    void embedAsPartOf(Form* host, QWidget* parent);
    // the form this one is a part of (nullptr: none)
    Form* partOf() const { return m_partOf; }

    // --- MDI child ----------------------------------------------------------
    bool isMdiChild() const { return m_sub != nullptr; }
    QMdiSubWindow* mdiSubWindow() const { return m_sub; }
    // the frame the child goes to (default: Screen's main form)
    Form* mdiHost() const;
    // the least size the form's content needs, measured anew (what was
    // hidden or shown since the last measure counts)
    QSize neededSize();
    void setMdiHost(Form* host) { m_host = host; }

    // --- MDI frame ----------------------------------------------------------
    QMdiArea* mdiArea() const { return m_mdiArea; }
    // children in window order, the active (topmost) first
    QList<Form*> mdiChildren() const;
    Form* activeMdiChild() const;
    void cascade();
    void tile();
    void arrangeIcons();

    // --- position and size ---------------------------------------------------
    // outer rectangle (for an MDI child within the MDI area, else on the
    // screen or in the parent); settable before the first show
    QRect bounds() const;
    void setBounds(const QRect& r);
    int clientWidth() const { return width(); }
    int clientHeight() const { return height(); }
    void setClientSize(int w, int h);
    WindowState formWindowState() const;
    void setFormWindowState(WindowState s);
    void bringToFront();

    // --- showing and closing --------------------------------------------------
    void setVisible(bool visible) override;
    // the close sequence; true when the form closed (shadows QWidget::close)
    bool close();
    // close, then destroyed once waiting events ran
    void release();
    // destroyed now (not from inside one of its own handlers: use release)
    void free();
    bool isReleased() const { return m_released; }
    bool isDestroying() const { return m_destroying; }

    // --- modal ----------------------------------------------------------------
    // shows the form modal and returns its modal result
    int showModal();
    bool isModal() const { return m_inModal; }
    int modalResult() const { return m_modalResult; }
    // while shown modal, a result other than mrNone closes the form
    void setModalResult(int result);
    // a click on `button` sets the modal result
    void setModalResultButton(QAbstractButton* button, int result);
    // Enter clicks the default button, Escape the cancel button (unless a
    // control uses the key)
    void setDefaultButton(QAbstractButton* b) { m_defaultButton = b; }
    void setCancelButton(QAbstractButton* b) { m_cancelButton = b; }
    // Tests: called instead of the modal loop once the form is shown; the
    // driver fills the form and sets the modal result. A form left without a
    // result is closed as Cancel. nullptr restores the loop.
    using ModalDriver = std::function<void(Form&)>;
    static void setModalDriver(ModalDriver driver);

    // --- system menu -------------------------------------------------------------
    // Our commands of the window's system menu (appended after the window's
    // own entries; an MDI child shows them in its sub-window's menu).
    void addSystemMenuItem(int id, const QString& text, bool checkable = false);
    void addSystemMenuSeparator();
    void setSystemMenuItemText(int id, const QString& text);
    void setSystemMenuItemChecked(int id, bool checked);
    void setSystemMenuItemEnabled(int id, bool enabled);
    bool removeSystemMenuItem(int id);
    const QList<SystemMenuItem>& systemMenuItems() const { return m_sysItems; }
    const SystemMenuItem* systemMenuItem(int id) const;
    // the live menu (the MDI sub-window's, or the form's own one)
    QMenu* systemMenu();
    void showSystemMenu(const QPoint& globalPos);
    // runs a command as if chosen in the system menu: the standard ones
    // (SystemCommand) act on the window, all others go to systemCommand
    void performSystemCommand(int id);

    // --- window messages -----------------------------------------------------------
    // a number that stands for the form's window during this run (never 0,
    // never reused); Screen::findForm finds the form by it
    qint64 handle() const { return m_handle; }
    // delivers a message now and returns its result
    qint64 sendMessage(int message, qint64 wParam = 0, const QString& text = QString());
    // delivers a message once waiting events ran (dropped when the form is gone)
    void postMessage(int message, qint64 wParam = 0, const QString& text = QString());

    // --- the create step ---------------------------------------------------------
    // runs once: subclasses' set-up, then the create handler
    void afterConstruction();
    bool created() const { return m_created; }

    // --- events --------------------------------------------------------------------
    std::function<void(Form&)> onCreate;
    std::function<void(Form&)> onShow;
    std::function<void(Form&)> onHide;
    std::function<void(Form&)> onActivate;
    std::function<void(Form&)> onDeactivate;
    std::function<void(Form&, bool& canClose)> onCloseQuery;
    std::function<void(Form&, CloseAction& action)> onClose;
    std::function<void(Form&)> onDestroy;
    std::function<void(Form&)> onResize;
    std::function<void(Form&, KeyEventArgs&)> onKeyDown;
    std::function<void(Form&, KeyEventArgs&)> onKeyUp;
    std::function<void(Form&, KeyPressArgs&)> onKeyPress;
    // a command of our system menu; set handled to keep it from the window
    std::function<void(Form&, int id, bool& handled)> onSystemCommand;
    std::function<void(Form&, WindowMessage&)> onMessage;

    // layer internals
    void keyPreviewDown(KeyEventArgs& args) { keyDown(args); }
    void keyPreviewUp(KeyEventArgs& args) { keyUp(args); }
    void keyPreviewPress(KeyPressArgs& args) { keyPress(args); }
    void subWindowClosing();
    void subWindowDestroyed();
    void setActiveState(bool active);
    void beforeDestruction();

protected:
    // Overridable steps; the defaults raise the events.
    // Subclasses' set-up before the create handler (base forms).
    virtual void initialize() {}
    virtual void doCreate();
    virtual void doShow();
    virtual void doHide();
    virtual void doActivate();
    virtual void doDeactivate();
    virtual bool closeQuery();
    virtual void doClose(CloseAction& action);
    virtual void doDestroy();
    virtual void keyDown(KeyEventArgs& args);
    virtual void keyUp(KeyEventArgs& args);
    virtual void keyPress(KeyPressArgs& args);
    // a command of our system menu; true when it was handled
    virtual bool systemCommand(int id);
    // a window message (default: onMessage)
    virtual void messageReceived(WindowMessage& message);

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    bool runCloseSequence(CloseAction& action);
    void closeModal();
    void applyCloseAction(CloseAction action);
    bool attachToHost();
    void applyFirstPosition();
    void rebuildSystemMenu();
    void systemMenuTriggered(QAction* a);
    void onSubWindowActivated(QMdiSubWindow* sub);
    bool handleDialogKey(QKeyEvent* e);

    QString m_className;
    qint64 m_handle;
    int m_tag = 0;
    bool m_keyPreview = false;
    FormStyle m_style = FormStyle::Normal;
    FormPosition m_position = FormPosition::Designed;

    QPointer<QMdiSubWindow> m_sub;
    QPointer<Form> m_host;
    QPointer<Form> m_partOf;
    QMdiArea* m_mdiArea = nullptr;
    QPointer<Form> m_activeChild;

    QRect m_pendingBounds;
    // the outer rectangle set on a window before it had its frame: the frame
    // is taken off its size once the window system reports it
    QRect m_boundsBeforeFrame;
    void takeOffFrame();
    WindowState m_pendingState = WindowState::Normal;
    bool m_positioned = false;

    bool m_created = false;
    bool m_creating = false;
    bool m_shownFired = false;
    bool m_inSetVisible = false;
    bool m_closing = false;
    bool m_released = false;
    bool m_destroying = false;
    bool m_active = false;

    bool m_inModal = false;
    int m_modalResult = mrNone;
    bool m_freeAfterModal = false;
    QEventLoop* m_modalLoop = nullptr;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;

    QList<SystemMenuItem> m_sysItems;
    QList<QAction*> m_sysActions;  // our entries in the live menu
    QPointer<QMenu> m_sysMenuShownIn;
    QMenu* m_ownSysMenu = nullptr;
};

// Constructs a form and runs its create step; a create step that throws
// destroys the form again and passes the error on.
template <class T, class... Args>
T* createForm(Args&&... args)
{
    T* form = new T(std::forward<Args>(args)...);
    try {
        form->afterConstruction();
    } catch (...) {
        form->free();
        throw;
    }
    return form;
}

} // namespace mv::vcl
