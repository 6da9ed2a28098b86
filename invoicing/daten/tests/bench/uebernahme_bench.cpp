// Taking a delivery note of 500 positions (each delivering its own order
// position) into a new invoice (`_Rechnung_Neu` and `_Lieferscheinholen`:
// remaining quantity, open order rows, VAT rate and revenue account, one
// number fetch and one insert per row, all rows in one transaction with
// prepared statements and the look-ups kept, the totals), beside raw
// prepared inserts of the same 500 invoice rows in one transaction.
// Medians of 3 runs: 61-79 s when every row had its own transactions and
// look-ups; now 0.50-0.93 s against 0.34-0.51 s of raw inserts (by load).
#include <benchmark/benchmark.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

constexpr int kPositionen = 500;
constexpr int kLieferschein = 900;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, LAND) values ('10001', 'MUSTER', 'Muster GmbH', 'D'); "
            "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('A-1', 'Welle'); "
            "insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT, UST_CODE) values (1, 'voll', 19, '19'); "
            "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, BESTELLNR, NAME, RECHADRESS) values (500, '10001', 'PO-1', "
            "'Muster GmbH', 0); "
            "insert into LIEFKOPF (LIEFSCHNR, KUNDENR, BERECHNET) values (%1, '10001', 'N'); "
            "while (i <= %2) do begin "
            "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, PREISART, "
            "EINZELPREIS, PREISMENGE, RABATT, MEHNR, RECHKZ, SKONTOFAEHIG) values (:i, 500, :i, '10001', 'A-1', 'Welle', "
            "10, 'A', 12.5, 1, 0, 1, 'N', 'J'); "
            "insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, ARTIKELNR, ARTIKELBEZ, "
            "LMENGE, MEHNR, BERECHNET, POS_KZ, BESTPOS) values (:i, %1, :i, 500, :i, 'A-1', 'Welle', 10, 1, 'N', 'A', "
            ":i); "
            "i = i + 1; end end")
                       .arg(kLieferschein)
                       .arg(kPositionen));
        ta.commit();
        dataGlobalAnbinden();
        Aktueller_Anmeldename = QStringLiteral("BENCH");
    }
    // the note free for the next run: its invoices removed, nothing charged
    void zuruecksetzen()
    {
        ausfuehren(QStringLiteral("delete from RECHPOS"));
        ausfuehren(QStringLiteral("delete from RECHKOPF"));
        ausfuehren(QStringLiteral("update LIEFPOS set BERECHNET = 'N'"));
        ausfuehren(QStringLiteral("update AUFPOS set RECHKZ = 'N'"));
        ausfuehren(QStringLiteral("update LIEFKOPF set BERECHNET = 'N'"));
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_LieferscheinUebernehmen(benchmark::State& state)
{
    Fixture& f = fixture();
    // a failure is reported in the output, never in a box waiting for a click
    mv::vcl::ScriptedMessages boxen;
    T_dataRechnung re;
    int zeilen = 0;
    for (auto _ : state) {
        const int r = re._Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        if (r <= 0 || !re._Lieferscheinholen(r, {kLieferschein}, false, true)) {
            state.SkipWithError(boxen.texts().join(QLatin1Char('\n')).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        f.ta.ensureActive();
        mv::db::Query q(&f.db, &f.ta);
        q.setSql(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(r));
        q.open();
        zeilen = q.fields().first()->asInteger();
        q.close();
        f.ta.commit();
        f.zuruecksetzen();
        state.ResumeTiming();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_LieferscheinUebernehmen)->Unit(benchmark::kMillisecond)->Iterations(3);

// the same 500 rows by one prepared insert each, one transaction
void BM_RoheInserts(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.ta.ensureActive();
        mv::db::Statement kopf(&f.db, &f.ta);
        kopf.setSql(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR) values (1, 'R', '10001')"));
        kopf.execQuery();
        mv::db::Statement s(&f.db, &f.ta);
        s.setSql(QStringLiteral(
            "insert into RECHPOS (NUMMER, RECHNR, RECHPOS, AUFTRAGNR, AUFPOS, PREISART, RMENGE, MEHNR, ARTIKELBEZ, "
            "ARTIKELNR, EPREIS, RABATT, GPREIS, MWST, GPREISBRUTTO, MWSTPROZ, SKONTOFAEHIG, LIEFERSCHEINNR, "
            "LIEFERSCHEINPOS, PREISMENGE, BESTPOS) values (:N, 1, :N, 500, :N, 'A', 10, 1, 'Welle', 'A-1', 12.5, 0, 125, "
            "23.75, 148.75, 19, 'J', :LS, :N, 1, :N)"));
        for (int i = 1; i <= kPositionen; ++i) {
            s.paramByName(QStringLiteral("N")).setAsInteger(100000 + i);
            s.paramByName(QStringLiteral("LS")).setAsInteger(kLieferschein);
            s.execQuery();
        }
        f.ta.commit();
        state.PauseTiming();
        f.zuruecksetzen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoheInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
