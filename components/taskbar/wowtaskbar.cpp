/*
 * Keeps a row of buttons in step with a main form's MDI children and lets the mouse activate,
 * preview, undock and dock them. A poll timer and a filter on the MDI viewport both lead to
 * SyncWithMDIChildren, which adds and drops entries in m_items. Buttons know only their index and
 * report back through callbacks, so ItemIdx has to match the list after each change. UndockForm
 * and DockForm set m_busy while a form changes style, and the methods that alter the list refuse
 * to work during that time. Loaded has to run before previews can appear, since it creates the
 * panel.
 */
#include "components/taskbar/wowtaskbar.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/vcl/screen.h"

namespace mv::comp {

namespace {
constexpr int kAlleSchliessen = 0x1601;
}

// --- button ---------------------------------------------------------------------------------------

TwowTaskBarButton::TwowTaskBarButton(TwowTaskBar* bar) : QWidget(bar), m_bar(bar)
{
    // The top edge of 5 lasts: ArrangeButtons sets x, width and height anew but passes the
    // button's own y back in.
    setGeometry(0, 5, 100, 37);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
}

void TwowTaskBarButton::SetDown(bool v)
{
    // Repaints only on a real change, because the state is polled ten times a second.
    if (v != m_down) {
        m_down = v;
        update();
    }
}

void TwowTaskBarButton::SetUnDocked(bool v)
{
    if (v != m_undocked) {
        m_undocked = v;
        update();
    }
}

void TwowTaskBarButton::SetCaption(const QString& v)
{
    m_caption = v;
    update();
}

// Down wins over hover, so the active form's button keeps its colour under the mouse. The colours
// are read from the bar at each call, so a changed bar colour shows with the next repaint.
QColor TwowTaskBarButton::FillColor() const
{
    if (m_down)
        return m_bar->ButtonColorAktiv;
    if (m_hover)
        return m_bar->ButtonColorHover;
    return m_bar->ButtonColorInaktiv;
}

void TwowTaskBarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FillColor());
    if (m_undocked) {
        // A pen of width 3 centred on y = 1 fills the top rows 0 to 2 and marks a floating form.
        p.setPen(QPen(m_bar->ButtonColorUndocked, 3));
        p.drawLine(0, 1, width(), 1);
    }
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(m_bar->font());
    const QRect r(2, 5, width() - 4, height() - 7);
    // Measures the wrapped caption first, because drawText does not centre word-wrapped text by
    // itself with these flags. With height 37 and a text 17 high, top becomes (37 - 17) / 2 = 10.
    // A text taller than the button gives a negative value, which is cut to 0 so that the first
    // line stays visible.
    const QRect mass = p.boundingRect(r, Qt::TextWordWrap | Qt::TextExpandTabs, m_caption);
    const int top = qMax(0, (height() - mass.height()) / 2);
    p.drawText(QRect(2, top, width() - 4, mass.height()), Qt::TextWordWrap | Qt::TextExpandTabs, m_caption);
}

void TwowTaskBarButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
    if (OnMouseEnter)
        OnMouseEnter(this, ItemIdx);
}

void TwowTaskBarButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
    if (OnMouseLeave)
        OnMouseLeave(this, ItemIdx);
}

void TwowTaskBarButton::mousePressEvent(QMouseEvent* e)
{
    // The menu opens on the press, not on the release, and m_pressed stays untouched, so a right
    // press cannot turn into a click.
    if (e->button() == Qt::RightButton) {
        m_bar->buttonRightPress(ItemIdx, e->globalPosition().toPoint());
        return;
    }
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
}

void TwowTaskBarButton::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs a left press that began on this button and a release inside it; dragging off
    // the button before letting go cancels it.
    if (e->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        if (rect().contains(e->position().toPoint()) && OnClick)
            OnClick(this, ItemIdx);
    }
}

// --- bar --------------------------------------------------------------------------------------------

