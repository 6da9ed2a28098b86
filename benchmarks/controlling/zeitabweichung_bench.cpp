// The time-deviation evaluation over 10,000 and 100,000 time records: the
// statement built from the filter items, read and summed for the charts,
// beside the raw select of the same statement. Goal: at most 2 times the
// raw select.
#include <benchmark/benchmark.h>

#include "controlling/daten/zeitabweichung.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/data/transaktionswaechter.h"

namespace {

// 10,000 records in 2023, 90,000 in 2024; every third one with a deviation
struct ZwFixture : mv::testing::BenchDatenbank {
    ZwFixture()
    {
        dataGlobalAnbinden();
        ausfuehren(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (1, 'Mechanik')"));
        ausfuehren(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) values (300, 'Laser', 1)"));
        ausfuehren(QStringLiteral("insert into STUECKFERT (NUMMER, BEDARF) values (50, 10)"));
        ausfuehren(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, FZEIT) values (1, 50, 300, 100)"));
        ausfuehren(QStringLiteral("insert into ZEITABW_GRUENDE (NUMMER, GRUND, ART) values (1, 'Maschine', 'Intern')"));
        // FERTIGZEIT runs from 100 to 139 and the deviation minutes from -10 to 29, so both signs
        // occur. The day offset is at most 179, which takes 1 March to 27 August; no record leaves
        // its year, and a period ending on 31.12.2023 therefore covers exactly the first 10,000.
        ausfuehren(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "while (i <= 100000) do begin "
            "insert into ZEIT (ZEITNR, KOSTENST, TEILEID, KOSTRESNR, FERTIGZEIT, FERTIGKOST, MENGE, ERFASSDAT) values "
            "(:i, '300', 50, 1, 100 + mod(:i, 40), 50, 10, dateadd(mod(:i, 180) day to case when :i <= 10000 then timestamp '2023-03-01 08:00:00' else timestamp '2024-03-01 08:00:00' end)); "
            "if (mod(:i, 3) = 0) then insert into ZEITABWEICHUNGEN (NUMMER, ZEITNR, GRUNDNR, ABW_ANTEIL_MINUTEN, "
            "ABW_ANTEIL_PROZENT) values (:i, :i, 1, mod(:i, 40) - 10, 5); "
            "i = i + 1; end end"));
        // The benchmarks read in transactions of their own with read_committed, so the rows must
        // be committed before they can be seen.
        transaktionFestschreiben(&ta);
    }
};

ZwFixture& zwFixture()
{
    // Filled at the first call and then shared by both benchmarks, so the 100,000 inserts run
    // once. The first call belongs before the timed loop.
    static ZwFixture f;
    return f;
}

// The size only selects the end date: 10000 stops at the end of 2023, any other value takes in
// both years and thus all 100,000 records.
TPeriodenItems zwItems(int anzahl)
{
    // Both fields of the item receive the same text.
    const auto item = [](const char* c) { return TPeriodenItem{QLatin1String(c), QLatin1String(c)}; };
    return {{QStringLiteral("ABWEICHUNG"), item("ZABW_ANS_ALLES")},
            {QStringLiteral("ZR_TYPEN"), item("ZRT_DATUM")},
            {QStringLiteral("ZR_DAT_VON"), item("01.01.2023")},
            {QStringLiteral("ZR_DAT_BIS"), anzahl == 10000 ? item("31.12.2023") : item("31.12.2024")}};
}

// the view's run: the statement built, the query opened for the grid and
// passed once for the charts
void BM_Zeitabweichung(benchmark::State& state)
{
    ZwFixture& fx = zwFixture();
    double ist = 0;
    for (auto _ : state) {
        // Building the statement is part of the measured time here, unlike in the raw run.
        const auto a = _Zeitabweichung_Abfrage(zwItems(int(state.range(0))));
        mv::db::Transaction t;
        t.setDefaultDatabase(&fx.db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        t.start();
        mv::db::Query q(&fx.db, &t);
        q.setSql(a->Sql);
        for (auto it = a->Werte.cbegin(); it != a->Werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.open();
        // The summing reads the rows from the open query, so it has to come before close.
        ist = _Zeitabweichung_Summen(q).Ist;
        q.close();
        transaktionFestschreiben(&t);
    }
    // The sum of the last pass must be positive; otherwise a period that found no times would be
    // reported as a very fast run.
    if (ist <= 0)
        state.SkipWithError("keine Zeiten");
}
// The argument reaches zwItems through state.range(0).
BENCHMARK(BM_Zeitabweichung)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ZeitabweichungRoh(benchmark::State& state)
{
    ZwFixture& fx = zwFixture();
    // Built once ahead of the loop, so the reference time contains no statement building.
    const auto a = _Zeitabweichung_Abfrage(zwItems(int(state.range(0))));
    for (auto _ : state) {
        // Starting and committing a transaction in each pass mirrors BM_Zeitabweichung, which
        // keeps that cost on both sides of the comparison.
        mv::db::Transaction t;
        t.setDefaultDatabase(&fx.db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        t.start();
        mv::db::Query q(&fx.db, &t);
        q.setSql(a->Sql);
        qsizetype n = 0;
        // Every row is fetched up to the end but no column is read, which leaves the bare cost of
        // passing through the result.
        for (q.open(); !q.eof(); q.next())
            ++n;
        q.close();
        transaktionFestschreiben(&t);
        // Marks the count as used, so the compiler cannot drop it.
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ZeitabweichungRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
