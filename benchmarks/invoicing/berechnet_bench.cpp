// Invoice rows of one delivery note of 500 and 2,000 positions, one row per
// position inserted in one transaction as the take-over writes them, with
// the trigger that keeps the charged state of the note's positions and of
// the note itself (BM_MitTrigger) beside the same inserts with that trigger
// switched off (BM_OhneTrigger, the reference). The trigger's work per row
// must not grow with the size of the note: the ratio stays the same from
// 500 to 2,000 rows. Each run ends with a check that every position and
// the note were charged, and a rollback.
// BM_NurZustaende is the floor of any stored charged state: the same
// inserts without the trigger, then the marks of all positions, order rows
// and the note written at once, nothing counted; what it takes beyond the
// reference is the least a take-over that keeps the marks can add.
#include <benchmark/benchmark.h>

#include "core/data/testing/benchdatenbank.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kLieferschein = 900;
constexpr int kRechnung = 77;

struct Fixture : mv::testing::BenchDatenbank {
    int positionen = 0;

    // a note of n positions, nothing charged, no invoice rows
    void vorbereiten(int n)
    {
        if (positionen == n)
            return;
        ausfuehren(QStringLiteral("delete from RECHPOS"));
        ausfuehren(QStringLiteral("delete from LIEFPOS"));
        ausfuehren(QStringLiteral("delete from LIEFKOPF"));
        ausfuehren(QStringLiteral("delete from RECHKOPF"));
        ausfuehren(QStringLiteral("delete from AUFPOS"));
        ausfuehren(QStringLiteral(
                       "execute block as declare i integer = 1; begin "
                       "insert into RECHKOPF (RECHNR) values (%3); "
                       "insert into LIEFKOPF (LIEFSCHNR, BERECHNET) values (%1, 'N'); "
                       "while (i <= %2) do begin "
                       "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, BMENGE, PREISART, RECHKZ) "
                       "values (:i, 500, :i, 10, 'A', 'N'); "
                       "insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, ARTIKELNR, "
                       "LMENGE, BERECHNET, POS_KZ) values (:i, %1, :i, 500, :i, 'A-1', 10, 'N', 'A'); "
                       "i = i + 1; end end")
                       .arg(kLieferschein)
                       .arg(n)
                       .arg(kRechnung));
        ta.commit();
        positionen = n;
    }

    // one invoice row per position, as the take-over writes them
    void rechnungszeilenEinfuegen(int n)
    {
        mv::db::Statement ins(&db, &ta);
        ins.setSql(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, RMENGE, "
                                  "LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, AUFPOS) values (:i, :r, :i, 'A', 10, :l, :i, 500, :i)"));
        ins.prepare();
        for (int i = 1; i <= n; ++i) {
            ins.paramByName(QStringLiteral("i")).setAsInteger(i);
            ins.paramByName(QStringLiteral("r")).setAsInteger(kRechnung);
            ins.paramByName(QStringLiteral("l")).setAsInteger(kLieferschein);
            ins.execQuery();
        }
    }

    void trigger(bool aktiv)
    {
        ausfuehren(QStringLiteral("alter trigger RECHPOS_AIUD_BERECHNET %1").arg(aktiv ? "active" : "inactive"));
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void einfuegen(benchmark::State& state, bool mitTrigger)
{
    Fixture& f = fixture();
    const int n = static_cast<int>(state.range(0));
    f.vorbereiten(n);
    f.trigger(mitTrigger);
    for (auto _ : state) {
        f.rechnungszeilenEinfuegen(n);
        state.PauseTiming();
        if (mitTrigger) {
            const int offen = f.wert(QStringLiteral("select count(*) from LIEFPOS where BERECHNET <> 'J'")).toInt()
                              + f.wert(QStringLiteral("select count(*) from AUFPOS where RECHKZ <> 'J'")).toInt();
            const QString kopf =
                f.wert(QStringLiteral("select BERECHNET from LIEFKOPF where LIEFSCHNR = %1").arg(kLieferschein))
                    .toString();
            // wert() committed the rows: take them back for the next run
            f.ausfuehren(QStringLiteral("delete from RECHPOS"));
            f.ausfuehren(QStringLiteral("update LIEFPOS set BERECHNET = 'N'"));
            f.ausfuehren(QStringLiteral("update AUFPOS set RECHKZ = 'N'"));
            f.ausfuehren(QStringLiteral("update LIEFKOPF set BERECHNET = 'N'"));
            f.ta.commit();
            if (offen != 0 || kopf != QLatin1String("J")) {
                state.ResumeTiming();
                state.SkipWithError("the note or its positions were not charged");
                break;
            }
        } else {
            f.ta.rollback();
        }
        state.ResumeTiming();
    }
    f.trigger(true);
    state.SetItemsProcessed(state.iterations() * n);
}

// the inserts without the trigger and the marks set in three statements
void BM_NurZustaende(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = static_cast<int>(state.range(0));
    f.vorbereiten(n);
    f.trigger(false);
    for (auto _ : state) {
        f.rechnungszeilenEinfuegen(n);
        f.ausfuehren(QStringLiteral("update LIEFPOS set BERECHNET = 'J' where LIEFERSCHEINNR = %1").arg(kLieferschein));
        f.ausfuehren(QStringLiteral("update AUFPOS set RECHKZ = 'J' where AUFTRAGNR = 500"));
        f.ausfuehren(QStringLiteral("update LIEFKOPF set BERECHNET = 'J' where LIEFSCHNR = %1").arg(kLieferschein));
        state.PauseTiming();
        mv::db::Statement offen(&f.db, &f.ta);
        offen.setSql(QStringLiteral("select (select count(*) from LIEFPOS where BERECHNET <> 'J') "
                                    "+ (select count(*) from AUFPOS where RECHKZ <> 'J') "
                                    "+ (select count(*) from LIEFKOPF where BERECHNET <> 'J') from RDB$DATABASE"));
        offen.execQuery();
        const int nichtGesetzt = offen.field(0).asInteger();
        offen.close();
        f.ta.rollback();
        if (nichtGesetzt != 0) {
            state.ResumeTiming();
            state.SkipWithError("not every mark was set");
            break;
        }
        state.ResumeTiming();
    }
    f.trigger(true);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_MitTrigger(benchmark::State& state) { einfuegen(state, true); }
void BM_OhneTrigger(benchmark::State& state) { einfuegen(state, false); }

BENCHMARK(BM_OhneTrigger)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurZustaende)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MitTrigger)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
