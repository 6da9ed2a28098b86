#include "platform/vcl/form.h"

#include <QAction>
#include <QMetaClassInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/vcl/keypreview.h"
#include "platform/vcl/screen.h"

namespace mv::vcl {

namespace {

// the window form that was activated last (Qt activates the new window
// before it deactivates the old one; forms see the old one go first)
QPointer<Form>& lastActiveWindow()
{
    static QPointer<Form> form;
    return form;
}

// A window's rectangle inside the room it is shown in: at least the size
// its content needs (`noetig`), at most the room's, and moved back inside
// when an edge lies outside. A content larger than the room is cut to it.
QRect imBereich(QRect r, const QSize& noetig, const QRect& bereich)
{
    if (!bereich.isValid())
        return r;
    r.setWidth(std::min(std::max(r.width(), noetig.width()), bereich.width()));
    r.setHeight(std::min(std::max(r.height(), noetig.height()), bereich.height()));
    if (r.right() > bereich.right())
        r.moveRight(bereich.right());
    if (r.bottom() > bereich.bottom())
        r.moveBottom(bereich.bottom());
    if (r.left() < bereich.left())
        r.moveLeft(bereich.left());
    if (r.top() < bereich.top())
        r.moveTop(bereich.top());
    return r;
}

// Keeps the windows of a work area inside it when the area shrinks (a bar
// shown beside it, the main window made smaller): a window is moved back
// in and cut to the area, never below its minimum size.
class ArbeitsbereichHalter : public QObject {
public:
    explicit ArbeitsbereichHalter(QMdiArea* area) : QObject(area), m_area(area)
    {
        area->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize && watched == m_area->viewport()) {
            const QRect bereich = m_area->viewport()->rect();
            for (QMdiSubWindow* sub : m_area->subWindowList())
                if (!sub->isMaximized() && !sub->isMinimized() && !bereich.contains(sub->geometry()))
                    sub->setGeometry(imBereich(sub->geometry(), sub->minimumSize(), bereich));
        }
        return false;
    }

private:
    QMdiArea* m_area;
};

// The content of a form taller or wider than the room it is shown in goes
// into a scroll area of the form (a form laid out in rows or columns; others
// keep their layout). False when nothing was changed.
bool inhaltRollbar(QWidget& f)
{
    auto* alt = qobject_cast<QBoxLayout*>(f.layout());
    if (!alt || f.findChild<QScrollArea*>(QStringLiteral("mv_Rollbereich"), Qt::FindDirectChildrenOnly))
        return false;
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("mv_Rollinhalt"));
    auto* neu = new QBoxLayout(alt->direction(), inhalt);
    // the margins stay outside (a side bar keeps the room it took there)
    neu->setContentsMargins(0, 0, 0, 0);
    neu->setSpacing(alt->spacing());
    // the rows move over with their stretch; widgets and nested layouts
    // follow their row into the content
    while (alt->count() > 0) {
        const int stretch = alt->stretch(0);
        QLayoutItem* item = alt->takeAt(0);
        if (QWidget* w = item->widget()) {
            const Qt::Alignment a = item->alignment();
            delete item;
            neu->addWidget(w, stretch, a);
        } else if (QLayout* l = item->layout()) {
            l->setParent(nullptr);
            neu->addLayout(l, stretch);
        } else {
            neu->addItem(item);
            if (stretch)
                neu->setStretch(neu->count() - 1, stretch);
        }
    }
    auto* rollen = new QScrollArea(&f);
    rollen->setObjectName(QStringLiteral("mv_Rollbereich"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setWidget(inhalt);
    alt->addWidget(rollen);
    // a minimum the form was given is its content's now
    inhalt->setMinimumSize(f.minimumSize());
    f.setMinimumSize(0, 0);
    return true;
}

// Drops the sizes a form's layouts noted before it was shown: a part hidden
// or shown meanwhile (by a right, a setting, a folded panel) tells only its
// own parent, and the parents above would still ask for the room it took.
void groessenVergessen(QWidget& f)
{
    for (QWidget* w : f.findChildren<QWidget*>())
        if (!w->isWindow())
            w->updateGeometry();
    for (QLayout* l : f.findChildren<QLayout*>())
        l->invalidate();
}

// The frame a window manager puts around a top-level window. The window
// system tells it only once the window is shown (some systems later still);
// before that the frame of another window shown stands in for it, and at
// least the frame that window managers commonly draw (a title bar and thin
// borders): a few pixels too many cost nothing, too few put the bottom of
// the window below the screen.
QMargins fensterrahmen(const QWidget& w)
{
    const auto rahmenVon = [](const QWidget& f) {
        const QRect aussen = f.frameGeometry();
        const QRect innen = f.geometry();
        return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                        aussen.bottom() - innen.bottom());
    };
    if (w.isVisible() && !w.isMaximized()) {
        const QMargins eigen = rahmenVon(w);
        if (!eigen.isNull())
            return eigen;
    }
    QMargins m(6, 32, 6, 6);
    for (QWidget* f : QApplication::topLevelWidgets())
        if (f != &w && f->isVisible() && !f->isMaximized() && !f->isFullScreen()
            && !(f->windowFlags() & Qt::FramelessWindowHint) && f->windowType() != Qt::Popup
            && f->windowType() != Qt::ToolTip) {
            const QMargins r = rahmenVon(*f);
            m = QMargins(std::max(m.left(), r.left()), std::max(m.top(), r.top()), std::max(m.right(), r.right()),
                         std::max(m.bottom(), r.bottom()));
        }
    return m;
}

Form::ModalDriver& modalDriver()
{
    static Form::ModalDriver driver;
    return driver;
}

QString stripNamespace(const char* name)
{
    QString s = QString::fromLatin1(name);
    const int sep = s.lastIndexOf(QLatin1String("::"));
    return sep >= 0 ? s.mid(sep + 2) : s;
}


// The sub-window an MDI child lives in: closing it runs the form's close
// sequence, and the form learns when it goes.
class FormSubWindow : public QMdiSubWindow {
public:
    explicit FormSubWindow(Form* form) : m_form(form) { setAttribute(Qt::WA_DeleteOnClose, false); }
    ~FormSubWindow() override
    {
        if (m_form)
            m_form->subWindowDestroyed();
    }
    void detach() { m_form = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (m_form)
            m_form->subWindowClosing();
    }

private:
    Form* m_form;
};

struct Flag {
    explicit Flag(bool& f) : ref(f), old(f) { ref = true; }
    ~Flag() { ref = old; }
    bool& ref;
    bool old;
};

} // namespace

