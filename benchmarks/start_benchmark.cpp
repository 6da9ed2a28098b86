// Program start: the main program from its command line to the logged-in
// main window (the demo user, no dialog), shown and closed again at once
// (MOLTREVO_QUIT_AFTER_START), beside a trivial Qt main window shown and
// closed in a process of its own. Each run is a fresh process; wall time per
// start, with the peak memory of the process (KiB), the bytes it wrote and,
// for the program, the transactions it ran against the demo database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTimer>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

extern char** environ;

namespace {

struct Lauf {
    bool ok = false;
    long maxRssKiB = 0;
    double geschriebenBytes = 0;
};

// runs a program to its end with the environment of this process and extra
// values; false when it could not start or did not end with 0
Lauf ausfuehren(const QStringList& argumente, const QList<QByteArray>& zusatz)
{
    std::vector<QByteArray> speicher;
    for (const QString& a : argumente)
        speicher.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : speicher)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> umgebung(zusatz.begin(), zusatz.end());
    for (char** e = environ; *e; ++e)
        umgebung.emplace_back(*e);
    std::vector<char*> envp;
    for (QByteArray& e : umgebung)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    Lauf lauf;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return lauf;
    int status = 0;
    rusage nutzung{};
    if (wait4(pid, &status, 0, &nutzung) != pid)
        return lauf;
    lauf.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    lauf.maxRssKiB = nutzung.ru_maxrss;
    lauf.geschriebenBytes = double(nutzung.ru_oublock) * 512;
    return lauf;
}

// a copy of the test database with the demo firm (login DEMO / demo) and a
// Haupt.ini of its own
struct Installation {
    QString ordner, datenbank, ini;
    bool ok = false;
    Installation()
    {
        ordner = mv::testing::testWorkDir() + QStringLiteral("/bench-start-%1").arg(getpid());
        QDir(ordner).removeRecursively();
        QDir().mkpath(ordner + QStringLiteral("/User/DEMO"));
        datenbank = mv::testing::copyOfTemplate();
        if (!ausfuehren({QStringLiteral(MV_MOLTREVO_DB), QStringLiteral("demo"), datenbank}, {}).ok)
            return;
        ini = ordner + QStringLiteral("/Haupt.ini");
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            return;
        // the database administrator's password "masterkey", scrambled with KdNr
        f.write(QStringLiteral("[Haupt]\r\nDatabase=%1\r\nPassword=ce4X96aafxAF\r\nKdNr=10001\r\n"
                               "Userpfad=%2/User/\r\nReportDir=%2/Reports/\r\nAP=J\r\nServiceTimer-Minuten=5\r\n"
                               "[NEWSFLASH]\r\nAKTIV=N\r\n[Online_Hilfe]\r\nVerzeichnis_Online=%2/Hilfe/\r\n")
                    .arg(datenbank, ordner)
                    .toLocal8Bit());
        f.close();
        // the first start of an installation adds what its database lacks
        // (the stored parameters with their defaults): not measured
        ok = starten().ok;
    }
    Lauf starten() const
    {
        return ausfuehren({QStringLiteral(MV_MOLTREVO), QStringLiteral("/INI") + ini, QStringLiteral("/UDEMO"),
                           QStringLiteral("/Pdemo"), QStringLiteral("/MUTEXBENCH%1").arg(getpid())},
                          {QByteArrayLiteral("MOLTREVO_QUIT_AFTER_START=1"), QByteArrayLiteral("QT_QPA_PLATFORM=offscreen")});
    }
    ~Installation()
    {
        mv::testing::removeDatabaseFile(datenbank);
        QDir(ordner).removeRecursively();
    }
    // the number the next transaction of the database will get
    qint64 naechsteTransaktion() const
    {
        mv::db::Database db;
        db.setDatabaseName(datenbank);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE"));
        s.execQuery();
        const qint64 n = s.field(0).asInt64();
        s.close();
        t.commit();
        return n;
    }
};

Installation& installation()
{
    static Installation i;
    return i;
}

void BM_ProgramStart(benchmark::State& state)
{
    Installation& inst = installation();
    if (!inst.ok) {
        state.SkipWithError("the demo installation could not be made or started");
        return;
    }
    long rss = 0;
    double geschrieben = 0;
    qint64 transaktionen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 vorher = inst.naechsteTransaktion();
        state.ResumeTiming();
        const Lauf l = inst.starten();
        state.PauseTiming();
        if (!l.ok) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
        // the reading of the number runs one transaction of its own
        transaktionen += inst.naechsteTransaktion() - vorher - 1;
        rss = std::max(rss, l.maxRssKiB);
        geschrieben += l.geschriebenBytes;
        state.ResumeTiming();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["maxrss_KiB"] = double(rss);
    state.counters["written_bytes"] = geschrieben / n;
    state.counters["transactions"] = double(transaktionen) / n;
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_TrivialQtWindow(benchmark::State& state)
{
    const QStringList argumente = {QCoreApplication::applicationFilePath(), QStringLiteral("--trivial-window")};
    const QList<QByteArray> umgebung = {QByteArrayLiteral("QT_QPA_PLATFORM=offscreen")};
    long rss = 0;
    double geschrieben = 0;
    for (auto _ : state) {
        const Lauf l = ausfuehren(argumente, umgebung);
        if (!l.ok) {
            state.SkipWithError("the trivial window did not start and end cleanly");
            break;
        }
        rss = std::max(rss, l.maxRssKiB);
        geschrieben += l.geschriebenBytes;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["maxrss_KiB"] = double(rss);
    state.counters["written_bytes"] = geschrieben / n;
}
BENCHMARK(BM_TrivialQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

// the trivial window: a main window of the program's size, shown and closed
int trivialesFenster(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.resize(1200, 800);
    w.show();
    QTimer::singleShot(0, &w, &QWidget::close);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--trivial-window") == 0)
        return trivialesFenster(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
