// "Zuweisen" of the calendar for many cost centres: a Monday-to-Friday model
// with two shifts assigned over a whole year to 5 and to 50 cost centres
// (each day: the centres' rows of the day deleted, two rows per centre on
// working days created). The work should grow linearly with the cost
// centres (50 against 5: a ratio of about 10).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/data/testing/benchdatenbank.h"
#include "partners/kalender/kostkalenderdienst.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "while (i <= 50) do begin "
            "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KAPAFAKTOR, FERTPLANRELEVANT) values (:i, 'Kst ' || :i, 1, 'J'); "
            "i = i + 1; end "
            "insert into KOSTZEITMODELLE (NUMMER, BEZ, KZ) values (1, 'Zweischicht', 'Z'); "
            "i = 1; while (i <= 5) do begin "
            "insert into KOSTZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS) values "
            "(2 * :i, 1, decode(:i, 1, '1MO', 2, '2DI', 3, '3MI', 4, '4DO', '5FR'), '06:00', '14:00'); "
            "insert into KOSTZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS) values "
            "(2 * :i + 1, 1, decode(:i, 1, '1MO', 2, '2DI', 3, '3MI', 4, '4DO', '5FR'), '14:00', '22:00'); "
            "i = i + 1; end end"));
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_KostKalenderZuweisen(benchmark::State& state)
{
    Fixture& f = fixture();
    QList<int> kst;
    for (int i = 1; i <= int(state.range(0)); ++i)
        kst.append(i);
    int zeilen = 0;
    for (auto _ : state) {
        TKostKalenderDienst dienst(&f.ta);
        zeilen = dienst._Zeiten_Zuweisen(kst, 1, QDate(2024, 1, 1), QDate(2024, 12, 31)).wertOder(-1);
        if (zeilen < 0)
            state.SkipWithError("Zuweisen fehlgeschlagen");
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_KostKalenderZuweisen)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
