#include "platform/vcl/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include "platform/vcl/form.h"

namespace mv::vcl {

namespace {
KeyPreviewFilter* g_filter = nullptr;
}

void KeyPreviewFilter::install()
{
    if (g_filter || !qApp)
        return;
    g_filter = new KeyPreviewFilter;
    g_filter->setParent(qApp);
    qApp->installEventFilter(g_filter);
}

QObject* KeyPreviewFilter::firstReceiver(const QKeyEvent* e)
{
    if (!g_filter || g_filter->m_event != e)
        return nullptr;
    return g_filter->m_receiver.data();
}

bool KeyPreviewFilter::isPropagation(QObject* receiver, const QKeyEvent* e) const
{
    // Qt hands an unused key event to the parents one by one, as the same
    // event object; a new key is a new delivery even at the same address
    if (e != m_event || e->timestamp() != m_timestamp || e->key() != m_key || !m_receiver)
        return false;
    for (QObject* o = m_receiver->parent(); o; o = o->parent()) {
        if (o == receiver)
            return true;
    }
    return false;
}

bool KeyPreviewFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    if (m_resending)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isPropagation(watched, key))
        return false;
    m_event = key;
    m_timestamp = key->timestamp();
    m_key = key->key();
    m_receiver = watched;

    // the outermost form of the receiver's window (an MDI child ends at its
    // sub-window)
    Form* form = nullptr;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<Form*>(w))
            form = f;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            break;
    }
    if (!form || form == watched || !form->keyPreview() || !form->isEnabled())
        return false;

    KeyEventArgs args{key->key(), key->modifiers(), key->text()};
    if (type == QEvent::KeyRelease) {
        form->keyPreviewUp(args);
        return args.consumed();
    }
    form->keyPreviewDown(args);
    if (args.consumed())
        return true;
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).isPrint()) {
        KeyPressArgs press{text.at(0)};
        form->keyPreviewPress(press);
        if (press.key.isNull())
            return true;
        if (press.key != text.at(0)) {
            // the form changed the character: the control gets the new one
            QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(press.key),
                              key->isAutoRepeat(), key->count());
            m_resending = true;
            QCoreApplication::sendEvent(watched, &changed);
            m_resending = false;
            return true;
        }
    }
    return false;
}

} // namespace mv::vcl
