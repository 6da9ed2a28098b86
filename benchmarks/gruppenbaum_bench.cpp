// The material-group tree (read, build, fill a tree control) and the number
// list of a group with everything below it, for 500 and 5,000 groups in six
// levels, beside a plain select of the same rows. The work per group should
// stay the same: 5,000 groups take about ten times as long as 500.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <map>

#include "admin/basisdaten/gruppenpflege.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

namespace {

// N groups in six levels, each level twice as large as the one above, the
// parents taken in turn; names out of number order so that sorting works
struct Datenbank {
    QString path;
    explicit Datenbank(int n)
    {
        path = mv::testing::copyOfTemplate();
        mv::db::Database db;
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        t.start();
        mv::db::Statement s(&db, &t);
        s.setSql(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (:NR, :NAME, :OBEN)"));
        int nr = 1;
        std::vector<int> oben;
        int rest = n;
        for (int ebene = 0; ebene < 6; ++ebene) {
            const int groesse = ebene == 5 ? rest : std::max(1, n * (1 << ebene) / 63);
            std::vector<int> diese;
            for (int i = 0; i < groesse; ++i, ++nr) {
                s.paramByName(QStringLiteral("NR")).setAsInteger(nr);
                s.paramByName(QStringLiteral("NAME"))
                    .setAsString(QStringLiteral("Gruppe %1").arg((nr * 7919) % 100003, 6, 10, QLatin1Char('0')));
                s.paramByName(QStringLiteral("OBEN")).setAsInteger(oben.empty() ? 0 : oben[size_t(i) % oben.size()]);
                s.execQuery();
                s.close();
                diese.push_back(nr);
            }
            rest -= groesse;
            oben = std::move(diese);
        }
        t.commit();
    }
    ~Datenbank() { mv::testing::removeDatabaseFile(path); }
};

Datenbank& datenbank(int n)
{
    static std::map<int, std::unique_ptr<Datenbank>> alle;
    auto& d = alle[n];
    if (!d)
        d = std::make_unique<Datenbank>(n);
    return *d;
}

struct Verbindung {
    mv::db::Database db;
    mv::db::Transaction t;
    explicit Verbindung(int n)
    {
        db.setDatabaseName(datenbank(n).path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        t.setDefaultDatabase(&db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
};

void BM_PlainSelect(benchmark::State& state)
{
    Verbindung v(int(state.range(0)));
    for (auto _ : state) {
        v.t.start();
        mv::db::Statement s(&v.db, &v.t);
        s.setSql(QStringLiteral("select NUMMER, OBERNUMMER, BEZEICHNUNG from MATGRUPP"));
        s.execQuery();
        qint64 summe = 0;
        while (!s.eof()) {
            summe += s.field(0).asInteger() + s.field(1).asInteger() + s.field(2).asString().size();
            s.next();
        }
        s.close();
        v.t.commit();
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TreeFill(benchmark::State& state)
{
    Verbindung v(int(state.range(0)));
    QTreeWidget baum;
    for (auto _ : state) {
        TGruppenpflege p(TGruppenart::Materialgruppen, &v.db, &v.t);
        p.laden().fuellen(&baum);
        v.t.commit();
        benchmark::DoNotOptimize(baum.topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SubtreeList(benchmark::State& state)
{
    Verbindung v(int(state.range(0)));
    for (auto _ : state) {
        TGruppenpflege p(TGruppenart::Materialgruppen, &v.db, &v.t);
        const TGruppenbaum b = p.laden();
        v.t.commit();
        qsizetype laenge = 0;
        for (int wurzel : b.wurzeln())
            laenge += b.idListe(wurzel).size();
        benchmark::DoNotOptimize(laenge);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_PlainSelect)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TreeFill)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SubtreeList)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    datenbank(500);  // also points the client library at the project's Firebird root
    datenbank(5000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
