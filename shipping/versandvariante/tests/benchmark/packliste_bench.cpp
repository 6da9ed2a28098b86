// Loading the content of a package with 1,000 packed positions into the
// window's grid through the data module beside the raw query of the same
// rows read to the end.
#include <benchmark/benchmark.h>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"

namespace {

// Measures what the data module and the grid cost on top of the database when a package is loaded.
// Both benchmarks share one database, filled once with a single package of this many positions.
// One loads them through the data module into a grid, the other only steps through the same rows.
// Both report the rows of a round as "positionen", so the times compare only while the two
// counters agree.
constexpr int kPositionen = 1000;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("insert into VERSANDAUFTRAG (NUMMER, KUNDE_NUMMER) values (1, 10001)"));
        ausfuehren(QStringLiteral("insert into VERSANDAUFTRAG_GRUPPEN (NUMMER, VERSANDAUFTRAG_NUMMER, PACKSTUECK_ART, LFDNR) "
                                  "values (1, 1, 1, 1)"));
        // Integer division and mod spread the rows over notes without repeating a note position: p
        // = 49 gives 9000/50, p = 50 gives 9001/1 and p = 1000 gives 9020/1.
        ausfuehren(QStringLiteral("execute block as declare p integer = 1; begin while (p <= %1) do begin "
                                  "insert into VERSANDAUFTRAG_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, ARTIKELNR, ARTIKELBEZ, "
                                  "LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, AUFTRAGPOS, MENGE, GEWICHT) values (:p, 1, "
                                  "'ART-' || :p, 'Drehteil ' || :p, 9000 + :p / 50, mod(:p, 50) + 1, 500, :p, 2, 1.5); "
                                  "p = p + 1; end end")
                       .arg(kPositionen));
        // Committed before the global data is connected, as other transactions do not see
        // uncommitted rows.
        ta.commit();
        dataGlobalAnbinden();
    }
};

// Built on the first call and then kept. The library may call a benchmark function several times
// to find its iteration count, and the rows must not be inserted again each time.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Packliste(benchmark::State& state)
{
    fixture();
    T_dataVersandauftrag_Tarv va;
    mv::comp::TwowDBGrid grid;
    for (const char* n : {"NUMMER", "ARTIKELNR", "MENGE", "GEWICHT", "LIEFERSCHEINNR", "LIEFERSCHEINPOS", "AUFTRAGNR",
                          "AUFTRAGPOS", "ARTIKELBEZ", "AENDERUNGSINDEX", "BESTELLNR"}) {
        auto* c = grid.Columns().Add();
        c->SetName(QString::fromLatin1(n));
        c->SetFieldName(QString::fromLatin1(n));
    }
    for (auto _ : state)
        va._Get_PackstueckInhalt(&grid, 1);
    // Checked after the timed loop. Since one grid is reloaded every round, the count also shows
    // that a load replaces the rows instead of adding to them.
    if (grid.DataLink().RecordCount() != kPositionen)
        state.SkipWithError("nicht alle Positionen geladen");
    state.counters["positionen"] = grid.DataLink().RecordCount();
}
BENCHMARK(BM_Packliste)->Unit(benchmark::kMillisecond);

void BM_Rohabfrage(benchmark::State& state)
{
    Fixture& f = fixture();
    int zeilen = 0;
    for (auto _ : state) {
        // The commit at the end of each round closes the transaction, so every round has to start
        // one again.
        f.ta.ensureActive();
        mv::db::Query q(&f.db, &f.ta);
        q.setSql(QStringLiteral("select vap.NUMMER, vap.VERSANDAUFTRAG_GRUPPEN_NUMMER, vap.ARTIKELNR, vap.ARTIKELBEZ, "
                                "vap.AENDERUNGSINDEX, vap.AUFTRAGNR, vap.AUFTRAGPOS, vap.LIEFERSCHEINNR, vap.LIEFERSCHEINPOS, "
                                "vap.BESTELLNR, vap.MENGE, vap.GEWICHT from VERSANDAUFTRAG_POS vap "
                                "where vap.VERSANDAUFTRAG_GRUPPEN_NUMMER = 1 order by vap.LIEFERSCHEINNR, vap.LIEFERSCHEINPOS"));
        q.open();
        // Reset per round, so that the counter reports the rows of one round and not their sum.
        zeilen = 0;
        for (; !q.eof(); q.next())
            ++zeilen;
        q.close();
        f.ta.commit();
    }
    state.counters["positionen"] = zeilen;
}
BENCHMARK(BM_Rohabfrage)->Unit(benchmark::kMillisecond);

} // namespace
