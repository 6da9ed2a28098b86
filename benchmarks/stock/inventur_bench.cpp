// Stocktaking over 10,000 stocked articles at one location: building the
// count list (a header line and one line per part, location and batch)
// beside a raw prepared insert of the same lines in one transaction; and
// the closing booking of 10,000 counted lines (stock at the count date,
// the booking routine, the lines marked, one commit per movement) beside a
// raw prepared insert of the same movements with the same line update,
// committed one by one. Goal: each at most three times its raw form.
#include <benchmark/benchmark.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchergebnis.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"
#include "stock/inventur/abschlussbuchung.h"
#include "stock/inventur/zaehllistenaufbau.h"

namespace {

// MV_BENCH_TEILE sets a smaller run (default 10,000)
int teile()
{
    static const int n = qEnvironmentVariableIsSet("MV_BENCH_TEILE") ? qEnvironmentVariableIntValue("MV_BENCH_TEILE") : 10000;
    return n;
}

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        festschreiben(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle', 0)"));
        mv::db::Statement a(&db, &ta);
        a.setSql(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values (:NR, 'Teil', 'J')"));
        mv::db::Statement b(&db, &ta);
        b.setSql(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, WERT, LAGERORTNR, CHARGENNUMMER, "
                                "BUCHUNGSGRUND, BENUTZER, BEWERTUNG_GRAD) values ('A', :NR, :DATUM, 5, 0, 1, 0, 1, "
                                "'BENCH', 100)"));
        ta.ensureActive();
        const QDateTime vorher = QDateTime::currentDateTime().addDays(-10);
        for (int i = 0; i < teile(); ++i) {
            const QString nr = QStringLiteral("T-%1").arg(i, 5, 10, QLatin1Char('0'));
            a.paramByName(QStringLiteral("NR")).setValue(nr);
            a.execQuery();
            b.paramByName(QStringLiteral("NR")).setValue(nr);
            b.paramByName(QStringLiteral("DATUM")).setValue(vorher);
            b.execQuery();
        }
        ta.commit();
        festschreiben(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL) values (1, 2026, 'Bench')"));
        // the indices' statistics as a database in use has them (built on
        // the empty tables they would send the optimizer astray)
        festschreiben(QStringLiteral("execute block as declare n varchar(63); begin for select trim(rdb$index_name) "
                                     "from rdb$indices where rdb$relation_name in ('LAGERBEW', 'ARTIKEL', "
                                     "'INVENTUR_LISTE', 'LAGERORT') into :n do execute statement 'set statistics "
                                     "index ' || n; end"));
        dataGlobalAnbinden();
        dg->LAGERBESTANDMINUSERLAUBT = true;
        dg->LAGERBESTANDMINUSMELDUNG = false;
        // one list built and dropped before any run: caches and pages are
        // warm whichever benchmark comes first
        aufwaermen = gebauteListe();
        leereListe();
    }
    // the journal as the fixture made it: the stocktaking movements of
    // earlier runs gone, each part's receipt its last movement again (no
    // trigger restores that on a delete)
    void journalZuruecksetzen()
    {
        festschreiben(QStringLiteral("delete from LAGERBEW where BUCHUNGSGRUND = 2"));
        festschreiben(QStringLiteral("update LAGERBEW set LETZTER_BUCHUNGSSATZ = 'J' where BUCHUNGSGRUND = 1 and "
                                     "LETZTER_BUCHUNGSSATZ <> 'J'"));
    }
    // no count list, the journal as made: the start of every run
    void leereListe()
    {
        journalZuruecksetzen();
        festschreiben(QStringLiteral("delete from INVENTUR_LISTE"));
    }
    // a count list over every part, the journal as made
    TErgebnis<int> gebauteListe()
    {
        leereListe();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        return TZaehllistenAufbau(&t)._Zaehlliste_Erstellen(1, halle(), TZaehllistenParameter{});
    }
    // the list's lines counted 4 of 5, the movements of earlier runs gone
    void gezaehlteListe()
    {
        journalZuruecksetzen();
        festschreiben(QStringLiteral("update INVENTUR_LISTE set INV_ERFASST_MENGE = 4, INV_ERFASST_PERSNR = 1, "
                                  "INV_ERFASST_DATUM = current_timestamp, INV_GEBUCHT_ERLEDIGT = 'N', LAGERBEW_NUMMER = 0 "
                                  "where TEILENR is not null"));
    }
    static QList<TZaehllistenOrt> halle()
    {
        TZaehllistenOrt o;
        o.LagerortNr = 1;
        o.Name = QStringLiteral("Halle");
        o.Pfad = QStringLiteral("Halle");
        o.Selektiert = true;
        return {o};
    }
    // the answer of the list built before any run: a benchmark on this
    // fixture does not run when it failed
    TErgebnis<> aufwaermen;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Zaehlliste_Erstellen(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!mv::testing::benchErledigt(state, f.aufwaermen))
        return;
    mv::db::Transaction t;
    t.setDefaultDatabase(&f.db);
    int zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.leereListe();
        state.ResumeTiming();
        TZaehllistenAufbau a(&t);
        zeilen = a._Zaehlliste_Erstellen(1, Fixture::halle(), TZaehllistenParameter{}).wertOder(-1);
    }
    if (zeilen != teile() + 1)
        state.SkipWithError("nicht alle Zeilen geschrieben");
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Zaehlliste_Erstellen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Zaehlliste_RohInsert(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!mv::testing::benchErledigt(state, f.aufwaermen))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        f.leereListe();
        state.ResumeTiming();
        mv::db::Statement s(&f.db, &f.ta);
        s.setSql(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, TEILEART, "
                                "TEILENR, TEILE_BEZEICHNUNG, BESTAND_LAGERORT, CHARGENNUMMER, INV_GEBUCHT_ERLEDIGT, "
                                "BEWERTUNG_GRAD) values (gen_id(GEN_INVENTUR_LISTE_ID, 1), 1, 1, 'Halle', 'A', :NR, "
                                "'Teil', 5, 0, 'N', 100)"));
        f.ta.ensureActive();
        for (int i = 0; i <= teile(); ++i) {
            s.paramByName(QStringLiteral("NR")).setValue(QStringLiteral("T-%1").arg(i, 5, 10, QLatin1Char('0')));
            s.execQuery();
        }
        f.ta.commit();
    }
}
BENCHMARK(BM_Zaehlliste_RohInsert)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Abschlussbuchung(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!mv::testing::benchErledigt(state, f.aufwaermen) || !mv::testing::benchErledigt(state, f.gebauteListe()))
        return;
    mv::db::Transaction t;
    t.setDefaultDatabase(&f.db);
    T_dataLager lager;
    TAbschlussErgebnis e;
    for (auto _ : state) {
        state.PauseTiming();
        f.gezaehlteListe();
        state.ResumeTiming();
        TInventurAbschluss a(&lager, &t);
        e = a._Abschlussbuchung({1}, 1, TAbschlussArt{});
    }
    if (e.Buchungen != teile())
        state.SkipWithError("nicht alle Zeilen gebucht");
    state.counters["buchungen"] = e.Buchungen;
}
BENCHMARK(BM_Abschlussbuchung)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Abschlussbuchung_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!mv::testing::benchErledigt(state, f.aufwaermen) || !mv::testing::benchErledigt(state, f.gebauteListe()))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        f.gezaehlteListe();
        state.ResumeTiming();
        mv::db::Statement b(&f.db, &f.ta);
        b.setSql(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, WERT, LAGERORTNR, "
                                "CHARGENNUMMER, BUCHUNGSGRUND, BENUTZER, BEWERTUNG_GRAD, BEMERKUNG) values (:N, 'A', :NR, "
                                "current_timestamp, -1, 0, 1, 0, 2, 'BENCH', 100, 'Inventurbuchung')"));
        mv::db::Statement m(&f.db, &f.ta);
        m.setSql(QStringLiteral("update INVENTUR_LISTE set INV_GEBUCHT_ERLEDIGT = 'J', LAGERBEW_NUMMER = :N, "
                                "INV_GEBUCHT_DATUM = current_timestamp, INV_GEBUCHT_PERSNR = 1 where NUMMER_INVENTUR_KOPF "
                                "= 1 and TEILENR = :NR"));
        for (int i = 0; i < teile(); ++i) {
            const QString nr = QStringLiteral("T-%1").arg(i, 5, 10, QLatin1Char('0'));
            f.ta.ensureActive();
            b.paramByName(QStringLiteral("N")).setValue(1000000 + i);
            b.paramByName(QStringLiteral("NR")).setValue(nr);
            b.execQuery();
            m.paramByName(QStringLiteral("N")).setValue(1000000 + i);
            m.paramByName(QStringLiteral("NR")).setValue(nr);
            m.execQuery();
            f.ta.commit();
        }
    }
}
BENCHMARK(BM_Abschlussbuchung_Roh)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
