// Exploding a bill of materials of 100 and of 1,000 nodes (every assembly
// with ten positions, breadth first): the exploded tree of T_dataHaupt (one
// read of the parts per assembly and one of each part's article row), the
// database's explosion ART_STUECKLI_AUFL_2, and beside them a plain select
// of the same STUECK_A rows. The explosion should grow linearly with the
// nodes (1,000 against 100: a ratio of about 10).
#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include "articles/daten/datahaupt.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kPositionen = 10;

// the article of node i of the tree of size n ("S100_0" is the top)
QString teil(int n, int i)
{
    return QStringLiteral("S%1_%2").arg(n).arg(i);
}

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        // node i's parent is (i - 1) / 10; assemblies "B", the leaves bought parts "K"
        for (int n : {100, 1000}) {
            ausfuehren(QStringLiteral(
                           "execute block as declare i integer = 0; declare p integer; begin "
                           "while (i < %1) do begin "
                           "insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('S%1_' || :i, %2 + :i, "
                           "iif(:i * %3 + 1 < %1, 'B', 'K'), 'Teil ' || :i); "
                           "if (i > 0) then begin p = (i - 1) / %3; "
                           "insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (%2 + :i, "
                           "'S%1_' || :p, 10 * (mod(:i - 1, %3) + 1), 'S%1_' || :i, 2); end "
                           "i = i + 1; end end")
                           .arg(n)
                           .arg(n * 10)
                           .arg(kPositionen));
        }
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_StuecklisteBaum(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    T_dataHaupt haupt;
    haupt.IBTransaction->setDefaultDatabase(&f.db);
    QTreeWidget baum;
    int knoten = 0;
    for (auto _ : state) {
        baum.clear();
        haupt._Stueckliste_Baum_Aufbauen(teil(n, 0), &baum, 1);
        knoten = 0;
        for (QTreeWidgetItemIterator it(&baum); *it; ++it)
            ++knoten;
    }
    state.counters["knoten"] = knoten;
}
BENCHMARK(BM_StuecklisteBaum)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StuecklisteAufloesen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    mv::db::Query q(&f.db, &f.ta);
    q.setSql(QStringLiteral("select * from ART_STUECKLI_AUFL_2(:ARTIKELNR)"));
    int zeilen = 0;
    for (auto _ : state) {
        q.paramByName(QStringLiteral("ARTIKELNR")).setAsString(teil(n, 0));
        f.ta.ensureActive();
        q.open();
        zeilen = q.recordCount();
        q.close();
        f.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_StuecklisteAufloesen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ZeilenLesen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    mv::db::Query q(&f.db, &f.ta);
    q.setSql(QStringLiteral("select * from STUECK_A where ARTIKELNR starting with :VORSILBE"));
    int zeilen = 0;
    for (auto _ : state) {
        q.paramByName(QStringLiteral("VORSILBE")).setAsString(QStringLiteral("S%1_").arg(n));
        f.ta.ensureActive();
        q.open();
        zeilen = q.recordCount();
        q.close();
        f.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_ZeilenLesen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
