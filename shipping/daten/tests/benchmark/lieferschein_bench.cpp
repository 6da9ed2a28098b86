// Taking 500 order positions into one delivery note through the delivery
// note service (every check, head, stock figure and position row in its
// own short transaction) beside the raw inserts of the same 500 LIEFPOS
// rows in one transaction (the database's triggers run in both).
#include <benchmark/benchmark.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "shipping/daten/datalieferscheinkunde.h"

namespace {

constexpr int kPositionen = 500;

struct Fixture : mv::testing::BenchDatenbank {
    mv::vcl::ScriptedMessages boxen;

    Fixture()
    {
        ausfuehren(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'KUNDE')"));
        ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, GEWICHT, LAGERTEIL) values ('ART-1', 1.5, 'J')"));
        ausfuehren(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, RAKZ, NAME) values "
                                  "(1, '10001', 'Auftrag', 'N', 'Kunde')"));
        ausfuehren(QStringLiteral(
                       "execute block as declare p integer = 1; begin while (p <= %1) do begin "
                       "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, PREISART, BMENGE, LIEFMENGE, "
                       "ARTIKELBEZ) values (:p, 1, :p, '10001', 'ART-1', 'A', 1000000, 0, 'Drehteil ' || :p); "
                       "p = p + 1; end end")
                       .arg(kPositionen));
        ta.commit();
        dataGlobalAnbinden();
        dg->LAGERBESTANDMINUSERLAUBT = true;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Uebernahme(benchmark::State& state)
{
    fixture();
    T_dataLieferscheinKunde ls;
    int genommen = 0;
    for (auto _ : state) {
        const int nr = ls._Neuer_Lieferschein(QStringLiteral("10001"));
        genommen = 0;
        for (int p = 1; p <= kPositionen; ++p)
            genommen += ls._Auftragsposition_Uebernehmen(nr, 1, p, -1, Einfuegemodus_Anhaengen, 1) ? 1 : 0;
    }
    if (genommen != kPositionen)
        state.SkipWithError("nicht alle Positionen übernommen");
    state.counters["positionen"] = genommen;
}
BENCHMARK(BM_Uebernahme)->Unit(benchmark::kMillisecond);

void BM_Rohinsert(benchmark::State& state)
{
    Fixture& f = fixture();
    mv::db::Statement s(&f.db, &f.ta);
    s.setSql(QStringLiteral("insert into LIEFPOS (LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, ARTIKELNR, LMENGE, "
                            "POS_KZ, BERECHNET, GEWICHT) values (:NR, :LSPOS, 1, :POS, 'ART-1', 1, 'A', 'N', 1.5)"));
    int nr = 900000;
    for (auto _ : state) {
        ++nr;
        f.ta.ensureActive();
        for (int p = 1; p <= kPositionen; ++p) {
            s.paramByName(QStringLiteral("NR")).setValue(nr);
            s.paramByName(QStringLiteral("LSPOS")).setValue(p);
            s.paramByName(QStringLiteral("POS")).setValue(p);
            s.execQuery();
        }
        f.ta.commit();
    }
    state.counters["positionen"] = kPositionen;
}
BENCHMARK(BM_Rohinsert)->Unit(benchmark::kMillisecond);

} // namespace
