// Loading the packing tree of a shipping order with 1,000 packed positions
// (10 packages, each with a pallet holding 10 boxes of 10 positions)
// through the data module beside the raw query of the same positions.
#include <benchmark/benchmark.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

namespace {

// Times two ways of reaching the packed positions of one shipping order: building the tree with
// _Packliste_Fuellen, and stepping through a plain join. Both benchmarks share one database
// fixture, built on first use, and the three constants here set both the rows it inserts and the
// row count the first benchmark expects. Both publish their rows as the counter "zeilen", 1,120
// for the tree and 1,000 for the join, because the tree also has rows for packages, pallets and
// boxes.
constexpr int kPakete = 10;
constexpr int kKisten = 10;
constexpr int kPositionen = 10;

struct Fixture : mv::testing::BenchDatenbank {
    mv::vcl::ScriptedMessages boxen;

    Fixture()
    {
        ausfuehren(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG, GEWICHT) values (1, 'Palette', 20)"));
        ausfuehren(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG, GEWICHT) values (2, 'Kiste', 1)"));
        ausfuehren(QStringLiteral("insert into VERSANDAUF (NUMMER, KUNDE_NUMMER) values (1, 10001)"));
        // Inner rows need the number of the outer one, so each generator value is kept in pal or
        // kis before its row is inserted. LIEFERSCHEINPOS is k * 100 + n, so box 3, position 7
        // gives 307; it stays unique within a package while n is below 100.
        ausfuehren(QStringLiteral(
                       "execute block as declare p integer = 1; declare k integer; declare n integer; declare pal integer; "
                       "declare kis integer; begin while (p <= %1) do begin "
                       "insert into VERSANDAUF_PACKSTUECK (NUMMER, VERSANDAUFTRAG_NUMMER, LFDNR) values (:p, 1, :p); "
                       "pal = gen_id(GEN_VERSANDAUF_PACKMITTEL_ID, 1); "
                       "insert into VERSANDAUF_PACKMITTEL (NUMMER, VERSANDAUFTRAG_NUMMER, PACKSTUECK_NUMMER, PALETTENART_NUMMER) "
                       "values (:pal, 1, :p, 1); k = 1; while (k <= %2) do begin "
                       "kis = gen_id(GEN_VERSANDAUF_PACKMITTEL_ID, 1); "
                       "insert into VERSANDAUF_PACKMITTEL (NUMMER, VERSANDAUFTRAG_NUMMER, PACKSTUECK_NUMMER, PALETTENART_NUMMER, "
                       "PACKMITTEL_OBERNUMMER) values (:kis, 1, :p, 2, :pal); n = 1; while (n <= %3) do begin "
                       "insert into VERSANDAUF_POS (VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, ARTIKELNR, LIEFERSCHEINNR, "
                       "LIEFERSCHEINPOS, MENGE, GEWICHT) values (:p, :kis, 'ART-' || :n, 1000 + :p, :k * 100 + :n, 5, 1); "
                       "n = n + 1; end k = k + 1; end p = p + 1; end end")
                       .arg(kPakete)
                       .arg(kKisten)
                       .arg(kPositionen));
        // Until this commit the inserted rows are visible only inside the transaction ta.
        ta.commit();
        dataGlobalAnbinden();
    }
};

Fixture& fixture()
{
    // A function-local static is built by the first call alone, so both benchmarks work on the
    // same rows whichever runs first.
    static Fixture f;
    return f;
}

void BM_Packliste(benchmark::State& state)
{
    // Called for its side effect: the rows must exist before the timed loop, or the first pass
    // would include building them.
    fixture();
    T_dataVersandauftrag va;
    qsizetype zeilen = 0;
    for (auto _ : state)
        zeilen = va._Packliste_Fuellen(1).size();
    // 10 * (1 + 1 + 10 + 10 * 10) = 1,120: the package, its pallet, ten boxes and a hundred
    // positions, ten times over.
    if (zeilen != kPakete * (1 + 1 + kKisten + kKisten * kPositionen))
        state.SkipWithError("Baum unvollständig");
    state.counters["zeilen"] = double(zeilen);
}
BENCHMARK(BM_Packliste)->Unit(benchmark::kMillisecond);

void BM_Rohabfrage(benchmark::State& state)
{
    Fixture& f = fixture();
    int zeilen = 0;
    for (auto _ : state) {
        // Each pass ends with a commit, so the next one needs an active transaction again; both
        // are part of the measured time.
        f.ta.ensureActive();
        mv::db::Query q(&f.db, &f.ta);
        q.setSql(QStringLiteral("select p.* from VERSANDAUF_POS p join VERSANDAUF_PACKSTUECK ps on ps.NUMMER = "
                                "p.VERSANDAUFTRAG_GRUPPEN_NUMMER where ps.VERSANDAUFTRAG_NUMMER = 1"));
        q.open();
        // Reset in each pass, so the counter shows the rows of one pass and not their sum.
        zeilen = 0;
        for (; !q.eof(); q.next())
            ++zeilen;
        q.close();
        f.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Rohabfrage)->Unit(benchmark::kMillisecond);

} // namespace
