// The complaint evaluation's list over 1,000 and 10,000 complaints of one
// customer, each with its costs (two material rows and two recorded times
// on its complaint position), beside a raw select of the same complaint
// rows without costs, every column read. Goal: the list at most twice the raw select, and
// linear (10,000 against 1,000: a ratio of about 10).
#include <benchmark/benchmark.h>

#include "core/data/testing/benchdatenbank.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quality/daten/reklauswertung.h"

namespace {

// the customer of the run of n complaints
QString kunde(int n)
{
    // Any n other than 1000 gives the second customer, so the sizes passed to the benchmarks must
    // match those the fixture fills.
    return n == 1000 ? QStringLiteral("R1K") : QStringLiteral("R10K");
}

// Holds both sizes side by side in one database; the runs tell them apart by the customer number
// alone.
struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        dataGlobalAnbinden();
        for (int n : {1000, 10000}) {
            // Keeps the key ranges of the two sizes apart: orders 10000 to 10999 for 1,000 and
            // 100000 to 109999 for 10,000. The complaint orders lie 500,000 higher, from 510000
            // and from 600000. Doubling the key for the two cost rows, 2 * k and 2 * k + 1, gives
            // 20000 to 21999 and 200000 to 219999, again without overlap.
            const int basis = n * 10;
            ausfuehren(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('%1', '%1', '%1')").arg(kunde(n)));
            ausfuehren(QStringLiteral(
                           "execute block as declare i integer = 0; begin "
                           "while (i < %1) do begin "
                           "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (%2 + :i, '%3'); "
                           "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, PREISART, ARTIKELNR, ARTIKELBEZ) "
                           "values (%2 + :i, %2 + :i, 1, '%3', 'A', 'A-' || :i, 'Teil ' || :i); "
                           "insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, GRUND, "
                           "PROBLEM) values (%2 + :i, %4 + :i, 1, '2027-01-01', %2 + :i, 1, 1, 'Grat ' || :i); "
                           "insert into MATVERBR (NUMMER, AUFTRAGNR, POS, WERT) values (2 * (%2 + :i), %4 + :i, 1, 10); "
                           "insert into MATVERBR (NUMMER, AUFTRAGNR, POS, WERT) values (2 * (%2 + :i) + 1, %4 + :i, 1, 2.5); "
                           "insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, RUESTKOST, FERTIGKOST) values (2 * (%2 + :i), "
                           "%4 + :i, 1, 3, 0); "
                           "insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, RUESTKOST, FERTIGKOST) values (2 * (%2 + :i) + 1, "
                           "%4 + :i, 1, 0, 4.5); "
                           "i = i + 1; end end")
                           .arg(n)
                           .arg(basis)
                           .arg(kunde(n))
                           .arg(basis + 500000));
        }
        // The raw select reads in a transaction of its own, which sees these rows only once they
        // are committed.
        transaktionFestschreiben(&ta);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ReklamationenMitKosten(benchmark::State& state)
{
    // Called for its effect alone: the first call fills the database and attaches the global data.
    // Liste is given no connection, and the setup must not fall into the measured loop.
    fixture();
    TReklAuswertFilter f;
    f.KundenNr = kunde(int(state.range(0)));
    double summe = 0;
    int zeilen = 0;
    for (auto _ : state) {
        const QList<TReklAuswertZeile> l = reklauswertung::Liste(f);
        // Reset in each iteration, so that the check below sees the sum of one list and not of all
        // runs.
        summe = 0;
        for (const TReklAuswertZeile& z : l)
            summe += z.Kosten;
        zeilen = int(l.size());
    }
    // Each complaint costs 10 + 2.5 for material and 3 + 4.5 for time, so 20. These values are
    // exact in binary, which allows the comparison without a tolerance; 1,000 complaints must give
    // exactly 20,000.
    if (zeilen != state.range(0) || summe != 20.0 * zeilen)
        state.SkipWithError("falsche Summe");
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_ReklamationenMitKosten)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReklamationenRoh(benchmark::State& state)
{
    Fixture& fx = fixture();
    int zeilen = 0;
    for (auto _ : state) {
        mv::db::Transaction t;
        t.setDefaultDatabase(&fx.db);
        // Reads the latest committed version of a row and reports a lock conflict at once instead
        // of waiting.
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        TransaktionsWaechter w(&t);
        mv::db::Query q(&fx.db, &t);
        // The customer comes from the original order, not from the complaint's order. The outer
        // join keeps a complaint whose original position is missing; with one position per order
        // in the test data it adds no rows.
        q.setSql(QStringLiteral(
            "select R.NUMMER, R.DATUM, R.AUFTRAGNR, R.POS, R.ORIGINALAUFTRAGNR, R.ORIGINALPOS, R.GRUND, R.PROBLEM, "
            "R.DATEINAME, K.KUNDENNR, K.SUCHNAME, P.ARTIKELNR, P.ARTIKELBEZ from REKLAMATION R join AUFSTAMM A on "
            "(A.AUFTRAGNR = R.ORIGINALAUFTRAGNR) join KUNDEN K on (K.KUNDENNR = A.KUNDENUM) left outer join AUFPOS P on "
            "(P.AUFTRAGNR = R.ORIGINALAUFTRAGNR and P.AUFPOS = R.ORIGINALPOS and P.PREISART = 'A') where K.KUNDENNR = "
            ":k order by R.DATUM"));
        q.paramByName(QStringLiteral("k")).setValue(kunde(int(state.range(0))));
        q.open();
        zeilen = 0;
        // every column read once, as the list reads them
        for (; !q.eof(); q.next()) {
            // Converting each column to a string makes the fetch deliver its values; DoNotOptimize
            // keeps the compiler from dropping the unused results.
            for (int i = 0; i < q.fieldCount(); ++i)
                benchmark::DoNotOptimize(q.field(i).asString());
            ++zeilen;
        }
        q.close();
        w.festschreiben();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_ReklamationenRoh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
