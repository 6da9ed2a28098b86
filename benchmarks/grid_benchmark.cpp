// The data grid's row cache: loading a query of 10,000, 100,000 and
// 1,000,000 rows (integer key, VARCHAR(40), NUMERIC(15,2), TIMESTAMP) into
// the cache, alone and followed by a sort by two columns (name ascending,
// time stamp descending), and the sort alone over four times the rows per
// step, reported as rows per second and fitted: the load grows linearly,
// the sort as n log n. Repainting one visible page
// must not grow with the rows outside it. The table's key on ID lets the
// server hand out "first N ... order by ID" without sorting, so the figures
// show the grid's own scaling.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>

#include "components/grid/dbgrid.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/localzone.h"
#include "schema/testing/testdatabase.h"

namespace {

constexpr int kMaxRows = 1000000;

struct Fixture {
    QString path;
    bool own = true;
    // the measuring process uses the database of the benchmark's process
    explicit Fixture(const QString& given) : path(given), own(false) {}
    Fixture()
    {
        path = mv::testing::copyOfTemplate();
        mv::db::Database db;
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        s.setParamCheck(false);
        s.setSql(QStringLiteral("create table BENCH_GRID (ID integer not null primary key, NAME varchar(40), "
                                "BETRAG numeric(15,2), STAMP timestamp)"));
        s.execQuery();
        t.commit();
        // 5,000 different names, each with many time stamps
        s.setSql(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                "insert into BENCH_GRID values (:i, "
                                "decode(mod(:i, 3), 0, 'Müller ', 1, 'Ärmel ', 'Zeller ') || mod(:i * 7919, 5000), "
                                ":i * 1.25, dateadd(mod(:i * 104729, 1000000) second to timestamp '2026-01-01 "
                                "08:00:00')); i = i + 1; end end")
                     .arg(kMaxRows));
        s.execQuery();
        t.commit();
    }
    ~Fixture()
    {
        if (own)
            mv::testing::removeDatabaseFile(path);
    }
};

// the database of the measuring process, given on its command line
QString& gegebenerPfad()
{
    static QString p;
    return p;
}

Fixture& fixture()
{
    static Fixture f = gegebenerPfad().isEmpty() ? Fixture() : Fixture(gegebenerPfad());
    return f;
}

struct GridOnQuery {
    mv::db::Database db;
    mv::db::Transaction tr;
    mv::db::Query query{&db, &tr};
    mv::db::DataSource source;
    mv::comp::TwowDBGrid grid;