TwowTaskBar::TwowTaskBar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(50);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(191, 205, 218));
    setPalette(pal);

    m_syncTimer = new QTimer(this);
    m_syncTimer->setInterval(100);
    connect(m_syncTimer, &QTimer::timeout, this, &TwowTaskBar::UpdateButtons);
    m_syncTimer->start();

    m_previewTimer = new QTimer(this);
    // The timer repeats by itself; previewTimeout stops it after the first tick, which makes it
    // act once per start.
    m_previewTimer->setSingleShot(false);
    connect(m_previewTimer, &QTimer::timeout, this, &TwowTaskBar::previewTimeout);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmTaskBar"));

    // Asks for the screens at each call, so monitors plugged in later are seen. A caller may
    // replace the function to supply its own list.
    Monitors = [] {
        QList<QRect> r;
        for (QScreen* s : QGuiApplication::screens())
            r << s->availableGeometry();
        return r;
    };
    // Waits for the event loop so that the parent can finish its set-up before its MDI area is
    // looked up. With the bar as context object, the call is dropped if the bar is deleted first.
    if (parent)
        QTimer::singleShot(0, this, [this] { watchMdiArea(); });
    // another window made the active one (a window of its own, a dialog):
    // the preview of the window under the mouse is no longer wanted
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { HidePreview(); });
}

// Forms that are still undocked outlive the bar, so they get their own system-command handler back
// first. The buttons are children of the bar and go with it, but the preview panel belongs to the
// bar's parent and is deleted here.
TwowTaskBar::~TwowTaskBar()
{
    if (m_watched) {
        m_watched->removeEventFilter(this);
    }
    for (TwowTaskBarItem* item : m_items) {
        if (item->Form)
            watchSystemCommand(*item, false);
        delete item;
    }
    m_items.clear();
    delete m_preview;
}

void TwowTaskBar::SetButtonHeight(int v)
{
    m_buttonHeight = v;
    ArrangeButtons();
}

void TwowTaskBar::SetButtonSpace(int v)
{
    m_buttonSpace = v;
    ArrangeButtons();
}

mv::vcl::Form* TwowTaskBar::ParentForm() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<mv::vcl::Form*>(w))
            return f;
    }
    return nullptr;
}

// Creates the panel once, however often it is called. The panel is a child of the bar's parent,
// because a child of the bar would be clipped to the bar's height. Its object names derive from
// the bar's, so the bar needs its name beforehand.
void TwowTaskBar::Loaded()
{
    if (!m_preview && parentWidget()) {
        m_preview = new QFrame(parentWidget());
        m_preview->setObjectName(objectName() + QStringLiteral("_1"));
        m_preview->setAutoFillBackground(true);
        QPalette pal = m_preview->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
        m_preview->setPalette(pal);
        m_preview->resize(100, 100);
        m_previewImage = new QLabel(m_preview);
        m_previewImage->setObjectName(m_preview->objectName() + QStringLiteral("_Image"));
        m_previewImage->setScaledContents(true);
        // The image at (10, 30) and the label at (10, 10) fit the margins PlacePreview adds: 20 in
        // width and 40 in height.
        m_previewImage->move(10, 30);
        m_previewLabel = new QLabel(m_preview);
        m_previewLabel->setObjectName(m_preview->objectName() + QStringLiteral("_Label"));
        m_previewLabel->move(10, 10);
        QPalette lp = m_previewLabel->palette();
        lp.setColor(QPalette::WindowText, lp.color(QPalette::HighlightedText));
        m_previewLabel->setPalette(lp);
        m_preview->move(x(), y() + height());
        m_preview->hide();
    }
    watchMdiArea();
}