QString classNameOf(const QMetaObject* mo)
{
    const int info = mo->indexOfClassInfo("VclClass");
    // a class info is inherited: only take it when this class declares it
    if (info >= mo->classInfoOffset())
        return QString::fromLatin1(mo->classInfo(info).value());
    return stripNamespace(mo->className());
}

// --- construction ------------------------------------------------------------------------

Form::Form(QWidget* owner) : QWidget(owner, owner ? Qt::Window : Qt::WindowFlags())
{
    static qint64 nextHandle = 0x10000;
    m_handle = ++nextHandle;
    Screen::instance().add(this);
    KeyPreviewFilter::install();
}

Form::~Form()
{
    // The derived form is gone already; taking the widget down moves the
    // focus out of a field, and what the field signals then would reach
    // slots of the gone form. Its children stay silent from here on (Qt
    // still reports their destruction).
    for (QObject* kind : findChildren<QObject*>())
        kind->blockSignals(true);
    Screen::instance().remove(this);
    if (m_modalLoop)
        m_modalLoop->exit();
    if (QMdiSubWindow* sub = m_sub.data()) {
        // the empty sub-window leaves the MDI area now and goes later (it
        // still holds this form while the form is destroyed)
        m_sub = nullptr;
        static_cast<FormSubWindow*>(sub)->detach();
        sub->hide();
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        sub->deleteLater();
    }
    if (m_mdiArea) {
        // the children go while this form is still one
        m_mdiArea->disconnect(this);
        delete m_mdiArea;
        m_mdiArea = nullptr;
    }
}

void Form::afterConstruction()
{
    if (m_created || m_creating)
        return;
    m_creating = true;
    struct Done {
        Form* f;
        ~Done() { f->m_creating = false; }
    } done{this};
    // a part's set-up is its host's
    if (!m_partOf)
        initialize();
    m_created = true;
    if (objectName().isEmpty()) {
        const QString cls = className();
        setObjectName(cls.startsWith(QLatin1Char('T')) ? cls.mid(1) : cls);
    }
    doCreate();
    if (!m_partOf)
        Screen::instance().announceCreated(this);
}

QString Form::className() const
{
    if (!m_className.isEmpty())
        return m_className;
    return classNameOf(metaObject());
}

