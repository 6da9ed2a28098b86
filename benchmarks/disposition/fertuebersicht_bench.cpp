// The production order overview (TFLagerAufUebersicht) loading 20,000 open
// positions of 200 production orders into its list, beside two raw selects:
// the plain select of the same positions (every row fetched, nothing kept)
// and the overview's own statement run raw. The overview should take at
// most three times the plain select, on two cores as well.
#include <benchmark/benchmark.h>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

namespace {

constexpr int kPositionen = 20000;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('WELLE', 'E', 'J')"));
        festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL, KENNZEICHEN_FERTIGUNG) values "
                                     "('NABE', 'E', 'J', 'M')"));
        festschreiben(QStringLiteral(
                          "execute block as declare i integer = 0; begin "
                          "while (i < 200) do begin "
                          "insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (1000 + :i, '2027-01-04', 'TESTER'); "
                          "i = i + 1; end "
                          "i = 0; "
                          "while (i < %1) do begin "
                          "insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, ERLKZ, TERMIN) values "
                          "(100 + :i, 1000 + mod(:i, 200), 1 + :i / 200, iif(mod(:i, 2) = 0, 'WELLE', 'NABE'), 5, 'N', "
                          "'2027-03-01'); "
                          "i = i + 1; end end")
                          .arg(kPositionen));
        dataGlobalAnbinden();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Uebersicht(benchmark::State& state)
{
    fixture();
    auto* f = mv::vcl::createForm<TFLagerAufUebersicht>(nullptr);
    f->show();
    int zeilen = 0;
    for (auto _ : state) {
        f->Aktualisieren();
        zeilen = f->grd_Liste->Count();
    }
    if (zeilen != kPositionen)
        state.SkipWithError("nicht alle Positionen gelesen");
    state.counters["zeilen"] = zeilen;
    f->free();
}
BENCHMARK(BM_Uebersicht)->Unit(benchmark::kMillisecond);

int rohLesen(Fixture& f, const QString& sql)
{
    mv::db::Statement s(&f.db, &f.ta);
    s.setSql(sql);
    f.ta.ensureActive();
    s.execQuery();
    int zeilen = 0;
    for (; !s.eof(); s.next())
        ++zeilen;
    s.close();
    f.ta.commit();
    return zeilen;
}

// the reference of the goal: the same positions, every row fetched
void BM_Rohselect(benchmark::State& state)
{
    Fixture& f = fixture();
    int zeilen = 0;
    for (auto _ : state)
        zeilen = rohLesen(f, QStringLiteral("select L.* from LAUFPOS L where L.ERLKZ = 'N' "
                                            "order by L.AUFTRAGNR, L.POS desc"));
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Rohselect)->Unit(benchmark::kMillisecond);

// the overview's own statement, raw: what the list adds beyond the database
void BM_Rohselect_Uebersicht(benchmark::State& state)
{
    Fixture& f = fixture();
    int zeilen = 0;
    for (auto _ : state)
        zeilen = rohLesen(f, TFLagerAufUebersicht::Listen_Sql()
                                 + QStringLiteral(" where (L.NUMMER > 0) and (L.AUFTRAGNR > 0) and L.ERLKZ = 'N' "
                                                  "order by L.AUFTRAGNR, L.POS desc"));
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Rohselect_Uebersicht)->Unit(benchmark::kMillisecond);

} // namespace