// Can be called repeatedly: it does nothing while the viewport is the same, and otherwise detaches
// from the old area before attaching to the new one. The viewport is watched rather than the area
// because QMdiArea makes sub-windows children of its viewport.
void TwowTaskBar::watchMdiArea()
{
    mv::vcl::Form* f = ParentForm();
    QMdiArea* area = f ? f->mdiArea() : nullptr;
    QWidget* ziel = area ? area->viewport() : nullptr;
    if (ziel == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    if (m_watchedArea)
        disconnect(m_watchedArea, nullptr, this, nullptr);
    m_watched = ziel;
    m_watchedArea = area;
    if (ziel)
        ziel->installEventFilter(this);
    // a window of the work area made the active one
    if (area)
        connect(area, &QMdiArea::subWindowActivated, this, [this] { HidePreview(); });
    // Picks up forms that were opened before the filter was in place.
    SyncWithMDIChildren();
}

bool TwowTaskBar::eventFilter(QObject* watched, QEvent* event)
{
    // a new sub-window in the MDI area: a form joined (the bar's signal of
    // new MDI children)
    if (watched == m_watched && event->type() == QEvent::ChildAdded) {
        // ChildAdded can arrive while the child is still being built, so the sync is postponed to
        // the event loop. The flag folds several new windows into one sync.
        if (!m_syncQueued) {
            m_syncQueued = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the sync, so a window that joins during it queues another one.
                m_syncQueued = false;
                SyncWithMDIChildren();
            });
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Does not look for duplicates; SyncWithMDIChildren checks the handle before it calls this. The
// new ItemIdx is the list size before the append, which is the entry's position.
int TwowTaskBar::AddForm(mv::vcl::Form* form)
{
    if (m_busy || !form)
        return -1;
    auto* item = new TwowTaskBarItem;
    item->Form = form;
    item->Handle = form->handle();
    item->Alive = true;
    item->Button = new TwowTaskBarButton(this);
    item->Button->ItemIdx = int(m_items.size());
    item->Button->SetCaption(form->caption());
    item->Button->OnClick = [this](QObject*, int idx) { ButtonClick(idx); };
    item->Button->OnMouseEnter = [this](QObject*, int idx) { ShowPreview(idx); };
    item->Button->OnMouseLeave = [this](QObject*, int) { HidePreview(); };
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    item->Button->show();
    m_items.append(item);
    ArrangeButtons();
    return int(m_items.size()) - 1;
}

void TwowTaskBar::RemoveItem(int position)
{
    if (m_busy || position < 0 || position >= m_items.size())
        return;
    // Entries behind the gap move down by one, so their buttons are renumbered at once; otherwise
    // a click would reach the neighbour. Positions are not rearranged here, which is left to the
    // caller.
    TwowTaskBarItem* item = m_items.takeAt(position);
    delete item->Button;
    delete item;
    for (int i = position; i < m_items.size(); ++i)
        m_items[i]->Button->ItemIdx = i;
    update();
}

int TwowTaskBar::IndexOfHandle(qint64 handle) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->Handle == handle)
            return i;
    }
    return -1;
}

namespace {
// A form can still exist as an object while it is released or being destroyed; both count as gone,
// as does a null pointer.
bool lebt(const QPointer<mv::vcl::Form>& f)
{
    return f && !f->isReleased() && !f->isDestroying();
}
} // namespace

// Works by mark and sweep: entries are marked dead, those found among the MDI children are marked
// alive again, and the rest are removed. It does nothing while a form is being docked or undocked,
// since such a form would look like a vanished one.
void TwowTaskBar::SyncWithMDIChildren()
{
    if (m_busy)
        return;
    // An undocked form is no longer among the MDI children, so it has to keep its mark here or its
    // button would be lost.
    for (TwowTaskBarItem* item : m_items)
        item->Alive = item->UnDocked && lebt(item->Form);
    bool geaendert = false;
    if (mv::vcl::Form* haupt = ParentForm()) {
        for (mv::vcl::Form* kind : haupt->mdiChildren()) {
            if (kind->isReleased() || kind->isDestroying())
                continue;
            const int i = IndexOfHandle(kind->handle());
            if (i >= 0) {
                m_items[i]->Alive = true;
            } else if (AddForm(kind) >= 0) {
                geaendert = true;
            }
        }
    }
    // Runs backwards, so that a removal does not shift the entries still to be checked.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        if (!m_items[i]->Alive) {
            RemoveItem(i);
            geaendert = true;
        }
    }
    // AddForm arranges the buttons itself, but RemoveItem does not, so the gaps are closed here.
    if (geaendert)
        ArrangeButtons();
}

