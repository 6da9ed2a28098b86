// The yardstick of the start benchmark: a trivial Qt Widgets main window of
// the program's size, built with the same Qt. It writes "bereit" to its
// standard output when its window is painted for the first time (as the
// program does under MOLTREVO_QUIT_AFTER_START) and closes right after.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.resize(1200, 800);
    auto* mitte = new QWidget(&w);
    w.setCentralWidget(mitte);
    ErstesBild melder;
    mitte->installEventFilter(&melder);
    w.show();
    return QApplication::exec();
}
