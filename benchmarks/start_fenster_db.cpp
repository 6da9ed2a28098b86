// The floor of the start benchmark: the trivial Qt Widgets main window of
// bench_start_fenster that first attaches the program's database through the
// embedded engine (as the user the program logs in) and reads the settings
// record in one read-only transaction, the least a logged-in main window
// needs of its database. It writes "bereit" at its first paint like the
// window and the program, and closes right after.
//
//     bench_start_fenster_db <database> <user> <password>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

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
    if (argc < 4) {
        std::fputs("bench_start_fenster_db <database> <user> <password>\n", stderr);
        return 2;
    }
    mv::db::Database db;
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    db.setParams({QStringLiteral("user_name=") + QString::fromLocal8Bit(argv[2]),
                  QStringLiteral("password=") + QString::fromLocal8Bit(argv[3]), QStringLiteral("lc_ctype=WIN1252")});
    int felder = 0;
    try {
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        t.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                     QStringLiteral("nowait")});
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(QStringLiteral("select s.* from system s"));
        s.execQuery();
        felder = s.fieldCount();
        s.close();
        t.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QMainWindow w;
    w.resize(1200, 800);
    auto* mitte = new QWidget(&w);
    w.setCentralWidget(mitte);
    w.setWindowTitle(QString::number(felder));
    ErstesBild melder;
    mitte->installEventFilter(&melder);
    w.show();
    const int code = QApplication::exec();
    db.close();
    return code;
}
