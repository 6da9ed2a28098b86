/*
 * Pushes a cursor on Qt's application-wide override stack and pops it again; `m_active` keeps a
 * repeated set() or restore() from unbalancing that stack.
 */
#include "platform/vcl/waitcursor.h"

#include <QApplication>
#include <QCursor>

#include "platform/vcl/form.h"

namespace mv::vcl {

namespace {

bool graphical()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

WaitCursor::WaitCursor(Qt::CursorShape shape) : m_shape(shape)
{
    set();
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::set()
{
    if (m_active || !graphical())
        return;
    QApplication::setOverrideCursor(QCursor(m_shape));
    m_active = true;
}

void WaitCursor::restore()
{
    if (!m_active)
        return;
    m_active = false;
    if (graphical())
        QApplication::restoreOverrideCursor();
}

int WaitCursor::modal(Form* form)
{
    const bool war = m_active;
    restore();
    // Its destructor runs on return and on an exception alike; a guard that was inactive before
    // the call stays inactive.
    struct Zurueck {
        WaitCursor* w;
        bool war;
        ~Zurueck()
        {
            if (war)
                w->set();
        }
    } zurueck{this, war};
    return form->showModal();
}

} // namespace mv::vcl
