#pragma once
// Key preview: one application-wide event filter hands every key to the
// outermost form of the receiving control's window first (when that form
// has key preview on); a key the form consumes never reaches the control.
#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace mv::vcl {

class KeyPreviewFilter : public QObject {
public:
    static void install();
    // the widget a key event was first delivered to (it then travels up to
    // the parents that did not use it); nullptr when unknown
    static QObject* firstReceiver(const QKeyEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPreviewFilter() = default;
    bool isPropagation(QObject* receiver, const QKeyEvent* e) const;

    const QKeyEvent* m_event = nullptr;
    quint64 m_timestamp = 0;
    int m_key = 0;
    QPointer<QObject> m_receiver;
    bool m_resending = false;
};

} // namespace mv::vcl