bool Form::inheritsClass(const QString& name) const
{
    if (className().compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (const QMetaObject* mo = metaObject(); mo; mo = mo->superClass()) {
        if (classNameOf(mo).compare(name, Qt::CaseInsensitive) == 0)
            return true;
        if (mo == &Form::staticMetaObject)
            break;
    }
    return false;
}

// --- style -----------------------------------------------------------------------------------

void Form::setFormStyle(FormStyle style)
{
    if (style == m_style)
        return;
    const FormStyle old = m_style;
    m_style = style;
    if (style == FormStyle::MdiForm && !m_mdiArea) {
        m_mdiArea = new QMdiArea(this);
        m_mdiArea->setActivationOrder(QMdiArea::StackingOrder);
        // children larger than the work area are scrolled to: tiling them
        // never widens the main window past the screen
        m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        new ArbeitsbereichHalter(m_mdiArea);
        if (!layout()) {
            auto* l = new QVBoxLayout(this);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(0);
        }
        layout()->addWidget(m_mdiArea);
        connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &Form::onSubWindowActivated);
        if (!Screen::instance().mainForm())
            Screen::instance().setMainForm(this);
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, style == FormStyle::StayOnTop);

    // a living MDI child becomes a window of its own, or back
    if (old == FormStyle::MdiChild && m_sub) {
        const bool wasVisible = m_sub->isVisible();
        const QRect r = m_sub->geometry();
        QMdiSubWindow* sub = m_sub;
        m_sub = nullptr;
        static_cast<FormSubWindow*>(sub)->detach();
        sub->setWidget(nullptr);
        setParent(m_host ? static_cast<QWidget*>(m_host->window()) : nullptr, Qt::Window);
        sub->deleteLater();
        resize(r.size());
        rebuildSystemMenu();
        if (wasVisible)
            show();
    } else if (style == FormStyle::MdiChild && isVisible() && !m_sub) {
        Flag guard(m_inSetVisible);
        QWidget::setVisible(false);
        if (attachToHost()) {
            QWidget::setVisible(true);
            m_sub->show();
        } else {
            QWidget::setVisible(true);
        }
    }
}

void Form::embedIn(QWidget* parent)
{
    setParent(parent, Qt::Widget);
}

void Form::embedAsPartOf(Form* host, QWidget* parent)
{
    m_partOf = host;
    // the program sees the host for it
    Screen::instance().remove(this);
    embedIn(parent);
}

// --- MDI ----------------------------------------------------------------------------------------

Form* Form::mdiHost() const
{
    if (m_host)
        return m_host;
    Form* main = Screen::instance().mainForm();
    return main != this ? main : nullptr;
}

bool Form::attachToHost()
{
    Form* host = mdiHost();
    if (!host || !host->mdiArea()) {
        qWarning("mv::vcl::Form %s: no MDI frame, shown as a window of its own", qPrintable(className()));
        if (!isWindow())
            setParent(parentWidget(), Qt::Window);
        return false;
    }
    m_host = host;
    const QSize client = size();
    auto* sub = new FormSubWindow(this);
    sub->setWidget(this);
    host->mdiArea()->addSubWindow(sub);
    m_sub = sub;
    rebuildSystemMenu();
    sub->ensurePolished();
    if (m_pendingBounds.isValid()) {
        sub->setGeometry(m_pendingBounds);
    } else {
        const QMargins m = sub->contentsMargins();
        sub->resize(client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom());
    }
    // inside the main window's work area, at a size that shows the content;
    // a content that needs more room than the area has scrolls
    if (QMdiArea* area = host->mdiArea(); area && area->isVisible()) {
        const QSize raum = area->viewport()->size();
        const QMargins m = sub->contentsMargins();
        const QSize noetig = neededSize() + QSize(m.left() + m.right(), m.top() + m.bottom());
        if (noetig.width() > raum.width() || noetig.height() > raum.height())
            inhaltRollbar(*this);
        sub->setGeometry(imBereich(sub->geometry(), sub->minimumSizeHint().boundedTo(raum), area->viewport()->rect()));
    }
    return true;
}

QSize Form::neededSize()
{
    groessenVergessen(*this);
    return minimumSizeHint().expandedTo(minimumSize());
}

QList<Form*> Form::mdiChildren() const
{
    QList<Form*> out;
    if (!m_mdiArea)
        return out;
    const QList<QMdiSubWindow*> subs = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (auto* f = qobject_cast<Form*>((*it)->widget()); f && !f->m_destroying)
            out.append(f);
    }
    return out;
}

Form* Form::activeMdiChild() const
{
    if (!m_mdiArea)
        return nullptr;
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    auto* f = sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
    return f && !f->m_destroying ? f : nullptr;
}

void Form::cascade()
{
    if (m_mdiArea)
        m_mdiArea->cascadeSubWindows();
}