void TwowTaskBar::UpdateButtons()
{
    // Comes before the busy check, so a stale preview ends even during docking.
    previewMitMaus();
    if (m_busy)
        return;
    mv::vcl::Form* haupt = ParentForm();
    mv::vcl::Form* aktiv = haupt ? haupt->activeMdiChild() : nullptr;
    // Vanished forms are only noted in the loop, because the sync removes entries from the list
    // being walked.
    bool verschwunden = false;
    for (TwowTaskBarItem* item : m_items) {
        if (!lebt(item->Form)) {
            verschwunden = true;
            continue;
        }
        // The down state follows the active MDI child, so an undocked form's button is never shown
        // down.
        const bool down = !item->UnDocked && item->Form == aktiv;
        if (item->Button->Down() != down)
            item->Button->SetDown(down);
        // SetCaption repaints each time, so it is called only when the text differs.
        if (item->Button->Caption() != item->Form->caption())
            item->Button->SetCaption(item->Form->caption());
    }
    if (verschwunden)
        SyncWithMDIChildren();
}

// Shares the width evenly up to MaxButtonWidth. With a width of 1020 and 4 buttons the share is
// 250, less 10 is 240, capped to 200; with 10 buttons it is 100 - 10 = 90. At a spacing of 10 the
// first button starts at x = 5 and, if 200 wide, the next at 215. Negative widths on a narrow bar
// become 0.
void TwowTaskBar::ArrangeButtons()
{
    const int n = int(m_items.size());
    if (n == 0)
        return;
    const int anteil = (width() - 20) / n;
    const int breite = qMin(MaxButtonWidth, anteil - 10);
    int x = m_buttonSpace / 2;
    for (int i = 0; i < n; ++i) {
        TwowTaskBarButton* b = m_items[i]->Button;
        b->setGeometry(x, b->y(), qMax(0, breite), m_buttonHeight);
        b->ItemIdx = i;
        x += b->width() + m_buttonSpace;
    }
}

void TwowTaskBar::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    ArrangeButtons();
}

void TwowTaskBar::ButtonClick(int position)
{
    HidePreview();
    if (position < 0 || position >= m_items.size())
        return;
    mv::vcl::Form* f = m_items[position]->Form;
    if (lebt(f)) {
        // The form may be deleted before the queued call runs, hence the guarded pointer. The
        // queued part checks again after the click is over and restores the form if it is
        // minimized then.
        QPointer<mv::vcl::Form> ziel(f);
        QMetaObject::invokeMethod(
            f,
            [ziel] {
                if (ziel && ziel->formWindowState() == mv::vcl::WindowState::Minimized)
                    ziel->performSystemCommand(mv::vcl::SystemCommand::Restore);
            },
            Qt::QueuedConnection);
        if (f->formWindowState() == mv::vcl::WindowState::Minimized)
            f->performSystemCommand(mv::vcl::SystemCommand::Restore);
        f->bringToFront();
    }
    // Reported for a valid position even if its form is already gone.
    if (OnButtonClick)
        OnButtonClick(this, position);
}

QPixmap TwowTaskBar::TakeScreenshot(mv::vcl::Form* form)
{
    if (!form)
        return {};
    // Renders the widget itself rather than copying the screen, so a covered form gives a full
    // picture too.
    return form->grab(QRect(QPoint(0, 0), form->size()));
}

