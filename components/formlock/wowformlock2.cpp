/*
 * Builds the notice window and moves it with a single timer that serves both directions. The
 * constructor places the window above its screen area and starts the timer; Step then lowers it
 * and stops the timer at the top edge. A mouse press on the window or on one of its child widgets
 * ends in Clicked, which sets m_up and restarts the timer, so the same Step now raises the window
 * and closes it. The constructor does not show the window.
 */
#include "components/formlock/wowformlock2.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace mv::comp {

TFCliFormNotify::TFCliFormNotify(const QString& message, QWidget* form, const QRect& screenArea)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), m_form(form)
{
    setObjectName(QStringLiteral("FCliFormNotify"));
    // The window has no parent that would free it, so the close() at the end of Step has to.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(274, 124);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 187));
    pal.setColor(QPalette::Base, QColor(255, 255, 187));
    setPalette(pal);
    setStyleSheet(QStringLiteral("TFCliFormNotify { border: 1px solid black; }"));

    lblTitel = new QLabel(QStringLiteral("Benachrichtigung:"), this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setGeometry(8, 6, 200, 16);
    lblSchliessen = new QLabel(QStringLiteral("X"), this);
    lblSchliessen->setObjectName(QStringLiteral("lblSchliessen"));
    lblSchliessen->setGeometry(256, 4, 12, 16);
    memMeldung = new QPlainTextEdit(message, this);
    memMeldung->setObjectName(QStringLiteral("memMeldung"));
    memMeldung->setReadOnly(true);
    memMeldung->setFrameShape(QFrame::NoFrame);
    memMeldung->setPalette(pal);
    memMeldung->setGeometry(8, 26, 258, 90);
    // The text field receives mouse presses through its viewport, so the viewport needs the filter
    // as well.
    for (QWidget* w : {static_cast<QWidget*>(lblTitel), static_cast<QWidget*>(lblSchliessen),
                       static_cast<QWidget*>(memMeldung), memMeldung->viewport()})
        w->installEventFilter(this);

    // at the right edge, just above the top of the screen
    move(screenArea.right() - width(), screenArea.top() - height());
    tmrSlide = new QTimer(this);
    tmrSlide->setInterval(10);
    connect(tmrSlide, &QTimer::timeout, this, &TFCliFormNotify::Step);
    tmrSlide->start();
}

void TFCliFormNotify::Step()
{
    if (!m_up) {
        // From -124 the steps lead to -4, then qMin caps the next one at 0.
        if (y() < 0)
            move(x(), qMin(0, y() + 10));
        else
            tmrSlide->stop();
        return;
    }
    move(x(), y() - 10);
    if (y() < -height()) {
        tmrSlide->stop();
        close();
    }
}

void TFCliFormNotify::Clicked()
{
    // The pointer is null once the form is destroyed; the notice then just slides away.
    if (m_form) {
        m_form->show();
        m_form->raise();
        m_form->activateWindow();
    }
    m_up = true;
    tmrSlide->start();
}

bool TFCliFormNotify::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        Clicked();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TFCliFormNotify::mousePressEvent(QMouseEvent*)
{
    Clicked();
}

} // namespace mv::comp