void Form::tile()
{
    if (m_mdiArea)
        m_mdiArea->tileSubWindows();
}

void Form::arrangeIcons()
{
    if (!m_mdiArea)
        return;
    // minimised children in a row along the bottom of the area
    int x = 0;
    const int bottom = m_mdiArea->viewport()->height();
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void Form::onSubWindowActivated(QMdiSubWindow* sub)
{
    Form* next = sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
    Form* prev = m_activeChild;
    // the frame lost the focus to another window: the child stays the active one
    if (!next && prev && prev->m_sub && prev->m_sub->isVisible() && !prev->m_released && !prev->m_destroying)
        return;
    if (next == prev)
        return;
    m_activeChild = next;
    if (prev && !prev->m_destroying)
        prev->setActiveState(false);
    if (next && !next->m_destroying)
        next->setActiveState(true);
}

void Form::setActiveState(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active)
        doActivate();
    else
        doDeactivate();
}

void Form::subWindowClosing()
{
    close();
}

void Form::subWindowDestroyed()
{
    // the sub-window goes and takes the form with it
    m_sub = nullptr;
    beforeDestruction();
}

// --- position and size ------------------------------------------------------------------------

QRect Form::bounds() const
{
    if (m_sub)
        return m_sub->geometry();
    if (m_style == FormStyle::MdiChild && m_pendingBounds.isValid())
        return m_pendingBounds;
    if (isWindow() && m_boundsBeforeFrame.isValid() && !isVisible())
        return m_boundsBeforeFrame;
    if (isWindow())
        return frameGeometry();
    return geometry();
}

void Form::setBounds(const QRect& r)
{
    if (m_sub) {
        if (m_sub->isMaximized() || m_sub->isMinimized())
            m_sub->showNormal();
        m_sub->setGeometry(r);
        return;
    }
    if (m_style == FormStyle::MdiChild) {
        m_pendingBounds = r;
        return;
    }
    if (isWindow()) {
        const QSize frame = frameGeometry().size() - size();
        move(r.topLeft());
        resize(r.size() - frame);
        m_positioned = true;
        // Before its first show a window has no frame yet and the size set
        // is that of its client area: the frame comes off once it is known,
        // else a stored outer size grows by the frame at every start.
        m_boundsBeforeFrame = frame.isNull() && !isVisible() ? r : QRect();
    } else {
        setGeometry(r);
    }
}

void Form::takeOffFrame()
{
    if (!m_boundsBeforeFrame.isValid() || !isWindow() || !isVisible())
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        m_boundsBeforeFrame = QRect();
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    // a window system without frames, or one that reports them later
    if (frame.isNull())
        return;
    const QSize client = m_boundsBeforeFrame.size() - frame;
    m_boundsBeforeFrame = QRect();
    resize(client);
}

void Form::setClientSize(int w, int h)
{
    m_boundsBeforeFrame = QRect();
    if (m_sub) {
        const QMargins m = m_sub->contentsMargins();
        m_sub->resize(w + m.left() + m.right(), h + m.top() + m.bottom());
    } else {
        resize(w, h);
    }
}

WindowState Form::formWindowState() const
{
    if (m_sub) {
        if (m_sub->isMinimized())
            return WindowState::Minimized;
        if (m_sub->isMaximized())
            return WindowState::Maximized;
        return WindowState::Normal;
    }
    if (m_style == FormStyle::MdiChild)
        return m_pendingState;
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setFormWindowState(WindowState s)
{
    if (m_sub) {
        if (!m_sub->isVisible()) {
            m_pendingState = s;
            return;
        }
        switch (s) {
        case WindowState::Minimized: m_sub->showMinimized(); break;
        case WindowState::Maximized: m_sub->showMaximized(); break;
        case WindowState::Normal: m_sub->showNormal(); break;
        }
        return;
    }
    if (m_style == FormStyle::MdiChild) {
        m_pendingState = s;
        return;
    }
    Qt::WindowStates st = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s == WindowState::Minimized)
        st |= Qt::WindowMinimized;
    else if (s == WindowState::Maximized)
        st |= Qt::WindowMaximized;
    setWindowState(st);
}

void Form::bringToFront()
{
    if (m_sub) {
        if (m_sub->isMinimized())
            m_sub->showNormal();
        m_sub->raise();
        if (QMdiArea* area = m_sub->mdiArea())
            area->setActiveSubWindow(m_sub);
        return;
    }
    raise();
    if (isWindow())
        activateWindow();
}

