// The floor of the start benchmark: the trivial Qt Widgets main window of
// bench_start_fenster that first attaches the program's database through the
// embedded engine (as the user the program logs in) and reads the settings
// record in one read-only transaction, the least a logged-in main window
// needs of its database. It writes "bereit" at its first paint like the
// window and the program, and closes right after.
//
//     bench_start_fenster_db <database> <user> <password>
#include <QApplication>
#include <cstdio>

#include "start_erstesbild.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4 && argc != 6) {
        std::fputs("bench_start_fenster_db <database> <user> <password> [<admin> <admin password>]\n", stderr);
        return 2;
    }
    const auto anmeldung = [](const char* benutzer, const char* passwort) {
        return QStringList{QStringLiteral("user_name=") + QString::fromLocal8Bit(benutzer),
                           QStringLiteral("password=") + QString::fromLocal8Bit(passwort),
                           QStringLiteral("lc_ctype=WIN1252")};
    };
    const bool mitAdmin = argc == 6;
    mv::db::Database db;
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    db.setParams(mitAdmin ? anmeldung(argv[4], argv[5]) : anmeldung(argv[2], argv[3]));
    int felder = 0;
    try {
        db.open();
        if (mitAdmin)
            db.reconnect(anmeldung(argv[2], argv[3]), QString(), mv::db::Database::OldAttachment::Keep);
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
    const int code = start_bench::fensterZeigen(QString::number(felder));
    db.close();
    return code;
}