// Limits the width first, then checks the resulting height. A 1000 x 400 picture gives h = 160 and
// w = 420, so the panel becomes 440 x 200. For 800 x 600 the first step gives h = 300, which is
// over 250, so the second sets w = 333 and h = 290.
void TwowTaskBar::PlacePreview(int position, const QSize& bild)
{
    if (!m_preview || position < 0 || position >= m_items.size())
        return;
    int w = bild.width();
    int h = bild.height();
    if (w > MaxScreenshotWidth && bild.width() > 0) {
        h = int(double(bild.height()) / double(bild.width()) * MaxScreenshotWidth);
        w = MaxScreenshotWidth + 20;
    }
    if (h > MaxScreenshotHeight && bild.height() > 0) {
        w = int(double(bild.width()) / double(bild.height()) * MaxScreenshotHeight);
        h = MaxScreenshotHeight + 40;
    }
    m_previewImage->resize(w, h);
    m_preview->resize(w + 20, h + 40);
    m_previewLabel->resize(m_preview->width() - 20, m_previewLabel->height());
    // The panel is a sibling of the bar, so button and bar positions are mapped into their common
    // parent.
    const QPoint knopf = m_items[position]->Button->mapTo(m_preview->parentWidget(), QPoint(0, 0));
    int links = knopf.x() - 2;
    const QWidget* eltern = m_preview->parentWidget();
    // Keeps the panel inside the parent at the right. With a parent 1000 wide, a panel 440 wide
    // and a button at x = 800, the left edge moves from 798 to 540.
    if (links + m_preview->width() > eltern->width())
        links = eltern->width() - m_preview->width() - 20;
    const QPoint unten = mapTo(m_preview->parentWidget(), QPoint(0, height() + 1));
    m_preview->move(links, unten.y());
}

void TwowTaskBar::ShowPreview(int position)
{
    if (!m_preview || position < 0 || position >= m_items.size())
        return;
    m_preview->hide();
    mv::vcl::Form* f = m_items[position]->Form;
    if (!lebt(f))
        return;
    // Has to be set before the timer starts, because previewMitMaus hides a pending preview that
    // has no button.
    m_previewButton = m_items[position]->Button;
    // The picture is taken on entering the button, not when the delay ends, so it shows the form
    // as it was then.
    const QPixmap bild = TakeScreenshot(f);
    m_previewImage->setPixmap(bild);
    m_previewLabel->setText(f->caption());
    PlacePreview(position, bild.size());
    if (ScreenshotDelay > 0) {
        m_previewTimer->start(ScreenshotDelay);
    } else {
        m_preview->show();
        // Lifts the panel above its siblings, such as the MDI area it overlaps.
        m_preview->raise();
    }
}

void TwowTaskBar::previewTimeout()
{
    m_previewTimer->stop();
    if (m_preview) {
        m_preview->show();
        m_preview->raise();
    }
}

// Also cancels a preview that is still waiting for its delay, and works before Loaded has created
// the panel.
void TwowTaskBar::HidePreview()
{
    m_previewTimer->stop();
    m_previewButton = nullptr;
    if (m_preview)
        m_preview->hide();
}

void TwowTaskBar::previewMitMaus()
{
    // a button that leaves the mouse without being told (moved aside as the
    // buttons are arranged anew, taken away, the mouse gone to another
    // program) still ends its preview: the mouse's place decides
    if (!m_preview || (!m_preview->isVisible() && !m_previewTimer->isActive()))
        return;
    // The pointer becomes null when the button is deleted, which ends the preview as well.
    const TwowTaskBarButton* k = m_previewButton;
    if (!k || !k->isVisible() || !k->rect().contains(k->mapFromGlobal(QCursor::pos())))
        HidePreview();
}

bool TwowTaskBar::PreviewTimerActive() const
{
    return m_previewTimer->isActive();
}

