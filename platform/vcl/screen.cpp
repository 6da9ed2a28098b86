/*
 * Keeps the registry of forms and answers which one is main, active or known by a handle, reports
 * errors that escape an action, and drives the event queue. Forms enter through add() and leave
 * through remove(); in between, a form being destroyed is still stored but filtered out of
 * lookups. guarded() catches an error and passes it to handleException(), which ends in the
 * installed handler or a message box.
 */
#include "platform/vcl/screen.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/db/error.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

namespace mv::vcl {

Screen& Screen::instance()
{
    static Screen* screen = [] {
        auto* s = new Screen;
        // As a child of the application object the screen is deleted along with it.
        if (qApp)
            s->setParent(qApp);
        return s;
    }();
    return *screen;
}

QList<Form*> Screen::forms() const
{
    QList<Form*> out;
    for (Form* f : m_forms) {
        if (!f->isDestroying())
            out.append(f);
    }
    return out;
}

Form* Screen::mainForm() const
{
    // The pointer is held as a QObject, but setMainForm() is its only source besides null, so it
    // refers to a Form.
    return static_cast<Form*>(m_mainForm.data());
}

void Screen::setMainForm(Form* form)
{
    m_mainForm = form;
}

Form* Screen::activeForm() const
{
    QWidget* w = QApplication::activeWindow();
    auto* f = qobject_cast<Form*>(w);
    if (!f)
        return nullptr;
    // Qt reports only the top-level window as active, so inside an MDI frame the active child is
    // asked for separately.
    if (Form* child = f->activeMdiChild())
        return child;
    return f;
}

Form* Screen::findForm(qint64 handle) const
{
    for (Form* f : m_forms) {
        if (f->handle() == handle && !f->isDestroying())
            return f;
    }
    return nullptr;
}

void Screen::add(Form* f)
{
    if (!m_forms.contains(f))
        m_forms.append(f);
}

void Screen::remove(Form* f)
{
    m_forms.removeAll(f);
    if (m_mainForm == f)
        m_mainForm = nullptr;
}

// --- errors ---------------------------------------------------------------------------

namespace {
ExceptionHandler& exceptionHandler()
{
    static ExceptionHandler handler;
    return handler;
}
} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    exceptionHandler() = std::move(handler);
}

void handleException(const std::exception& e)
{
    // Abort ends an action silently: neither the handler nor a message box hears of it.
    if (dynamic_cast<const mv::db::Abort*>(&e))
        return;
    if (exceptionHandler()) {
        exceptionHandler()(e);
        return;
    }
    QString text;
    if (const auto* dbError = dynamic_cast<const mv::db::Error*>(&e))
        text = dbError->message();
    else if (const auto* formError = dynamic_cast<const FormError*>(&e))
        text = formError->message();
    else
        text = QString::fromLocal8Bit(e.what());
    messageDlg(text, MsgType::Error, mbOK);
}

bool guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        // Only std::exception and its descendants are caught; anything else passes through to the
        // caller.
        handleException(e);
    }
    return false;
}

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents() leaves deferred deletions pending, so they are delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void sendKeyClick(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    static quint64 stamp = 1;
    if (!target)
        return;
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // A fresh timestamp per event lets KeyPreviewFilter tell a new key from one passed up to a
    // parent, even if the event object sits at the same address.
    press.setTimestamp(++stamp);
    QCoreApplication::sendEvent(target, &press);
    // Handling the press may delete the target, for example by closing its form; the release is
    // then dropped.
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    release.setTimestamp(++stamp);
    QCoreApplication::sendEvent(target, &release);
}

void sendText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // Letter key codes equal the upper-case character, so 'a' gives 0x41 (Qt::Key_A), while
        // the text sent keeps its case.
        int key = c.toUpper().unicode();
        if (c == QLatin1Char(' '))
            key = Qt::Key_Space;
        sendKeyClick(target, key, Qt::NoModifier, QString(c));
    }
}

} // namespace mv::vcl
