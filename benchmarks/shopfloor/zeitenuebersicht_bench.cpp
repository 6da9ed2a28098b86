// The time record overview (TFZeitErf) loading 100,000 time records of 100
// work centres and 50 persons over 200 days into its list, beside the raw
// select of the same statement with the same bound values (rows fetched one
// by one through the client, nothing kept). Goal: the overview at most
// twice the raw select. The first load pays for a cold page cache: compare
// the medians of three runs.
#include <benchmark/benchmark.h>

#include <QDateEdit>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/zeitendienst.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"

namespace {

// Both the number of rows seeded and the count the overview must reach, so a load that drops rows
// is reported as an error.
constexpr int kZeiten = 100000;
// The seeding block spells this day out again as its own timestamp literal, so change both
// together.
const QDate kErster(2027, 1, 1);

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("execute block as declare k integer = 1; begin while (k <= 100) do begin "
                                  "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (:k, 'Platz ' || "
                                  ":k, 60, 0); k = k + 1; end end"));
        ausfuehren(QStringLiteral("execute block as declare p integer = 1; begin while (p <= 50) do begin "
                                  "insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (:p, :p, 'Name ' || :p, "
                                  "'Vor'); p = p + 1; end end"));
        // Every column is derived from the running number, so each run gets the same rows. For i =
        // 250: day 50 and minute 250 give 2027-02-20 10:10, person 1, work centre 51, order 1250.
        // The + 1 keeps persons within 1 to 50 and work centres within 1 to 100, the master rows
        // inserted above.
        ausfuehren(QStringLiteral("execute block as declare i integer = 1; declare t timestamp; begin "
                                  "while (i <= %1) do begin "
                                  "t = dateadd(mod(:i, 200) day to timestamp '2027-01-01 06:00:00'); "
                                  "t = dateadd(mod(:i, 600) minute to :t); "
                                  "insert into ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, KOSTENST, "
                                  "RUESTZEIT, FERTIGVON, FERTIGBIS, FERTIGZEIT, RUESTKOST, FERTIGKOST, MENGE, ERLEDIGT, "
                                  "ZEITART, SOLLKOSTNR, AUFTRAG_ART, ERFASSART) values (:i, mod(:i, 50) + 1, "
                                  "cast(1000 + mod(:i, 700) as varchar(20)), 1, 'TEIL-' || mod(:i, 300), :t, "
                                  "cast(mod(:i, 100) + 1 as varchar(10)), 5, dateadd(-30 minute to :t), :t, 30, 5, 30, "
                                  "2, 'N', 1, mod(:i, 100) + 1, 'F', 'B'); "
                                  "i = i + 1; end end")
                       .arg(kZeiten));
        ta.commit();
        dataGlobalAnbinden();
    }
};

Fixture& fixture()
{
    // Built on the first call and shared by both benchmarks and their repetitions. Each calls it
    // before its timed loop, so the seeding is not measured.
    static Fixture f;
    return f;
}

void BM_Uebersicht(benchmark::State& state)
{
    // Called only for its effect: the rows and the global data binding must be there before the
    // form is created.
    fixture();
    auto* f = mv::vcl::createForm<TFZeitErf>(nullptr);
    f->dVonDatum->setDate(kErster);
    // The records end on day 199 after kErster, so this range takes in all of them, as the row
    // check below requires.
    f->dBisDatum->setDate(kErster.addDays(365));
    int zeilen = 0;
    for (auto _ : state) {
        f->BtStartClick();
        zeilen = f->grd_Liste->Count();
    }
    if (zeilen != kZeiten)
        state.SkipWithError("nicht alle Zeiten gelesen");
    state.counters["zeilen"] = zeilen;
    f->free();
}
BENCHMARK(BM_Uebersicht)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_Rohselect(benchmark::State& state)
{
    Fixture& f = fixture();
    TZeitFilter filter;
    filter.ErfassVon = kErster;
    filter.ErfassBis = kErster.addDays(365);
    QVariantMap werte;
    mv::db::Statement s(&f.db, &f.ta);
    // Fills werte with the parameter names and values belonging to the statement text, which is
    // why the binding loop comes after it.
    s.setSql(TZeitenDienst::Abfrage_Bilden(filter, werte, true));
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        s.paramByName(it.key()).setValue(it.value());
    int zeilen = 0;
    for (auto _ : state) {
        // The commit at the end of each pass ends the transaction, so the next pass needs an
        // active one again. Text and bound values are kept across passes.
        f.ta.ensureActive();
        s.execQuery();
        zeilen = 0;
        for (; !s.eof(); s.next())
            ++zeilen;
        s.close();
        f.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Rohselect)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
