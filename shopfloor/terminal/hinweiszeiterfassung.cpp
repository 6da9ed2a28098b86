/*
 * Shows a short coloured notice, either modally with an optional time limit or open beside the
 * caller's work. Both functions get their window from hinweis(), which sets text and colour; the
 * timer is prepared in the constructor but started only by _Hinweis_Zeigen().
 */
#include "shopfloor/terminal/hinweiszeiterfassung.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/forms/fensterbau.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TfHinweisZeiterfassung::TfHinweisZeiterfassung(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("fHinweisZeiterfassung"));
    setClassName(QStringLiteral("TfHinweisZeiterfassung"));
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    setClientSize(421, 215);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Memo1 = benannt(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(16);
    Memo1->setFont(f);
    Memo1->setStyleSheet(QStringLiteral("background-color: yellow;"));
    v->addWidget(Memo1);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1500);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, [this] { close(); });
}

void TfHinweisZeiterfassung::doClose(mv::vcl::CloseAction& action)
{
    // Closing by hand can come before the timeout; stopping the timer keeps it from calling
    // close() again afterwards.
    Timer->stop();
    mv::vcl::Form::doClose(action);
}

namespace {

std::unique_ptr<TfHinweisZeiterfassung> hinweis(QWidget* Owner, const QString& Text, const QColor& Farbe)
{
    auto h = std::make_unique<TfHinweisZeiterfassung>(Owner);
    h->Memo1->setStyleSheet(QStringLiteral("background-color: %1;").arg(Farbe.name()));
    h->Memo1->setPlainText(Text);
    h->Memo1->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
    return h;
}

} // namespace

std::unique_ptr<TfHinweisZeiterfassung> _Hinweis_Offen(QWidget* Owner, const QString& Text, const QColor& Farbe)
{
    auto h = hinweis(Owner, Text, Farbe);
    h->show();
    // Lets the window be painted now, since the caller's following work may keep the event loop
    // from running.
    mv::vcl::processMessages();
    return h;
}

void _Hinweis_Zeigen(QWidget* Owner, const QString& Text, int Millisekunden, const QColor& Farbe)
{
    // The leading :: is needed because the local variable hides the function of the same name from
    // its own declaration on.
    auto hinweis = ::hinweis(Owner, Text, Farbe);
    // The timer has to run before showModal(), which returns only once the notice is closed. With
    // 0 or less it is never started.
    if (Millisekunden > 0) {
        hinweis->Timer->setInterval(Millisekunden);
        hinweis->Timer->start();
    }
    hinweis->showModal();
}
