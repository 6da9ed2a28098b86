// Program start: the main program from its command line to the logged-in
// main window (the demo user, no dialog) beside a trivial Qt main window of
// the same size, each a fresh process (MOLTREVO_QUIT_AFTER_START), and two
// floors: that window after one embedded attach of the demo database and one
// read transaction (what the database alone costs any start, and what the
// program's start with /U and /P takes of the database: one attachment under
// the user's own login), and that window after the two attachments a start
// makes after a change of the schema or through the login dialog (the
// administrator's for the grants and the login check, then the user's
// replacing it, the administrator's detached after the window as the
// program does) and one read transaction. The measured starts follow a
// first, unmeasured one, which checks the grants as a new database needs. The
// time is the one to the window's first paint, when either process writes
// "bereit" to its standard output: the window is there and usable; the
// program's start work that the window does not need follows that paint.
// Counters: the time to the end of the process ("to_exit_ms": the program
// also finishes that start work, logs out and detaches), the peak memory up
// to the first paint (KiB), the bytes written and, for the program, the
// transactions it ran against the demo database.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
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

// a program built beside this one
QString nebenan(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

struct Lauf {
    bool ok = false;        // ended with 0
    bool bereit = false;    // reported its first paint
    double bereitMs = 0;    // spawn to "bereit"
    double endeMs = 0;      // spawn to the end of the process
    long spitzeKiB = 0;     // peak memory up to "bereit"
    double geschriebenBytes = 0;
};

// the peak resident memory of a running process so far (KiB; VmHWM). The
// usage a child leaves behind is no help: a child started with posix_spawn
// shares this process's memory until its exec, and its peak includes ours.
long spitzeBisher(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// runs a program to its end with the environment of this process and extra
// values, its standard output read for the line "bereit"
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
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return lauf;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    QElapsedTimer uhr;
    uhr.start();
    pid_t pid = 0;
    const int gestartet = posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    if (gestartet != 0) {
        close(rohr[0]);
        return lauf;
    }
    QByteArray ausgabe;
    char puffer[4096];
    for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        ausgabe.append(puffer, n);
        if (!lauf.bereit && ausgabe.contains("bereit\n")) {
            lauf.bereit = true;
            lauf.bereitMs = double(uhr.nsecsElapsed()) / 1e6;
            lauf.spitzeKiB = spitzeBisher(pid);
        }
    }
    close(rohr[0]);
    int status = 0;
    rusage nutzung{};
    if (wait4(pid, &status, 0, &nutzung) != pid)
        return lauf;
    lauf.endeMs = double(uhr.nsecsElapsed()) / 1e6;
    lauf.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
        if (!ausfuehren({nebenan(QStringLiteral("moltrevo-db")), QStringLiteral("demo"), datenbank}, {}).ok)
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
        const Lauf erster = starten();
        ok = erster.ok && erster.bereit;
    }
    Lauf starten() const
    {
        return ausfuehren({nebenan(QStringLiteral("moltrevo")), QStringLiteral("/INI") + ini, QStringLiteral("/UDEMO"),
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

// the runs of one benchmark: the time to "bereit" is the iteration's time
struct Messung {
    long rss = 0;
    double geschrieben = 0;
    double ende = 0;

    bool nehmen(benchmark::State& state, const Lauf& l, const char* wer)
    {
        if (!l.ok || !l.bereit) {
            state.SkipWithError(wer);
            return false;
        }
        state.SetIterationTime(l.bereitMs / 1000.0);
        rss = std::max(rss, l.spitzeKiB);
        geschrieben += l.geschriebenBytes;
        ende += l.endeMs;
        return true;
    }
    void melden(benchmark::State& state) const
    {
        const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["peak_at_ready_KiB"] = double(rss);
        state.counters["written_bytes"] = geschrieben / n;
        state.counters["to_exit_ms"] = ende / n;
    }
};

void BM_ProgramStart(benchmark::State& state)
{
    Installation& inst = installation();
    if (!inst.ok) {
        state.SkipWithError("the demo installation could not be made or started");
        return;
    }
    Messung m;
    qint64 transaktionen = 0;
    for (auto _ : state) {
        const qint64 vorher = inst.naechsteTransaktion();
        if (!m.nehmen(state, inst.starten(), "the program did not start and end cleanly"))
            break;
        // the reading of the number runs one transaction of its own
        transaktionen += inst.naechsteTransaktion() - vorher - 1;
    }
    m.melden(state);
    state.counters["transactions"] =
        double(transaktionen) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

void BM_TrivialQtWindow(benchmark::State& state)
{
    const QStringList argumente = {nebenan(QStringLiteral("bench_start_fenster"))};
    const QList<QByteArray> umgebung = {QByteArrayLiteral("QT_QPA_PLATFORM=offscreen")};
    Messung m;
    for (auto _ : state) {
        if (!m.nehmen(state, ausfuehren(argumente, umgebung), "the trivial window did not start and end cleanly"))
            break;
    }
    m.melden(state);
}
BENCHMARK(BM_TrivialQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

// the yardstick window with the demo database: its login after the
// database's name, as bench_start_fenster_db takes it
void fensterMitDatenbank(benchmark::State& state, const QStringList& anmeldung, const char* fehler)
{
    Installation& inst = installation();
    if (!inst.ok) {
        state.SkipWithError("the demo installation could not be made or started");
        return;
    }
    const QStringList argumente = QStringList{nebenan(QStringLiteral("bench_start_fenster_db")), inst.datenbank} + anmeldung;
    const QList<QByteArray> umgebung = {QByteArrayLiteral("QT_QPA_PLATFORM=offscreen")};
    Messung m;
    for (auto _ : state) {
        if (!m.nehmen(state, ausfuehren(argumente, umgebung), fehler))
            break;
    }
    m.melden(state);
}

void BM_TrivialQtWindowAttachAndOneReadTransaction(benchmark::State& state)
{
    fensterMitDatenbank(state, {QStringLiteral("DEMO"), QStringLiteral("demo")},
                        "the window with the database did not start and end cleanly");
}
BENCHMARK(BM_TrivialQtWindowAttachAndOneReadTransaction)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(5.0);

// the administrator as the installation's Haupt.ini gives him and the user's
// database login with the password of the default security settings
void BM_TrivialQtWindowAdminAndUserAttachAndOneReadTransaction(benchmark::State& state)
{
    fensterMitDatenbank(state,
                        {QStringLiteral("DEMO"), QStringLiteral("gulb"), QStringLiteral("SYSDBA"),
                         QStringLiteral("masterkey")},
                        "the window with both attachments did not start and end cleanly");
}
BENCHMARK(BM_TrivialQtWindowAdminAndUserAttachAndOneReadTransaction)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(5.0);

} // namespace
