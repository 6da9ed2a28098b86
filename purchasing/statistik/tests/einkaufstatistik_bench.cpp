// The purchase statistics over 100,000 purchase positions of 10,000 orders
// from 50 suppliers: the supplier evaluation and the monthly period
// evaluation beside the raw aggregate of the same positions. The fixed
// purchase condition and the supplier join should keep the evaluation
// within a small factor of the raw sum.
#include <benchmark/benchmark.h>

#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/statistik/einkaufstatistik.h"

namespace {

// Measures two purchase evaluations and, for comparison, a plain grouped sum over the same rows.
// One database is filled on first use and shared by the benchmarks: 10,000 orders spread evenly
// over 50 suppliers, ten positions per order, 12 each. auswerten() runs the evaluation for a
// criterion code; it and the raw sum start and commit the transaction inside the timed loop, so
// both carry that cost. Each pass checks its result, so lost rows are reported as an error.
struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral(
            "execute block as declare i integer = 0; begin "
            "while (i < 50) do begin "
            "insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (:i + 20000, 'L' || :i, 'Lieferant ' || :i); "
            "i = i + 1; end "
            "i = 0; while (i < 10000) do begin "
            "insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (:i + 1, mod(:i, 50) + 20000, "
            "dateadd(-mod(:i, 365) day to current_date), 'B', 'N', 'N'); i = i + 1; end "
            "i = 0; while (i < 100000) do begin "
            "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, GESAMT, TERMIN, BELEGART, MKKZ, "
            "MKABRUF) values (:i + 1, mod(:i, 10000) + 1, :i / 10000 + 1, iif(mod(:i, 4) = 0, 'M', 'A'), 'T' || mod(:i, "
            "500), 1, 12, dateadd(-mod(:i, 365) day to current_date), 'B', 'N', 'N'); i = i + 1; end end"));
        ta.commit();
    }
};

Fixture& fixture()
{
    // Built on the first call, which both callers make before their timed loop, so filling the
    // database is not measured.
    static Fixture f;
    return f;
}

void auswerten(benchmark::State& state, int code)
{
    Fixture& f = fixture();
    TStatistikFilter filter;
    filter.K = TStatistikKriterien::ausCode(code);
    // The oldest date written is 364 days back, so a period of one year takes in all positions.
    filter.Von = QDate::currentDate().addYears(-1);
    for (auto _ : state) {
        f.ta.start();
        const TStatistikErgebnis e = TEinkaufStatistik::Auswerten(&f.ta, filter, 1000);
        f.ta.commit();
        // 100,000 positions × 12 = 1,200,000.
        if (e.Gesamt != 1200000)
            state.SkipWithError("not every position counted");
    }
}

void BM_Lieferanten(benchmark::State& state)
{
    auswerten(state, 200);
}

void BM_ZeitraumMonatlich(benchmark::State& state)
{
    auswerten(state, 100);
}

void BM_Rohsumme(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        mv::db::Query q;
        q.setDatabase(&f.db);
        q.setTransaction(&f.ta);
        // No condition on the kind of order and no supplier table: the supplier numbers come from
        // BESTKOPF alone.
        q.setSql(QStringLiteral("select bk.LIEFNR, sum(bp.GESAMT) from BESTKOPF bk join BESTPOS bp on (bp.BESTNR = "
                                "bk.BESTNR) group by bk.LIEFNR"));
        f.ta.start();
        q.open();
        // Reading to the end puts fetching into the measured time; mod(:i, 50) in the orders gives
        // 50 groups.
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        q.close();
        f.ta.commit();
        if (n != 50)
            state.SkipWithError("not every supplier read");
    }
}

BENCHMARK(BM_Lieferanten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeitraumMonatlich)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rohsumme)->Unit(benchmark::kMillisecond);

} // namespace
