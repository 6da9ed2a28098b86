#pragma once
// The trivial main window of the start benchmark's yardsticks: of the
// program's size, it writes "bereit" to its standard output when it is
// painted for the first time (as the program does under
// MOLTREVO_QUIT_AFTER_START) and closes right after.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace start_bench {

class ErstesBild : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_gemeldet) {
            m_gemeldet = true;
            std::fputs("bereit\n", stdout);
            std::fflush(stdout);
            auto* fenster = static_cast<QWidget*>(watched)->window();
            QTimer::singleShot(0, fenster, &QWidget::close);
        }
        return false;
    }

private:
    bool m_gemeldet = false;
};

// shows the window and runs the event loop until it closed
inline int fensterZeigen(const QString& titel = QString())
{
    QMainWindow w;
    w.resize(1200, 800);
    auto* mitte = new QWidget(&w);
    w.setCentralWidget(mitte);
    w.setWindowTitle(titel);
    ErstesBild melder;
    mitte->installEventFilter(&melder);
    w.show();
    return QApplication::exec();
}

} // namespace start_bench
