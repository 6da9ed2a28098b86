// 10,000 stock movements of one article over three locations, booked one
// by one through the booking routine (lock row, stock-part and
// negative-stock checks, insert, the journal's triggers, a commit each),
// beside a raw prepared insert of the same rows committed one by one
// (the triggers run there too). Goal: the routine at most three times the
// raw insert.
#include <benchmark/benchmark.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

namespace {

// MV_BENCH_BUCHUNGEN sets a smaller run (default 10,000)
int buchungen()
{
    static const int n = qEnvironmentVariableIsSet("MV_BENCH_BUCHUNGEN") ? qEnvironmentVariableIntValue("MV_BENCH_BUCHUNGEN")
                                                                        : 10000;
    return n;
}

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('B-1', 'Bolzen', 'J')"));
        ta.commit();
        dataGlobalAnbinden();
        dg->LAGERBESTANDMINUSERLAUBT = true;
        dg->LAGERBESTANDMINUSMELDUNG = false;
    }
    void leeren()
    {
        mv::db::Statement s(&db, &ta);
        s.setSql(QStringLiteral("delete from LAGERBEW"));
        ta.ensureActive();
        s.execQuery();
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// the i-th movement: receipts and issues over three locations
double menge(int i)
{
    return i % 3 == 2 ? -1.0 : 2.0;
}

void BM_Buchungsroutine(benchmark::State& state)
{
    Fixture& f = fixture();
    T_dataLager lager;
    int gebucht = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.leeren();
        state.ResumeTiming();
        gebucht = 0;
        for (int i = 0; i < buchungen(); ++i) {
            TLagerbewegung b;
            b.TeileArt = QStringLiteral("A");
            b.TeileNr = QStringLiteral("B-1");
            b.Datum = QDateTime::currentDateTime();
            b.Menge = menge(i);
            b.LagerortNr = 1 + i % 3;
            b.Benutzer = QStringLiteral("BENCH");
            if (lager._Lag_LagBeweg_Neu_Lokal(b).wertOder(0) > 0)
                ++gebucht;
        }
    }
    if (gebucht != buchungen())
        state.SkipWithError("nicht alle Bewegungen gebucht");
    state.counters["buchungen"] = gebucht;
}
BENCHMARK(BM_Buchungsroutine)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RohInsert(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.leeren();
        state.ResumeTiming();
        mv::db::Statement s(&f.db, &f.ta);
        s.setSql(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, WERT, LAGERORTNR, "
                                "CHARGENNUMMER, BUCHUNGSGRUND, BENUTZER, BEWERTUNG_GRAD) values ("
                                "'A', 'B-1', :DATUM, :MENGE, 0, :ORT, 0, 1, 'BENCH', 100)"));
        for (int i = 0; i < buchungen(); ++i) {
            f.ta.ensureActive();
            s.paramByName(QStringLiteral("DATUM")).setAsDateTime(QDateTime::currentDateTime());
            s.paramByName(QStringLiteral("MENGE")).setAsDouble(menge(i));
            s.paramByName(QStringLiteral("ORT")).setAsInteger(1 + i % 3);
            s.execQuery();
            f.ta.commit();
        }
    }
    state.counters["buchungen"] = buchungen();
}
BENCHMARK(BM_RohInsert)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
