#include "shopfloor/terminal/tastenpuffer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include "shopfloor/terminal/hinweiszeiterfassung.h"

TTastenpuffer::TTastenpuffer(QWidget* Terminal) : QObject(Terminal), m_terminal(Terminal)
{
    // after the filter of the forms' key preview, so that it sees the keys first
    qApp->installEventFilter(this);
    // the terminal's window active again after a notice: the kept keys go on
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        if (!m_tasten.isEmpty() && m_arbeit == 0 && imTerminal(neu))
            QTimer::singleShot(0, this, [this] { abspielen(); });
    });
}

TTastenpuffer::Arbeit::Arbeit(TTastenpuffer* Puffer) : m_puffer(Puffer)
{
    ++m_puffer->m_arbeit;
}

TTastenpuffer::Arbeit::Arbeit(Arbeit&& andere) noexcept : m_puffer(std::move(andere.m_puffer))
{
    andere.m_puffer = nullptr;
}

TTastenpuffer::Arbeit::~Arbeit()
{
    if (m_puffer && --m_puffer->m_arbeit == 0)
        m_puffer->abspielen();
}

bool TTastenpuffer::imTerminal(const QWidget* w) const
{
    return w && (w == m_terminal || m_terminal->isAncestorOf(w));
}

bool TTastenpuffer::gehoertDazu(const QWidget* w) const
{
    if (imTerminal(w))
        return true;
    // a notice the terminal shows (its dialogs take their keys)
    const auto* hinweis = w ? qobject_cast<const TfHinweisZeiterfassung*>(w->window()) : nullptr;
    for (const QObject* o = hinweis; o; o = o->parent())
        if (o == m_terminal)
            return true;
    return false;
}

bool TTastenpuffer::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type art = e->type();
    if (art != QEvent::KeyPress && art != QEvent::KeyRelease && art != QEvent::ShortcutOverride)
        return false;
    if (e == m_eigenes || (m_arbeit == 0 && m_tasten.isEmpty()) || !o->isWidgetType()
        || !gehoertDazu(static_cast<QWidget*>(o)))
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (art == QEvent::ShortcutOverride) {
        // no shortcut of the window takes a kept key
        k->accept();
        return true;
    }
    if (art == QEvent::KeyPress)
        m_tasten << Taste{k->key(), k->modifiers(), k->text()};
    return true;
}

void TTastenpuffer::abspielen()
{
    if (m_abspielen)
        return;
    m_abspielen = true;
    const auto ende = qScopeGuard([this] { m_abspielen = false; });
    // each key to the field that has the focus when it is its turn; a key
    // that starts work (an Enter) is done before the next one goes
    while (!m_tasten.isEmpty() && m_arbeit == 0) {
        QPointer<QWidget> ziel = QApplication::focusWidget();
        if (!imTerminal(ziel))
            return;  // the terminal's window is not active (yet)
        const Taste t = m_tasten.takeFirst();
        QKeyEvent druck(QEvent::KeyPress, t.key, t.mod, t.text);
        QKeyEvent los(QEvent::KeyRelease, t.key, t.mod, t.text);
        // only these two events pass the filter: keys that come while
        // they are handled are kept behind the rest
        const auto gesendet = qScopeGuard([this] { m_eigenes = nullptr; });
        m_eigenes = &druck;
        QApplication::sendEvent(ziel, &druck);
        m_eigenes = &los;
        if (ziel)
            QApplication::sendEvent(ziel, &los);
    }
}