void Form::applyFirstPosition()
{
    m_positioned = true;
    QRect ref;
    switch (m_position) {
    case FormPosition::Designed:
        // a dialog its program did not place opens centred on the window it
        // belongs to (the main window when it belongs to none), not at the
        // screen's corner
        if (testAttribute(Qt::WA_Moved) || !m_inModal)
            return;
        if (parentWidget() && parentWidget()->window() != this)
            ref = parentWidget()->window()->frameGeometry();
        else if (Form* main = Screen::instance().mainForm(); main && main != this && main->isVisible())
            ref = main->frameGeometry();
        break;
    case FormPosition::ScreenCenter:
        if (QScreen* s = screen())
            ref = s->availableGeometry();
        break;
    case FormPosition::OwnerFormCenter:
        if (parentWidget())
            ref = parentWidget()->window()->frameGeometry();
        break;
    case FormPosition::MainFormCenter:
        if (Form* main = Screen::instance().mainForm(); main && main != this)
            ref = main->frameGeometry();
        break;
    }
    if (!ref.isValid()) {
        if (QScreen* s = screen())
            ref = s->availableGeometry();
        else
            return;
    }
    const QSize sz = frameGeometry().size();
    move(ref.center().x() - sz.width() / 2, ref.center().y() - sz.height() / 2);
}

// --- showing and closing -------------------------------------------------------------------------

void Form::setVisible(bool visible)
{
    if (m_inSetVisible) {
        QWidget::setVisible(visible);
        return;
    }
    if (m_sub && (m_sub->isMinimized() || m_sub->isShaded())) {
        // the sub-window hides and shows its content while minimised
        QWidget::setVisible(visible);
        return;
    }
    Flag guard(m_inSetVisible);
    if (visible) {
        if (m_released || m_destroying)
            return;
        if (!m_created) {
            m_inSetVisible = false;
            afterConstruction();
            m_inSetVisible = true;
            if (m_released || m_destroying)
                return;
        }
        if (!m_shownFired) {
            m_shownFired = true;
            m_inSetVisible = false;
            doShow();
            m_inSetVisible = true;
            // the show handler closed the form
            if (m_released || m_destroying || !m_shownFired)
                return;
        }
        bool firstAttach = false;
        if (m_style == FormStyle::MdiChild && !m_sub)
            firstAttach = attachToHost();
        if (m_sub) {
            QWidget::setVisible(true);
            m_sub->show();
            if (firstAttach) {
                const WindowState s = m_pendingState;
                m_pendingState = WindowState::Normal;
                if (s != WindowState::Normal)
                    setFormWindowState(s);
            }
            m_sub->raise();
            if (QMdiArea* area = m_sub->mdiArea(); area && !m_sub->isMinimized())
                area->setActiveSubWindow(m_sub);
            return;
        }
        // a window placed by its form's rule lies inside the screen's free
        // area (one the program placed itself stays where it was put)
        if (isWindow() && !m_positioned) {
            const bool gesetzt = m_position == FormPosition::Designed && testAttribute(Qt::WA_Moved);
            applyFirstPosition();
            if (QScreen* s = screen();
                s && !gesetzt && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                const QRect frei = s->availableGeometry();
                const QMargins rahmen = fensterrahmen(*this);
                // a content that needs more room than the screen has scrolls
                // (a window of a fixed size keeps it)
                const QSize noetig = minimumSizeHint().expandedTo(minimumSize()).grownBy(rahmen);
                if (minimumSize() != maximumSize() && (noetig.width() > frei.width() || noetig.height() > frei.height()))
                    inhaltRollbar(*this);
                const QRect aussen = imBereich(QRect(frameGeometry().topLeft(), size().grownBy(rahmen)),
                                               minimumSize().grownBy(rahmen).boundedTo(frei.size()), frei);
                if (aussen.topLeft() != frameGeometry().topLeft())
                    move(aussen.topLeft());
                if (aussen.size().shrunkBy(rahmen) != size())
                    resize(aussen.size().shrunkBy(rahmen));
            }
        }
        QWidget::setVisible(true);
        takeOffFrame();
        return;
    }

    if (m_sub)
        m_sub->hide();
    else
        QWidget::setVisible(false);
    if (m_shownFired) {
        m_shownFired = false;
        if (m_sub) {
            if (Form* host = m_host; host && host->m_activeChild == this) {
                host->m_activeChild = nullptr;
                setActiveState(false);
            }
        }
        doHide();
    }
    if (m_inModal && m_modalLoop) {
        if (m_modalResult == mrNone)
            m_modalResult = mrCancel;
        m_modalLoop->exit();
    }
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // an embedded form shown with its parent
    if (!m_inSetVisible && !m_sub && !isWindow() && !m_shownFired && !e->spontaneous()) {
        if (!m_created)
            afterConstruction();
        m_shownFired = true;
        doShow();
    }
}

