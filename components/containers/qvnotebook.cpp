/*
 * Stacks pages in one area and keeps one of them in front. Pages enter the list through
 * insertPage, called from their constructor, from SetNoteBook or from childEvent when a page is
 * reparented, and leave it through removePage. SetActivePage does the switching for the keyboard
 * shortcuts, the index setter and ShowControl; it places, shows and focuses the new page before it
 * reports the change. The page's m_notebook pointer and the notebook's m_pages list describe the
 * same membership and have to change together.
 */
#include "components/containers/qvnotebook.h"

#include <QChildEvent>
#include <QPainter>
#include <QShortcut>

#include "components/util/errors.h"

namespace mv::comp {

// --- page ------------------------------------------------------------------------------

TqvNotebookPage::TqvNotebookPage(TqvCustomNoteBook* notebook) : QWidget(notebook)
{
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The explicit call is needed: the ChildAdded event sent by the base constructor arrives while
    // the object is still a plain QWidget, so the cast in childEvent fails.
    if (notebook)
        notebook->insertPage(this);
}

TqvNotebookPage::~TqvNotebookPage()
{
    // The handler runs while the page is still listed, except when the notebook itself is being
    // destroyed: then NoteBook() is already null.
    if (OnDestroy)
        OnDestroy(*this);
    if (m_notebook)
        m_notebook->removePage(this);
}

void TqvNotebookPage::SetNoteBook(TqvCustomNoteBook* notebook)
{
    if (notebook == m_notebook)
        return;
    // Leaving first clears m_notebook and the old list entry, so the ChildRemoved event caused by
    // setParent finds nothing more to do.
    if (m_notebook)
        m_notebook->removePage(this);
    setParent(notebook);
    // For a visible change of parent, childEvent has normally inserted the page already;
    // insertPage ignores the second call.
    if (notebook)
        notebook->insertPage(this);
}

void TqvNotebookPage::Activate()
{
    if (m_notebook)
        m_notebook->SetActivePage(this);
}

void TqvNotebookPage::SetColor(TColor c)
{
    m_color = c;
    m_parentColor = false;
    update();
}

void TqvNotebookPage::SetParentColor(bool v)
{
    m_parentColor = v;
    update();
}

int TqvNotebookPage::PageOrderIndex() const
{
    return m_notebook ? int(m_notebook->m_pages.indexOf(const_cast<TqvNotebookPage*>(this))) : -1;
}

void TqvNotebookPage::SetPageOrderIndex(int index)
{
    if (!m_notebook)
        return;
    // An index equal to the page count is refused too: three pages accept 0 to 2.
    if (index < 0 || index >= m_notebook->PageCount())
        throw ComponentError(QStringLiteral("Notebook-Sheet Index-Fehler"));
    m_notebook->movePage(this, index);
}

void TqvNotebookPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A loose page has no notebook to ask, so it uses its own colour even with ParentColor set.
    const TColor c = m_parentColor && m_notebook ? m_notebook->Color() : m_color;
    p.fillRect(rect(), ToQColor(c));
}

void TqvNotebookPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (OnResize)
        OnResize(*this);
}

bool TqvNotebookPage::event(QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::Enter) {
        if (e->type() == QEvent::FocusIn && OnEnter)
            OnEnter(*this);
    } else if (e->type() == QEvent::FocusOut && OnExit) {
        OnExit(*this);
    }
    return QWidget::event(e);
}

// --- notebook --------------------------------------------------------------------------------

TqvCustomNoteBook::TqvCustomNoteBook(QWidget* parent) : QWidget(parent)
{
    resize(250, 250);
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The shortcut works while the focus is on the notebook or on a control inside it.
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] { SelectNextPage(true); });
    auto* prev = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    prev->setContext(Qt::WidgetWithChildrenShortcut);
    connect(prev, &QShortcut::activated, this, [this] { SelectNextPage(false); });
    // Qt can report Shift+Tab as Key_Backtab or as Tab with Shift, so backward switching is
    // registered for both.
    auto* prev2 = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    prev2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(prev2, &QShortcut::activated, this, [this] { SelectNextPage(false); });
}

