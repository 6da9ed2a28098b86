// The turnover statistics over 10,000 and 100,000 invoice positions of one
// customer: the run (the user's rows emptied, the fill, the monthly
// cumulation) beside the raw insert with a select of the same positions
// into the work table. Goal: the run at most 1.5 times the raw insert, and
// linear (100,000 against 10,000: a ratio of about 10).
#include <benchmark/benchmark.h>

#include "controlling/daten/umsatzdaten.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchergebnis.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/data/transaktionswaechter.h"

namespace {

QString kunde(int n)
{
    return n == 10000 ? QStringLiteral("U10K") : QStringLiteral("U100K");
}

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        dataGlobalAnbinden();
        ausfuehren(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (1, 8400, 'VK-Umsatz')"));
        ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, GRUPPENNR) values ('BLECH', 7)"));
        int basis = 1;
        for (int n : {10000, 100000}) {
            ausfuehren(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('%1', '%1', '%1')").arg(kunde(n)));
            // ten positions an invoice, the invoices spread over two years
            ausfuehren(QStringLiteral(
                           "execute block as declare i integer = 0; declare j integer; begin "
                           "while (i < %1) do begin "
                           "insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, DRUCKDATUM, STORNO) values (%2 + :i, 'R', "
                           "'%3', dateadd(mod(:i, 730) day to date '2023-01-01'), 'N'); "
                           "j = 0; while (j < 10) do begin "
                           "insert into RECHPOS (NUMMER, RECHNR, ARTIKELNR, GPREIS, ERLOESKONTO, PREISART) values "
                           "((%2 + :i) * 10 + :j, %2 + :i, 'BLECH', 10 + :j, 8400, 'A'); j = j + 1; end "
                           "i = i + 1; end end")
                           .arg(n / 10)
                           .arg(basis)
                           .arg(kunde(n)));
            basis += n;
        }
        transaktionFestschreiben(&ta);
    }
    // every measurement starts on an empty work table without the old
    // versions of rows deleted before (read once, so the database collects
    // them), whichever benchmark ran before it and with whichever size
    void arbeitstabelleLeeren()
    {
        festschreiben(QStringLiteral("delete from TMPUMSATZ"));
        wert(QStringLiteral("select count(*) from TMPUMSATZ"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_UmsatzLauf(benchmark::State& state)
{
    Fixture& fx = fixture();
    TUmsatzDaten daten;
    TUmsatzFilter f;
    f.KundenNr = kunde(int(state.range(0)));
    int monate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fx.arbeitstabelleLeeren();
        state.ResumeTiming();
        if (!mv::testing::benchErledigt(state, daten._Umsatzdaten_Loeschen(1))
            || !mv::testing::benchErledigt(state, daten._Daten_Erzeugen(TUmsatzArt::Umsatzauswertung, 1, f, false)))
            break;
        monate = int(daten._Kumulation(TUmsatzKumulation::Monatlich, 1, TUmsatzSortierung::Zeit).wertOder({}).size());
    }
    if (!state.error_occurred() && monate != 24)
        state.SkipWithError("falsche Monate");
    state.counters["monate"] = monate;
}
BENCHMARK(BM_UmsatzLauf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UmsatzRoh(benchmark::State& state)
{
    Fixture& fx = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fx.arbeitstabelleLeeren();
        state.ResumeTiming();
        mv::db::Transaction t;
        t.setDefaultDatabase(&fx.db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        t.start();
        mv::db::Query del(&fx.db, &t);
        del.setSql(QStringLiteral("delete from TMPUMSATZ where USERNR = 2"));
        del.execSql();
        mv::db::Query q(&fx.db, &t);
        q.setSql(QStringLiteral("insert into TMPUMSATZ (USERNR, MONAT, JAHR, RECHNR, RECHPOS_SATZNUMMER, DRUCKDATUM, KUNDE, "
                                "NAME, ARTIKELNR, WARENGRUPPE, BETRAG, PREISART) select 2, extract(month from K.DRUCKDATUM), "
                                "extract(year from K.DRUCKDATUM), K.RECHNR, P.NUMMER, K.DRUCKDATUM, K.KUNDENNR, S.SUCHNAME, "
                                "P.ARTIKELNR, A.GRUPPENNR, P.GPREIS, P.PREISART from RECHKOPF K join RECHPOS P on "
                                "(K.RECHNR = P.RECHNR) join KUNDEN S on (K.KUNDENNR = S.KUNDENNR) left outer join ARTIKEL "
                                "A on (P.ARTIKELNR = A.ARTIKELNR) where K.KUNDENNR = :k"));
        q.paramByName(QStringLiteral("k")).setValue(kunde(int(state.range(0))));
        q.execSql();
        transaktionFestschreiben(&t);
    }
}
BENCHMARK(BM_UmsatzRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
