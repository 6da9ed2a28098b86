// The task counts of the status bar over 10,000 and 100,000 tasks of 50
// users (every tenth a deputy's, every third done, half of them seen):
// the tasks module's count for one user beside the raw indexed count of
// that user's tasks. Google Benchmark, not run by CTest; the count should
// stay within twice the raw count and grow linearly.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QHash>
#include <memory>

#include "communication/tasks/daten/dataaufg.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchmain.h"
#include "core/globals.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

namespace {

struct Aufgabenbestand : mv::testing::BenchDatenbank {
    explicit Aufgabenbestand(int anzahl)
    {
        festschreiben(QStringLiteral(
                          "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                          "insert into AUFGABEN (NUMMER, TERMIN, EMPFAENGER, EMPFAENGERVERTRETER, ABSENDER, ERLEDIGT, "
                          "GESEHEN, ERINNERN, ART, BETREFF_KZ, BETREFF_TEXT) values (:i, dateadd(-:i minute to "
                          "current_timestamp), 'USER' || mod(:i, 50), iif(mod(:i, 10) = 0, 'USER' || mod(:i + 1, 50), "
                          "null), 'USER1', iif(mod(:i, 3) = 0, 'J', 'N'), iif(mod(:i, 2) = 0, 'J', 'N'), 'J', "
                          "'Aufgabe', 7, 'Test'); i = i + 1; end end")
                          .arg(anzahl));
    }
    // the program-wide data module and the tasks module on this database
    void anbinden()
    {
        aufg.reset();
        dataGlobalAnbinden();
        Anmeldename = QStringLiteral("USER0");
        aufg = std::make_unique<T_dataAufg>();
    }
    std::unique_ptr<T_dataAufg> aufg;
};

// Both task sets are made once, on first use, and kept to the end: a
// benchmark of one size after one of the other (in whatever order the runs
// come) finds the database it measures as the runs before left it, never a
// fresh one; the data modules follow the size asked for.
Aufgabenbestand& daten(int anzahl)
{
    static QHash<int, Aufgabenbestand*> d;
    static int angebunden = 0;
    if (d.isEmpty()) {
        for (int n : {10000, 100000})
            d.insert(n, new Aufgabenbestand(n));
        mv::testing::amBenchEnde([] {
            for (Aufgabenbestand* p : std::as_const(d))
                delete p;
            d.clear();
        });
    }
    Aufgabenbestand* b = d.value(anzahl);
    if (!b) {
        b = new Aufgabenbestand(anzahl);
        d.insert(anzahl, b);
    }
    if (angebunden != anzahl) {
        b->anbinden();
        angebunden = anzahl;
    }
    return *b;
}

void BM_Summen_Modul(benchmark::State& state)
{
    Aufgabenbestand& d = daten(int(state.range(0)));
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString bisUnerledigt = jetzt.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 23:59:59");
    const QString bisErinnern = jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    int gesamt = 0;
    for (auto _ : state) {
        const TErgebnis<TAufgabenSummen> s = d.aufg->_Summen(QStringLiteral("USER7"), bisUnerledigt, bisErinnern);
        if (!s) {
            state.SkipWithError(s.Detail().toStdString().c_str());
            break;
        }
        gesamt = s->Gesamt;
        benchmark::DoNotOptimize(gesamt);
    }
    state.counters["Aufgaben"] = gesamt;
}

void BM_Summen_Roh(benchmark::State& state)
{
    Aufgabenbestand& d = daten(int(state.range(0)));
    for (auto _ : state) {
        TransaktionsWaechter w(&d.ta);
        mv::db::Query q(&d.db, &d.ta);
        q.setSql(QStringLiteral("select count(*) from AUFGABEN where EMPFAENGER = 'USER7'"));
        q.open();
        benchmark::DoNotOptimize(q.fieldByName(QStringLiteral("COUNT")).asInteger());
        q.close();
        w.festschreiben();
    }
}

} // namespace

BENCHMARK(BM_Summen_Modul)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Summen_Roh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