// Clearing the menu deletes its old actions. An invalid position yields an empty menu. The actions
// keep the position and look the entry up again when triggered, with a range check, since the list
// may have shrunk while the menu was open.
QMenu* TwowTaskBar::PopupMenuFor(int position)
{
    m_popup->clear();
    if (position < 0 || position >= m_items.size())
        return m_popup;
    mv::vcl::Form* f = m_items[position]->Form;
    auto eintrag = [this, position](const QString& text, const std::function<void()>& aktion) {
        QAction* a = m_popup->addAction(text);
        a->setData(position);
        connect(a, &QAction::triggered, this, aktion);
        return a;
    };
    QAction* vorne = eintrag(QStringLiteral("In den Vordergrund"), [this, position] {
        HidePreview();
        if (position < m_items.size() && lebt(m_items[position]->Form)) {
            mv::vcl::Form* f = m_items[position]->Form;
            if (f->formWindowState() == mv::vcl::WindowState::Minimized)
                f->performSystemCommand(mv::vcl::SystemCommand::Restore);
            f->bringToFront();
        }
    });
    m_popup->setDefaultAction(vorne);
    m_popup->addSeparator();
    // A missing form falls to the docking entry, which has no effect because DockForm checks the
    // form again.
    if (f && f->isMdiChild())
        eintrag(QStringLiteral("Ausdocken"), [this, position] { UndockForm(position); });
    else
        eintrag(QStringLiteral("Andocken"), [this, position] { DockForm(position); });
    m_popup->addSeparator();
    eintrag(QStringLiteral("Minimieren"), [this, position] {
        if (position < m_items.size() && lebt(m_items[position]->Form)) {
            QPointer<mv::vcl::Form> ziel(m_items[position]->Form);
            // Queued so that the menu's signal has finished before the form is minimized.
            QMetaObject::invokeMethod(
                ziel,
                [ziel] {
                    if (ziel)
                        ziel->performSystemCommand(mv::vcl::SystemCommand::Minimize);
                },
                Qt::QueuedConnection);
        }
    });
    eintrag(QStringLiteral("Schließen"), [this, position] {
        HidePreview();
        if (position < m_items.size() && lebt(m_items[position]->Form))
            m_items[position]->Form->close();
    });
    eintrag(QStringLiteral("Alle Schließen"), [this] {
        HidePreview();
        // Queued because CloseAllForms processes messages and removes entries, which should not
        // happen inside the menu's own signal.
        QMetaObject::invokeMethod(this, [this] { CloseAllForms(); }, Qt::QueuedConnection);
    });
    Q_UNUSED(kAlleSchliessen);
    return m_popup;
}

void TwowTaskBar::buttonRightPress(int position, const QPoint& globalPos)
{
    PopupMenuFor(position)->popup(globalPos);
}

void TwowTaskBar::CloseAllForms()
{
    // a form that refuses to close ends the loop: each round must shrink the list
    while (!m_items.isEmpty()) {
        const int vorher = int(m_items.size());
        TwowTaskBarItem* erstes = m_items.first();
        if (lebt(erstes->Form))
            erstes->Form->close();
        // Lets work posted by the close run before the sync looks at what is left.
        mv::vcl::processMessages();
        SyncWithMDIChildren();
        // Example: of 3 forms the first closes, leaving 2; if the next refuses, the count stays 2
        // with the same first entry and the loop ends, leaving the rest open. If a closing form
        // opens another one, the count may stay equal but the first entry differs, so the loop
        // goes on.
        if (m_items.size() >= vorher && !m_items.isEmpty() && m_items.first() == erstes)
            break;
    }
}

// Silences the form's own events, as the hiding, showing and style change of a docking step are
// not real ones for it. The form has to exist, and restoreHandlers must follow, or the form stays
// without handlers.
void TwowTaskBar::saveHandlers(TwowTaskBarItem& item)
{
    item.OnActivate = item.Form->onActivate;
    item.OnDeactivate = item.Form->onDeactivate;
    item.OnShow = item.Form->onShow;
    item.Form->onActivate = nullptr;
    item.Form->onDeactivate = nullptr;
    item.Form->onShow = nullptr;
}

