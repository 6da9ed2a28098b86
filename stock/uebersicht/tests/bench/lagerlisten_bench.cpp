// 100,000 stock movements of 1,000 articles at 5 locations over two years.
// The movement page's list (every article movement, its joins and sort
// order) beside a raw select of the same rows; the stocktaking evaluation at
// a key date (the latest stocktaking booking per part, location and batch,
// valued) beside a raw select of those latest movements.
#include <benchmark/benchmark.h>

#include "core/data/testing/benchdatenbank.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/inventurauswertung/inventurabfrage.h"
#include "stock/uebersicht/lagerbewegungsabfrage.h"

namespace {

// Times the statements of two stock pages against hand-written selects over one generated
// database. The first benchmark to run fills that database through the shared fixture, and the
// others reuse it. The page benchmarks build their SQL once before the timed loop, and all of them
// read their rows through the fixture's lesen, so the pairs differ in the statement and its values
// alone. This number of movements sets the size of the data.
constexpr int kBewegungen = 100000;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        // One block fills all three tables on the server. Movement i belongs to article i mod 1000
        // at location i mod 5 + 1, so an article stays at one location, and its batch is 0. At ten
        // minutes per movement the last one falls on 25 November 2025. Every third movement has
        // booking reason 2.
        ausfuehren(QStringLiteral(
            "execute block as declare i integer = 0; begin "
            "while (i < 5) do begin i = i + 1; "
            "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (:i, 'Halle ' || :i, 0); end "
            "i = 0; while (i < 1000) do begin "
            "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, KALKEKPREIS) values ('A-' || :i, 'Artikel ' || :i, 'J', "
            "mod(:i, 50) + 1); i = i + 1; end "
            "i = 1; while (i <= %1) do begin "
            "insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, LAGERORTNR, CHARGENNUMMER, BESTAND_LAGERORT, "
            "LETZTER_BUCHUNGSSATZ, BUCHUNGSGRUND, BEWERTUNG_GRAD, BENUTZER) values (:i, 'A', 'A-' || mod(:i, 1000), "
            "dateadd(:i * 10 minute to timestamp '2024-01-01 00:00'), mod(:i, 7) - 3, mod(:i, 5) + 1, 0, mod(:i, 11), "
            "'N', iif(mod(:i, 3) = 0, 2, 1), 100, 'BENCH'); i = i + 1; end end")
                       .arg(kBewegungen));
        // ausfuehren leaves its transaction open, so the rows are committed here before the first
        // reading.
        ta.commit();
    }
    void ausfuehren(const QString& sql)
    {
        ta.ensureActive();
        mv::db::Statement s(&db, &ta);
        // The block uses :i for its own variable, which must reach the server as written and not
        // be taken for a parameter.
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
    }
    // opens the statement and reads every row's fields; the row count
    int lesen(const QString& sql, const QVariantMap& werte)
    {
        // The commit at the end of the previous run closed the transaction, so each run starts its
        // own.
        ta.ensureActive();
        auto q = datenzugriff::abfrage(&ta, sql, werte);
        q->open();
        int n = 0;
        // Every field is turned into text and kept from being optimised away, so the time includes
        // fetching and converting the values and not just opening the cursor.
        for (; !q->eof(); q->next(), ++n)
            for (int c = 0; c < q->fieldCount(); ++c)
                benchmark::DoNotOptimize(q->field(c).asString());
        q->close();
        ta.commit();
        return n;
    }
};

Fixture& fixture()
{
    // Filled on the first call and kept until the program ends. The benchmarks call this before
    // their loop, which keeps the filling out of the measured time.
    static Fixture f;
    return f;
}