TqvCustomNoteBook::~TqvCustomNoteBook()
{
    // Set first: from here on SetActivePage does nothing and childEvent takes in no pages.
    m_destroying = true;
    // the pages go with the notebook, before its list does
    const QList<TqvNotebookPage*> pages = m_pages;
    m_active = nullptr;
    for (TqvNotebookPage* p : pages) {
        // With the pointer cleared, the page's destructor skips its own call to removePage.
        p->m_notebook = nullptr;
        delete p;
    }
    m_pages.clear();
}

TqvNotebookPage* TqvCustomNoteBook::Page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

void TqvCustomNoteBook::placePage(TqvNotebookPage* page)
{
    page->setGeometry(contentsRect());
}

void TqvCustomNoteBook::insertPage(TqvNotebookPage* page)
{
    if (m_pages.contains(page))
        return;
    m_pages.append(page);
    // Must be set before SetActivePage, which refuses pages belonging to another notebook.
    page->m_notebook = this;
    placePage(page);
    if (!m_active) {
        // The first page becomes active without OnPageChanged. The old flag is put back instead of
        // false, so an outer silent section stays silent.
        const bool silent = m_silent;
        m_silent = true;
        SetActivePage(page);
        m_silent = silent;
    } else {
        page->hide();
    }
}

void TqvCustomNoteBook::removePage(TqvNotebookPage* page)
{
    const int index = int(m_pages.indexOf(page));
    if (index < 0)
        return;
    TqvNotebookPage* next = nullptr;
    // The successor is looked up before removeAt, because FindNextPage starts from the page's
    // place in the list.
    if (page == m_active && m_pages.size() > 1)
        next = FindNextPage(page, true);
    m_pages.removeAt(index);
    page->m_notebook = nullptr;
    // The successor is shown directly, not through SetActivePage, so OnPageChanged is not raised.
    // When the only page leaves, m_active becomes null.
    if (page == m_active) {
        m_active = next;
        if (next) {
            next->show();
            next->raise();
        }
    }
    update();
}

void TqvCustomNoteBook::movePage(TqvNotebookPage* page, int index)
{
    const int from = int(m_pages.indexOf(page));
    if (from < 0)
        return;
    // m_active is a pointer and stays valid; only the index that ActivePageIndex computes may
    // change.
    m_pages.move(from, index);
}

void TqvCustomNoteBook::childEvent(QChildEvent* e)
{
    QWidget::childEvent(e);
    if (e->type() == QEvent::ChildAdded && !m_destroying) {
        // a page placed on the notebook joins its list
        if (auto* page = qobject_cast<TqvNotebookPage*>(e->child()); page && page->m_notebook != this) {
            if (page->m_notebook)
                page->m_notebook->removePage(page);
            insertPage(page);
        }
    } else if (e->type() == QEvent::ChildRemoved) {
        // a page moved elsewhere leaves (a freed one has left already)
        for (TqvNotebookPage* p : m_pages)
            if (p == e->child()) {
                removePage(p);
                // Needed because removePage has just changed the list being walked.
                break;
            }
    }
}

void TqvCustomNoteBook::SetActivePage(TqvNotebookPage* page)
{
    if (m_destroying || !page || page->m_notebook != this)
        return;
    if (m_active && page == m_active)
        return;
    TqvNotebookPage* old = m_active;
    m_active = page;
    placePage(page);
    // The new page is shown and raised before the old one is hidden, so the bare notebook does not
    // appear in between.
    page->show();
    page->raise();
    if (old && old != page) {
        old->lower();
        old->hide();
    }
    page->update();
    // the first control of the page takes the focus (when it can)
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show together with the page, which also works
        // while the window is not on screen.
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisibleTo(page)) {
            if (window()->isActiveWindow())
                w->setFocus();
            break;
        }
    }
    if (!m_silent && !m_destroying && OnPageChanged)
        OnPageChanged(*this);
}