void TwowTaskBar::restoreHandlers(TwowTaskBarItem& item)
{
    if (!item.Form)
        return;
    item.Form->onActivate = item.OnActivate;
    item.Form->onDeactivate = item.OnDeactivate;
    item.Form->onShow = item.OnShow;
}

void TwowTaskBar::restoreSystemMenu(TwowTaskBarItem& item, bool addDockCommand)
{
    mv::vcl::Form* f = item.Form;
    // the form keeps its own entries across the change of style; their
    // states come back as they were
    for (const mv::vcl::SystemMenuItem& s : item.SystemMenu) {
        // Separators carry no state, the dock command is handled below, and entries the form no
        // longer has are skipped.
        if (s.separator() || s.id == cmdAndocken || !f->systemMenuItem(s.id))
            continue;
        f->setSystemMenuItemChecked(s.id, s.checked);
        f->setSystemMenuItemEnabled(s.id, s.enabled);
    }
    if (addDockCommand) {
        if (ModifySystemMenu && !f->systemMenuItem(cmdAndocken)) {
            const QList<mv::vcl::SystemMenuItem>& jetzt = f->systemMenuItems();
            // Adds a separator only if the menu does not already end with one.
            if (jetzt.isEmpty() || !jetzt.last().separator())
                f->addSystemMenuSeparator();
            f->addSystemMenuItem(cmdAndocken, QStringLiteral("In Anwendung andocken"));
        }
    } else {
        f->removeSystemMenuItem(cmdAndocken);
    }
}

void TwowTaskBar::watchSystemCommand(TwowTaskBarItem& item, bool on)
{
    mv::vcl::Form* f = item.Form;
    // Asking twice for the same state does nothing. Without this check a second call would save
    // the bar's own handler as the form's and lose the real one.
    if (!f || on == item.SystemCommandWatched)
        return;
    item.SystemCommandWatched = on;
    if (!on) {
        f->onSystemCommand = item.OnSystemCommand;
        item.OnSystemCommand = nullptr;
        return;
    }
    item.OnSystemCommand = f->onSystemCommand;
    // The handler lives in the form and can outlive the bar and the entry, so it holds a guarded
    // pointer to the bar and its own copy of the previous handler.
    QPointer<TwowTaskBar> bar(this);
    auto vorher = item.OnSystemCommand;
    f->onSystemCommand = [bar, vorher](mv::vcl::Form& form, int id, bool& handled) {
        if (id == cmdAndocken && bar) {
            handled = true;
            // The handle is kept instead of a position, because positions shift when entries go.
            // If the entry is gone by then, IndexOfHandle gives -1 and DockForm returns.
            const qint64 handle = form.handle();
            // Docking replaces onSystemCommand, the very function running here, so it has to wait
            // until this call has returned.
            QMetaObject::invokeMethod(
                bar,
                [bar, handle] {
                    if (bar)
                        bar->DockForm(bar->IndexOfHandle(handle));
                },
                Qt::QueuedConnection);
            return;
        }
        // Other commands go to the form's previous handler unchanged.
        if (vorher)
            vorher(form, id, handled);
    };
}