void Form::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (!m_inSetVisible && !m_sub && !isWindow() && m_shownFired && !e->spontaneous()) {
        m_shownFired = false;
        doHide();
    }
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (onResize && m_created)
        onResize(*this);
}

bool Form::closeQuery()
{
    if (m_mdiArea) {
        for (Form* child : mdiChildren()) {
            if (!child->closeQuery())
                return false;
        }
    }
    bool canClose = true;
    if (onCloseQuery)
        onCloseQuery(*this, canClose);
    return canClose;
}

bool Form::runCloseSequence(CloseAction& action)
{
    if (!closeQuery())
        return false;
    doClose(action);
    return action != CloseAction::None;
}

bool Form::close()
{
    if (m_released || m_destroying)
        return false;
    if (m_inModal) {
        // a modal run already ending with its result keeps that result
        if (isVisible() || m_modalResult == mrNone)
            setModalResult(mrCancel);
        return !m_inModal || !isVisible();
    }
    if (m_closing)
        return false;
    Flag guard(m_closing);
    CloseAction action = (m_sub || m_style == FormStyle::MdiChild) ? CloseAction::Minimize : CloseAction::Hide;
    if (!runCloseSequence(action))
        return false;
    applyCloseAction(action);
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    // the window's close button, or QWidget::close(): our sequence decides
    // and hides or frees the form itself
    e->ignore();
    close();
}

void Form::applyCloseAction(CloseAction action)
{
    if (Screen::instance().mainForm() == this) {
        Flag guard(m_inSetVisible);
        QWidget::setVisible(false);
        QCoreApplication::quit();
        return;
    }
    switch (action) {
    case CloseAction::None:
        break;
    case CloseAction::Hide:
        setVisible(false);
        break;
    case CloseAction::Minimize:
        setFormWindowState(WindowState::Minimized);
        break;
    case CloseAction::Free:
        release();
        break;
    }
}

void Form::release()
{
    if (m_released || m_destroying)
        return;
    m_released = true;
    if (m_sub)
        m_sub->hide();
    else {
        Flag guard(m_inSetVisible);
        QWidget::setVisible(false);
    }
    if (m_shownFired) {
        m_shownFired = false;
        if (Form* host = m_host; host && host->m_activeChild == this) {
            host->m_activeChild = nullptr;
            setActiveState(false);
        }
        doHide();
    }
    deleteLater();
}

void Form::free()
{
    beforeDestruction();
    delete this;
}

void Form::beforeDestruction()
{
    if (m_destroying)
        return;
    m_destroying = true;
    if (m_modalLoop)
        m_modalLoop->exit();
    if (!m_partOf)
        Screen::instance().announceDestroying(this);
    guarded([this] { doDestroy(); });
    // then the forms it owns (embedded forms, MDI children of a frame)
    const QList<Form*> owned = findChildren<Form*>();
    for (Form* f : owned)
        f->beforeDestruction();
}