int TqvCustomNoteBook::ActivePageIndex() const
{
    return m_active ? int(m_pages.indexOf(m_active)) : -1;
}

void TqvCustomNoteBook::SetActivePageIndex(int index)
{
    // Page returns null for an index out of range and SetActivePage ignores null, so the active
    // page stays.
    SetActivePage(Page(index));
}

TqvNotebookPage* TqvCustomNoteBook::FindNextPage(TqvNotebookPage* page, bool forward) const
{
    const int count = int(m_pages.size());
    if (count == 0)
        return nullptr;
    int start = int(m_pages.indexOf(page));
    // A page not in the list, or null, gets a substitute start. Forward uses the last position, so
    // that the step below lands on index 0.
    if (start < 0) {
        if (forward) {
            start = count - 1;
        } else {
            start = 0;
            for (int i = 0; i < count; ++i)
                if (m_pages[i]->PageVisible()) {
                    start = i;
                    break;
                }
        }
    }
    if (forward) {
        // For A, B, C with B not PageVisible, starting at A gives pos 1; B is skipped and C
        // returned. Starting at C wraps to pos 0 and returns A.
        const int pos = (start + 1) % count;
        for (int i = pos; i < count; ++i)
            if (m_pages[i]->PageVisible())
                return m_pages[i];
        return m_pages[pos];
    }
    // Adding count keeps the remainder from going negative: from index 0 of three pages, pos is 2.
    const int pos = (start - 1 + count) % count;
    for (int i = pos; i >= 0; --i)
        if (m_pages[i]->PageVisible())
            return m_pages[i];
    return m_pages[pos];
}

void TqvCustomNoteBook::SelectNextPage(bool forward)
{
    SetActivePage(FindNextPage(m_active, forward));
}

void TqvCustomNoteBook::RefreshPages()
{
    if (m_pages.isEmpty())
        return;
    const bool silent = m_silent;
    m_silent = true;
    // SetActivePage returns at once for the page already active, so going to the first and last
    // page forces real switches before the former page comes back.
    TqvNotebookPage* was = m_active;
    SetActivePage(m_pages.first());
    SetActivePage(m_pages.last());
    SetActivePage(m_pages.first());
    if (was)
        SetActivePage(was);
    m_silent = silent;
}

void TqvCustomNoteBook::ShowControl(QWidget* control)
{
    // Walking up the parents passes over pages of a notebook nested inside this one, since their
    // m_notebook differs.
    for (QWidget* w = control; w && w != this; w = w->parentWidget())
        if (auto* page = qobject_cast<TqvNotebookPage*>(w); page && page->m_notebook == this) {
            SetActivePage(page);
            return;
        }
}

void TqvCustomNoteBook::SetColor(TColor c)
{
    m_color = c;
    update();
    // Pages with ParentColor read the notebook's colour while painting, so they need a repaint as
    // well.
    for (TqvNotebookPage* p : m_pages)
        p->update();
}

void TqvCustomNoteBook::SetBorderStyle(TBorderStyle s)
{
    m_borderStyle = s;
    // The one-pixel margin shrinks contentsRect, where the pages are placed, and leaves the border
    // line uncovered.
    const int m = s == TBorderStyle::bsSingle ? 1 : 0;
    setContentsMargins(m, m, m, m);
    for (TqvNotebookPage* p : m_pages)
        placePage(p);
    update();
}

void TqvCustomNoteBook::SetImages(TImageList* list)
{
    m_images = list;
    update();
}

void TqvCustomNoteBook::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_color));
    if (m_borderStyle == TBorderStyle::bsSingle) {
        p.setPen(QColor(Qt::black));
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, hence the
        // reduction.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TqvCustomNoteBook::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Hidden pages are resized too, so they already fit when they are activated.
    for (TqvNotebookPage* p : m_pages)
        placePage(p);
    if (OnResize)
        OnResize(*this);
}

} // namespace mv::comp