    explicit GridOnQuery(int rows)
    {
        db.setDatabaseName(fixture().path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        tr.setDefaultDatabase(&db);
        query.setSql(QStringLiteral("select first %1 ID, NAME, BETRAG, STAMP from BENCH_GRID order by ID").arg(rows));
        source.setDataSet(&query);
        grid.resize(800, 600);
        for (const char* f : {"ID", "NAME", "BETRAG", "STAMP"})
            grid.Columns().Add()->SetFieldName(QString::fromLatin1(f));
        grid.UpdateTimeout = 1000000;  // no intermediate repaints in a measurement
    }
};

// opening the query and filling the cache from it
void BM_GridLoad(benchmark::State& state)
{
    const int rows = int(state.range(0));
    GridOnQuery g(rows);
    for (auto _ : state) {
        g.grid.SetDataSource(nullptr);
        g.grid.Clear();
        g.query.close();
        g.query.open();
        g.grid.SetDataSource(&g.source);
        benchmark::DoNotOptimize(g.grid.GetAsStringByIndex(0, QStringLiteral("NAME")));
    }
    if (g.grid.Count() != rows)
        state.SkipWithError("not every row was loaded");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GridLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// opening the query, filling the cache from it and sorting by two columns
void BM_GridLoadAndSort(benchmark::State& state)
{
    const int rows = int(state.range(0));
    GridOnQuery g(rows);
    for (auto _ : state) {
        g.grid.SetDataSource(nullptr);
        g.grid.Clear();
        g.query.close();
        g.query.open();
        g.grid.SetDataSource(&g.source);
        g.grid.SortBy(QStringLiteral("+NAME,-STAMP"));
        benchmark::DoNotOptimize(g.grid.GetAsStringByIndex(0, QStringLiteral("NAME")));
    }
    if (g.grid.Count() != rows)
        state.SkipWithError("not every row was loaded");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GridLoadAndSort)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// the cache alone: sorting the loaded rows by two columns
void BM_GridSortTwoColumns(benchmark::State& state)
{
    const int rows = int(state.range(0));
    GridOnQuery g(rows);
    g.query.open();
    g.grid.SetDataSource(&g.source);
    bool down = false;
    for (auto _ : state) {
        g.grid.SortBy(down ? QStringLiteral("-NAME,+STAMP") : QStringLiteral("+NAME,-STAMP"));
        down = !down;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetComplexityN(rows);
}
// four times the rows each step (n log n: about 4.5 times the time), and
// the fitted growth beside them
BENCHMARK(BM_GridSortTwoColumns)
    ->Arg(15625)
    ->Arg(62500)
    ->Arg(250000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// a line "<key>: <n> kB" of /proc/self/status, in bytes (0 when missing)
double statusBytes(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// the process's resident size now, after resetting its peak to it
double resetPeak()
{
    const double now = statusBytes("VmRSS");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    return now;
}

// The memory measurements run in a process of their own (this program
// started again with kSpeicherArg): in the benchmark's process the heap
// keeps what earlier benchmarks freed, and the rows would fill it without
// raising the peak, so the figure would depend on what ran before.
const char* const kSpeicherArg = "--mv-speicher";

// in the measuring process: how far the peak resident size rises above the
// size before the query is opened while the rows are read (with the grid:
// into its cache); -1 when not every row arrived
double speicherMessen(const QString& pfad, int rows, bool mitGrid)
{
    gegebenerPfad() = pfad;
    GridOnQuery g(rows);
    const double before = resetPeak();
    g.query.open();
    int count = 0;
    if (mitGrid) {
        g.grid.SetDataSource(&g.source);
        count = g.grid.Count();
    } else {
        g.query.fetchAll();
        count = g.query.recordCount();
    }
    const double rise = statusBytes("VmHWM") - before;
    return count == rows ? rise : -1;
}

void speicherBenchmark(benchmark::State& state, bool mitGrid)
{
    const int rows = int(state.range(0));
    const QString pfad = fixture().path;
    double rise = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kSpeicherArg), pfad, QString::number(rows), mitGrid ? QStringLiteral("grid") : QString()});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        rise = p.readAllStandardOutput().trimmed().toDouble();
        if (rise < 0) {
            state.SkipWithError("not every row was read");
            return;
        }
    }
    state.counters["peak_MB"] = rise / 1e6;
    state.counters["peak_bytes_per_row"] = rise / rows;
}

// the memory the loaded rows cost: how far the process's peak resident
// size rises above its size before the query is opened while the query is
// read and the cache filled (peak_MB, and per row)
void BM_GridMemory(benchmark::State& state)
{
    speicherBenchmark(state, true);
}
BENCHMARK(BM_GridMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// the reference of the above: the same query read without a grid, the
// records the dataset keeps of its own (the grid's share is the difference)
void BM_GridMemoryDataSetAlone(benchmark::State& state)
{
    speicherBenchmark(state, false);
}
BENCHMARK(BM_GridMemoryDataSetAlone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// one visible page painted from the middle of the rows
void BM_GridPaintPage(benchmark::State& state)
{
    const int rows = int(state.range(0));
    GridOnQuery g(rows);
    g.query.open();
    g.grid.SetDataSource(&g.source);
    g.grid.SortBy(QStringLiteral("+NAME,-STAMP"));
    g.grid.SetIndex(rows / 2);
    QPixmap target(g.grid.size());
    for (auto _ : state)
        g.grid.render(&target);
    state.counters["rows_per_page"] = g.grid.RowsThatFit();
}
BENCHMARK(BM_GridPaintPage)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // as the program does: the local time zone read once
    mv::text::pinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], kSpeicherArg) == 0) {
        const double rise = speicherMessen(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                                           qstrcmp(argv[4], "grid") == 0);
        std::printf("%.0f\n", rise);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
