// The demand list's statement over 20,000 open requisitions of 2,000
// articles and 200 materials (with units and suppliers joined), all rows
// fetched, beside the raw select of the same requisition rows. The joins
// are by key, so the list should stay within a small factor of the raw
// query.
#include <benchmark/benchmark.h>

#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/anforderung/fanforderung.h"

namespace {

// Fills the database in one server-side block, which spares a client round trip for each row, and
// commits so that the transactions of the timed passes see the rows.
struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        // Every tenth requisition asks for a material. For i = 30 the row gets kind M and part 31
        // (30 mod 200 + 1), for i = 2001 kind K and part K1, so each part number hits a row made
        // above.
        ausfuehren(QStringLiteral(
            "execute block as declare i integer = 0; begin "
            "insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER'); "
            "while (i < 2000) do begin "
            "insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ, LIEFERANT, MEHNR) values ('K' || :i, :i + 1, 'K', "
            "'Kaufteil ' || :i, 10001, 1); i = i + 1; end "
            "i = 0; while (i < 200) do begin "
            "insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, MATBEZEICH, LIEFERANT) values (:i + 1, :i + 1, "
            "'Blech ' || :i, 10001); i = i + 1; end "
            "i = 0; while (i < 20000) do begin "
            "insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, DATUM, ERLEDIGT, BESTELLNR) values "
            "(:i + 1, iif(mod(:i, 10) = 0, 'M', 'K'), iif(mod(:i, 10) = 0, mod(:i, 200) + 1, 'K' || mod(:i, 2000)), 5, 1, "
            "current_date + mod(:i, 90), current_date, 'N', -1); i = i + 1; end end"));
        ta.commit();
    }
};

Fixture& fixture()
{
    // Built on first use, which lesen triggers ahead of its timing loop, and shared by both
    // benchmarks.
    static Fixture f;
    return f;
}

void lesen(benchmark::State& state, const QString& sql)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Query, transaction start, fetch and commit are all part of the measured time, in the
        // same way for both statements.
        mv::db::Query q;
        q.setDatabase(&f.db);
        q.setTransaction(&f.ta);
        q.setSql(sql);
        f.ta.start();
        q.open();
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        q.close();
        f.ta.commit();
        // The fixture writes 20,000 requisitions with ERLEDIGT 'N', so the filter lets all of them
        // through; a join that loses or doubles rows would show here.
        if (n != 20000)
            state.SkipWithError("not all rows read");
    }
}

void BM_Bedarfsliste(benchmark::State& state)
{
    lesen(state, TFAnforderung::Listen_Sql()
                     + QStringLiteral(" where coalesce(anf.ERLEDIGT, 'N') <> 'J' order by anf.TERMIN, anf.TEILENR, "
                                      "anf.NUMMER"));
}

// Same filter and same sort order as above, so the difference in time comes from the list's joins
// and columns.
void BM_Rohabfrage(benchmark::State& state)
{
    lesen(state, QStringLiteral("select anf.* from ANFORDERUNG anf where coalesce(anf.ERLEDIGT, 'N') <> 'J' order by "
                                "anf.TERMIN, anf.TEILENR, anf.NUMMER"));
}

BENCHMARK(BM_Bedarfsliste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rohabfrage)->Unit(benchmark::kMillisecond);

} // namespace
