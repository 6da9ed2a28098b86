// The counts of a business form's document button among 10,000 and 100,000
// filed documents (every hundredth in the form's public folder, the others
// ten per order in the folder per order and customer): the filing module's
// count (DOKUMENTE_ANZAHL) beside the raw indexed counts of the same
// documents. Google Benchmark, not run by CTest; the module's count should
// stay within twice the raw count.
#include <benchmark/benchmark.h>

#include <QHash>
#include <memory>

#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchergebnis.h"
#include "core/data/testing/benchmain.h"
#include "core/data/transaktionswaechter.h"
#include "documents/filing/daten/datadoku.h"
#include "platform/db/query.h"

namespace {

struct Dokumentenbestand : mv::testing::BenchDatenbank {
    explicit Dokumentenbestand(int anzahl)
    {
        festschreiben(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME) values (7, 'TFAuftrag')"));
        festschreiben(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, "
                                     "ORUBRIKNR) values (7, 71, 'Allgemein', 1, 'Allg', 0)"));
        festschreiben(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, "
                                     "ORUBRIKNR) values (7, 72, 'Auftrag', 2, 'Auftr#1Kd#2', 0)"));
        festschreiben(QStringLiteral(
                          "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                          "insert into DOKUMENTE (NUMMER, FORMULARNR, RUBRIKNR, DOKUID, DOKUBEZ, TYP, DOKUARTNR) values "
                          "(:i, 7, iif(mod(:i, 100) = 0, 71, 72), iif(mod(:i, 100) = 0, 'Allg', 'Auftr' || mod(:i, %2) || "
                          "'Kd10001'), 'Dokument ' || :i, 'E', 1); i = i + 1; end end")
                          .arg(anzahl)
                          .arg(anzahl / 10));
        dataGlobalAnbinden();
        doku = std::make_unique<T_dataDoku>();
    }
    std::unique_ptr<T_dataDoku> doku;
};

Dokumentenbestand& daten(int anzahl)
{
    static QHash<int, Dokumentenbestand*> d;
    if (!d.contains(anzahl)) {
        for (Dokumentenbestand* p : d)
            delete p;
        d.clear();
        d.insert(anzahl, new Dokumentenbestand(anzahl));
        mv::testing::amBenchEnde([] {
            for (Dokumentenbestand* p : d)
                delete p;
            d.clear();
        });
    }
    return *d.value(anzahl);
}

void BM_Anzahl_Modul(benchmark::State& state)
{
    Dokumentenbestand& d = daten(int(state.range(0)));
    int allg = 0, ds = 0, gesamt = 0;
    for (auto _ : state) {
        if (!mv::testing::benchErledigt(state, d.doku->_GetAnzahlDokumente(QStringLiteral("TFAuftrag"),
                                                                         QStringLiteral("4711,10001"), allg, ds,
                                                                         gesamt)))
            break;
        benchmark::DoNotOptimize(gesamt);
    }
    state.counters["Allgemein"] = allg;
    state.counters["Datensatz"] = ds;
}

void BM_Anzahl_Roh(benchmark::State& state)
{
    Dokumentenbestand& d = daten(int(state.range(0)));
    for (auto _ : state) {
        TransaktionsWaechter w(&d.ta);
        mv::db::Query q(&d.db, &d.ta);
        q.setSql(QStringLiteral("select (select count(*) from DOKUMENTE where FORMULARNR = 7 and RUBRIKNR = 71) + "
                                "(select count(*) from DOKUMENTE where RUBRIKNR = 72 and DOKUID = 'Auftr4711Kd10001') "
                                "as N from RDB$DATABASE"));
        q.open();
        benchmark::DoNotOptimize(q.fieldByName(QStringLiteral("N")).asInteger());
        q.close();
        w.festschreiben();
    }
}

} // namespace

BENCHMARK(BM_Anzahl_Modul)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anzahl_Roh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
