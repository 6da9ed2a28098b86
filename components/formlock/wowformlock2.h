#pragma once
// TFCliFormNotify: the sliding notice of the form lock: a borderless,
// stay-on-top light yellow window at the right edge of the screen with
// "Benachrichtigung:", a close mark "X" and the message. It slides down
// 10 pixels every 10 ms until its top reaches 0; a click shows the form it
// belongs to and lets it slide up again, after which it frees itself.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace mv::comp {

class TFCliFormNotify : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFCliFormNotify")
public:
    // message, the form it belongs to, the screen area it slides in
    TFCliFormNotify(const QString& message, QWidget* form, const QRect& screenArea);

    QLabel* lblTitel;
    QLabel* lblSchliessen;
    QPlainTextEdit* memMeldung;
    QTimer* tmrSlide;
    bool SlidingUp() const { return m_up; }
    // one timer step
    void Step();
    // a click on the window: the form comes to the front, the notice slides up
    void Clicked();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QPointer<QWidget> m_form;
    bool m_up = false;
};

} // namespace mv::comp