void BM_Bewegungsseite(benchmark::State& state)
{
    Fixture& f = fixture();
    TLagerbewegungsFilter filter;
    filter.Sortierung = _Lagerbewegungen_Sortierung(QStringLiteral("A"));
    QString sql, fehler;
    QVariantMap werte;
    // A refused filter ends the benchmark with its message before the loop starts, so no empty
    // statement is timed.
    if (!_Lagerbewegungen_Sql(filter, sql, werte, fehler)) {
        state.SkipWithError(fehler.toStdString().c_str());
        return;
    }
    int zeilen = 0;
    for (auto _ : state)
        zeilen = f.lesen(sql, werte);
    state.counters["zeilen"] = zeilen;
}
// The fixed count gives three full readings of the list instead of letting the library choose how
// many to run.
BENCHMARK(BM_Bewegungsseite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Bewegungen_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    int zeilen = 0;
    for (auto _ : state)
        zeilen = f.lesen(QStringLiteral("select L.NUMMER, L.TEILENR, L.DATUM, L.MENGE, L.LAGERORTNR, L.CHARGENNUMMER, "
                                        "L.BESTAND_LAGERORT, L.BUCHUNGSGRUND, L.BENUTZER, L.BEMERKUNG from LAGERBEW L "
                                        "where L.TEILEART = 'A' order by L.DATUM desc, L.NUMMER desc"),
                         {});
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Bewegungen_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);

// the same with the article description (a text blob per row) the page shows
void BM_Bewegungen_Roh_MitBezeichnung(benchmark::State& state)
{
    Fixture& f = fixture();
    int zeilen = 0;
    for (auto _ : state)
        zeilen = f.lesen(QStringLiteral("select L.NUMMER, L.TEILENR, L.DATUM, L.MENGE, L.LAGERORTNR, L.CHARGENNUMMER, "
                                        "L.BESTAND_LAGERORT, L.BUCHUNGSGRUND, L.BENUTZER, L.BEMERKUNG, A.ARTIKELBEZ "
                                        "from LAGERBEW L left outer join ARTIKEL A on (A.ARTIKELNR = L.TEILENR) "
                                        "where L.TEILEART = 'A' order by L.DATUM desc, L.NUMMER desc"),
                         {});
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Bewegungen_Roh_MitBezeichnung)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Inventurauswertung(benchmark::State& state)
{
    Fixture& f = fixture();
    TInventurFilter filter;
    filter.Bewertungsart = 3;
    // The raw select keeps stocks of zero, such as that of A-0 from movement 99000 (99000 mod 11 =
    // 0), so the flag is off here too.
    filter.OhneNullbestaende = false;
    // All dates are fixed, today's included, so the evaluated period does not move with the day of
    // the run.
    filter.Zeitraum = _Inventur_Zeitraum(QDate(2025, 12, 31), QDate(2024, 1, 1), false, QDate(2026, 1, 1));
    QString sql, fehler;
    QVariantMap werte;
    if (!_Inventurauswertung_Sql(filter, sql, werte, fehler)) {
        state.SkipWithError(fehler.toStdString().c_str());
        return;
    }
    int zeilen = 0;
    for (auto _ : state)
        zeilen = f.lesen(sql, werte);
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Inventurauswertung)->Unit(benchmark::kMillisecond)->Iterations(3);

// the latest stocktaking movement per part, location and batch up to the day
void BM_Inventur_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    int zeilen = 0;
    // Numbers and dates rise together in the data, so the highest number in a group is also its
    // latest movement. With one location and one batch per article this gives 1,000 rows.
    for (auto _ : state)
        zeilen = f.lesen(QStringLiteral("select L.NUMMER, L.TEILENR, L.LAGERORTNR, L.CHARGENNUMMER, L.DATUM, L.BESTAND_LAGERORT "
                                        "from (select max(LB.NUMMER) as N from LAGERBEW LB "
                                        "where LB.TEILEART = 'A' and LB.BUCHUNGSGRUND = 2 and LB.DATUM <= '2025-12-31 23:59:59' "
                                        "group by LB.TEILENR, LB.LAGERORTNR, LB.CHARGENNUMMER) X "
                                        "join LAGERBEW L on (L.NUMMER = X.N)"),
                         {});
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Inventur_Roh)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