bool Form::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::DeferredDelete:
        beforeDestruction();
        break;
    case QEvent::WindowActivate:
        if (isWindow() && !m_sub) {
            if (Form* prev = lastActiveWindow(); prev && prev != this && !prev->m_destroying)
                prev->setActiveState(false);
            lastActiveWindow() = this;
            setActiveState(true);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // the frame of a window system that reports it after the show
        if (m_boundsBeforeFrame.isValid())
            takeOffFrame();
        break;
    case QEvent::WindowDeactivate:
        if (isWindow() && !m_sub)
            setActiveState(false);
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

// --- modal -----------------------------------------------------------------------------------------

void Form::setModalDriver(ModalDriver driver)
{
    modalDriver() = std::move(driver);
}

int Form::showModal()
{
    if (m_inModal)
        throw FormError(QStringLiteral("Das Formular %1 wird bereits modal angezeigt").arg(className()));
    if (m_style == FormStyle::MdiChild || m_style == FormStyle::MdiForm || m_sub)
        throw FormError(QStringLiteral("Das MDI-Formular %1 kann nicht modal angezeigt werden").arg(className()));
    if (isVisible())
        throw FormError(QStringLiteral("Das sichtbare Formular %1 kann nicht modal angezeigt werden").arg(className()));
    afterConstruction();
    if (m_released || m_destroying)
        return mrCancel;
    if (!isWindow())
        setParent(parentWidget(), Qt::Dialog);
    else
        setWindowFlag(Qt::Dialog, true);
    setWindowModality(Qt::ApplicationModal);
    m_modalResult = mrNone;
    m_freeAfterModal = false;
    m_inModal = true;
    QPointer<Form> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    show();
    if (self && m_inModal && isVisible()) {
        if (modalDriver()) {
            modalDriver()(*this);
            if (self && isVisible()) {
                if (m_modalResult == mrNone)
                    setModalResult(mrCancel);
                if (self && isVisible()) {
                    // the close query refused: a test must not hang
                    Flag guard(m_inSetVisible);
                    QWidget::setVisible(false);
                }
            }
        } else {
            while (self && isVisible() && !m_destroying)
                loop.exec(QEventLoop::DialogExec);
        }
    }
    if (!self)
        return mrCancel;
    m_modalLoop = nullptr;
    m_inModal = false;
    setWindowModality(Qt::NonModal);
    if (m_shownFired && !isVisible()) {
        m_shownFired = false;
        doHide();
    }
    const int result = m_modalResult == mrNone ? mrCancel : m_modalResult;
    m_modalResult = result;
    if (m_freeAfterModal)
        release();
    return result;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (m_inModal && result != mrNone && isVisible())
        closeModal();
}

void Form::closeModal()
{
    if (m_closing)
        return;
    Flag guard(m_closing);
    CloseAction action = CloseAction::Hide;
    if (!runCloseSequence(action)) {
        m_modalResult = mrNone;
        return;
    }
    if (action == CloseAction::Free)
        m_freeAfterModal = true;
    {
        Flag vis(m_inSetVisible);
        QWidget::setVisible(false);
    }
    if (m_modalLoop)
        m_modalLoop->exit();
}

void Form::setModalResultButton(QAbstractButton* button, int result)
{
    if (!button)
        return;
    connect(button, &QAbstractButton::clicked, this, [this, result] { setModalResult(result); });
}

// --- keys ---------------------------------------------------------------------------------------------

void Form::keyDown(KeyEventArgs& args)
{
    if (onKeyDown)
        onKeyDown(*this, args);
}

void Form::keyUp(KeyEventArgs& args)
{
    if (onKeyUp)
        onKeyUp(*this, args);
}

void Form::keyPress(KeyPressArgs& args)
{
    if (onKeyPress)
        onKeyPress(*this, args);
}

bool Form::handleDialogKey(QKeyEvent* e)
{
    const int key = e->key();
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier && m_defaultButton
        && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
        m_defaultButton->click();
        return true;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier && m_cancelButton && m_cancelButton->isVisible()
        && m_cancelButton->isEnabled()) {
        m_cancelButton->click();
        return true;
    }
    if (key == Qt::Key_Space && mods == Qt::AltModifier) {
        showSystemMenu(m_sub ? m_sub->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // the form's own key (it had the focus itself); keys of its controls
    // reached it through key preview already
    if (KeyPreviewFilter::firstReceiver(e) == this) {
        KeyEventArgs args{e->key(), e->modifiers(), e->text()};
        keyDown(args);
        if (args.consumed()) {
            e->accept();
            return;
        }
        if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
            KeyPressArgs press{e->text().at(0)};
            keyPress(press);
            if (press.key.isNull()) {
                e->accept();
                return;
            }
        }
    }
    if (handleDialogKey(e)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::keyReleaseEvent(QKeyEvent* e)
{
    if (KeyPreviewFilter::firstReceiver(e) == this) {
        KeyEventArgs args{e->key(), e->modifiers(), e->text()};
        keyUp(args);
        if (args.consumed()) {
            e->accept();
            return;
        }
    }
    QWidget::keyReleaseEvent(e);
}

// --- system menu -------------------------------------------------------------------------------------------

void Form::addSystemMenuItem(int id, const QString& text, bool checkable)
{
    SystemMenuItem item;
    item.id = id;
    item.text = text;
    item.checkable = checkable;
    m_sysItems.append(item);
    rebuildSystemMenu();
}

void Form::addSystemMenuSeparator()
{
    m_sysItems.append(SystemMenuItem{});
    rebuildSystemMenu();
}

const SystemMenuItem* Form::systemMenuItem(int id) const
{
    if (id == 0)
        return nullptr;
    for (const SystemMenuItem& item : m_sysItems) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

void Form::setSystemMenuItemText(int id, const QString& text)
{
    for (SystemMenuItem& item : m_sysItems) {
        if (item.id == id && id != 0)
            item.text = text;
    }
    rebuildSystemMenu();
}

void Form::setSystemMenuItemChecked(int id, bool checked)
{
    for (SystemMenuItem& item : m_sysItems) {
        if (item.id == id && id != 0) {
            item.checkable = true;
            item.checked = checked;
        }
    }
    rebuildSystemMenu();
}

void Form::setSystemMenuItemEnabled(int id, bool enabled)
{
    for (SystemMenuItem& item : m_sysItems) {
        if (item.id == id && id != 0)
            item.enabled = enabled;
    }
    rebuildSystemMenu();
}

bool Form::removeSystemMenuItem(int id)
{
    for (int i = 0; i < m_sysItems.size(); ++i) {
        if (m_sysItems[i].id == id && id != 0) {
            m_sysItems.removeAt(i);
            rebuildSystemMenu();
            return true;
        }
    }
    return false;
}

QMenu* Form::systemMenu()
{
    QMenu* menu = nullptr;
    if (m_sub) {
        menu = m_sub->systemMenu();
        if (!menu) {
            m_sub->setSystemMenu(new QMenu(m_sub));
            menu = m_sub->systemMenu();
        }
    } else {
        if (!m_ownSysMenu)
            m_ownSysMenu = new QMenu(this);
        menu = m_ownSysMenu;
    }
    if (menu != m_sysMenuShownIn)
        rebuildSystemMenu();
    return menu;
}

void Form::rebuildSystemMenu()
{
    QMenu* menu = m_sub ? m_sub->systemMenu() : m_ownSysMenu;
    qDeleteAll(m_sysActions);
    m_sysActions.clear();
    m_sysMenuShownIn = menu;
    if (!menu)
        return;
    for (const SystemMenuItem& item : m_sysItems) {
        auto* a = new QAction(item.text, this);
        if (item.separator()) {
            a->setSeparator(true);
        } else {
            a->setData(item.id);
            a->setCheckable(item.checkable);
            a->setChecked(item.checked);
            a->setEnabled(item.enabled);
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, a, id] {
                // the form sets the check mark itself
                if (const SystemMenuItem* it = systemMenuItem(id))
                    a->setChecked(it->checked);
                performSystemCommand(id);
            });
        }
        menu->addAction(a);
        m_sysActions.append(a);
    }
}

void Form::showSystemMenu(const QPoint& globalPos)
{
    if (QMenu* menu = systemMenu())
        menu->popup(globalPos);
}

void Form::performSystemCommand(int id)
{
    switch (id) {
    case SystemCommand::Minimize:
        setFormWindowState(WindowState::Minimized);
        return;
    case SystemCommand::Maximize:
        setFormWindowState(WindowState::Maximized);
        return;
    case SystemCommand::Restore:
        setFormWindowState(WindowState::Normal);
        return;
    case SystemCommand::Close:
        close();
        return;
    case SystemCommand::Move:
    case SystemCommand::Size:
        return;
    default:
        guarded([this, id] { systemCommand(id); });
    }
}

bool Form::systemCommand(int id)
{
    bool handled = false;
    if (onSystemCommand)
        onSystemCommand(*this, id, handled);
    return handled;
}

// --- window messages --------------------------------------------------------------------------------------

qint64 Form::sendMessage(int message, qint64 wParam, const QString& text)
{
    if (m_destroying)
        return 0;
    WindowMessage m{message, wParam, text};
    guarded([this, &m] { messageReceived(m); });
    return m.result;
}

void Form::postMessage(int message, qint64 wParam, const QString& text)
{
    QMetaObject::invokeMethod(
        this, [this, message, wParam, text] { sendMessage(message, wParam, text); }, Qt::QueuedConnection);
}

void Form::messageReceived(WindowMessage& message)
{
    if (onMessage)
        onMessage(*this, message);
}

// --- default steps ----------------------------------------------------------------------------------------

void Form::doCreate()
{
    if (onCreate)
        onCreate(*this);
}

void Form::doShow()
{
    if (onShow)
        onShow(*this);
}

void Form::doHide()
{
    if (onHide)
        onHide(*this);
}

void Form::doActivate()
{
    if (onActivate)
        onActivate(*this);
}

void Form::doDeactivate()
{
    if (onDeactivate)
        onDeactivate(*this);
}

void Form::doClose(CloseAction& action)
{
    if (onClose)
        onClose(*this, action);
}

void Form::doDestroy()
{
    if (onDestroy)
        onDestroy(*this);
}

} // namespace mv::vcl