void TwowTaskBar::UndockForm(int position)
{
    if (m_busy || position < 0 || position >= m_items.size())
        return;
    TwowTaskBarItem& item = *m_items[position];
    mv::vcl::Form* f = item.Form;
    if (!lebt(f) || !f->isMdiChild())
        return;
    // From here on AddForm, RemoveItem and the sync refuse to work, so the reference to the entry
    // stays valid.
    m_busy = true;
    const bool maximiert = f->formWindowState() == mv::vcl::WindowState::Maximized;
    item.Maximized = maximiert;
    // A maximized form is set to normal before its bounds are read, so Bounds holds the normal
    // size; the maximized state is kept for DockForm.
    if (maximiert)
        f->setFormWindowState(mv::vcl::WindowState::Normal);
    item.Bounds = f->bounds();
    saveHandlers(item);
    item.SystemMenu = f->systemMenuItems();
    // Exceptions are swallowed below so that the form is still shown, m_busy cleared and the
    // handlers given back; otherwise the bar would stay blocked.
    try {
        HidePreview();
        item.UnDocked = true;
        const QSize groesse = item.Bounds.size();
        f->hide();
        f->setFormStyle(mv::vcl::FormStyle::Normal);
        f->hide();
        // Parks the hidden form to the left, at x = -700 for a width of 600, until its target is
        // known.
        f->move(-groesse.width() - 100, f->y());
        item.Button->SetUnDocked(true);
        // The handle is read again after the change of style, because the entry is later found by
        // it.
        item.Handle = f->handle();
        // target monitor: the second unless the main window is on it
        const QList<QRect> monitore = Monitors ? Monitors() : QList<QRect>();
        QRect ziel;
        if (monitore.size() >= 2) {
            mv::vcl::Form* haupt = ParentForm();
            const QPoint ecke = haupt ? haupt->mapToGlobal(QPoint(0, 0)) : QPoint();
            // The main form's top left corner decides: if it lies on the second monitor the first
            // is taken, otherwise the second. Further monitors are not considered.
            ziel = monitore[1].contains(ecke) ? monitore[0] : monitore[1];
        } else if (!monitore.isEmpty()) {
            ziel = monitore[0];
        }
        f->resize(groesse);
        // Centres the form: on a work area starting at x = 1920 with 1920 x 1080, an 800 x 600
        // form goes to x = 2480 and y = 240.
        if (ziel.isValid())
            f->move(ziel.left() + ziel.width() / 2 - groesse.width() / 2,
                    ziel.top() + ziel.height() / 2 - groesse.height() / 2);
        restoreSystemMenu(item, true);
        watchSystemCommand(item, true);
    } catch (...) {
    }
    // Shown while the handlers are still removed, so the form's onShow does not run for the move.
    f->show();
    m_busy = false;
    restoreHandlers(item);
}

// Reverses UndockForm in the same frame of m_busy and saved handlers. A position of -1 from a
// failed handle lookup is turned away, as is a form that is already an MDI child.
void TwowTaskBar::DockForm(int position)
{
    if (m_busy || position < 0 || position >= m_items.size())
        return;
    TwowTaskBarItem& item = *m_items[position];
    mv::vcl::Form* f = item.Form;
    if (!lebt(f) || f->isMdiChild())
        return;
    m_busy = true;
    HidePreview();
    saveHandlers(item);
    // Copied before the change of style, so states changed while the form was floating are carried
    // back.
    const QList<mv::vcl::SystemMenuItem> gespeichert = f->systemMenuItems();
    try {
        f->hide();
        item.UnDocked = false;
        f->setFormStyle(mv::vcl::FormStyle::MdiChild);
        item.Button->SetUnDocked(false);
        item.Handle = f->handle();
        f->show();
        // Invalid if the bar did not undock this form itself; the form then keeps the place it
        // got. Bounds go before maximizing, so they describe the normal size and not the maximized
        // one.
        if (item.Bounds.isValid())
            f->setBounds(item.Bounds);
        if (item.Maximized)
            f->setFormWindowState(mv::vcl::WindowState::Maximized);
        // restoreSystemMenu reads the states from the entry, so they have to be stored there
        // first.
        item.SystemMenu = gespeichert;
        restoreSystemMenu(item, false);
        // Gives the form its own system-command handler back, as the dock command has left its
        // menu.
        watchSystemCommand(item, false);
    } catch (...) {
    }
    f->show();
    m_busy = false;
    restoreHandlers(item);
}

} // namespace mv::comp
