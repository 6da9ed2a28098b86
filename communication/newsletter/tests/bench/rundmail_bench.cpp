// A pool of 1,000 and 10,000 members (every tenth address twice, in other
// case) assigned to a new mass mail through the module (numbers from the
// numbering procedure, each address once) beside the raw inserts of as
// many recipient rows in one transaction. Google Benchmark, not run by
// CTest; the module should stay within three times the raw inserts and
// grow linearly.
#include <benchmark/benchmark.h>

#include <QHash>
#include <memory>

#include "communication/newsletter/daten/dataemail.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchmain.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/query.h"

namespace {

struct Poolbestand : mv::testing::BenchDatenbank {
    explicit Poolbestand(int anzahl)
    {
        festschreiben(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                     "insert into EMAIL_ADRESSEN (NUMMER, POOLNUMMER, SUCHNAME, ANREDE, NAME, "
                                     "EMAIL_ADRESSE) values (:i, 1, 'KUNDE' || :i, 'Sehr geehrter Herr', 'Max ' || :i, "
                                     "iif(mod(:i, 10) = 0, 'KONTAKT' || (:i - 1), 'kontakt' || :i) || '@example.com'); "
                                     "i = i + 1; end end")
                          .arg(anzahl));
        dataGlobalAnbinden();
        Anmeldename = QStringLiteral("BENCH");
        email = std::make_unique<T_dataEMail>();
        mitglieder = *email->_Pool_Kontakte(1);
    }
    // the recipients of the run before deleted, and their old versions
    // collected (a read of the table does it), so that no run pays for the
    // garbage of the one before
    void leeren()
    {
        festschreiben(QStringLiteral("delete from EMAIL_ADR_VERSAND"));
        festschreiben(QStringLiteral("execute block as declare n integer; begin select count(*) from EMAIL_ADR_VERSAND "
                                     "where EMAILNUMMER = 1 into :n; select count(*) from EMAIL_ADR_VERSAND into :n; end"));
    }
    std::unique_ptr<T_dataEMail> email;
    QList<TEMailAdresse> mitglieder;
};

Poolbestand& daten(int anzahl)
{
    static QHash<int, Poolbestand*> d;
    if (!d.contains(anzahl)) {
        for (Poolbestand* p : d)
            delete p;
        d.clear();
        d.insert(anzahl, new Poolbestand(anzahl));
        mv::testing::amBenchEnde([] {
            for (Poolbestand* p : d)
                delete p;
            d.clear();
        });
    }
    return *d.value(anzahl);
}

void BM_Pool_Zuordnen_Modul(benchmark::State& state)
{
    Poolbestand& d = daten(int(state.range(0)));
    int neu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.leeren();
        state.ResumeTiming();
        const TErgebnis<int> r = d.email->_Kontakte_Zuordnen(1, d.mitglieder);
        if (!r) {
            state.SkipWithError(r.Detail().toStdString().c_str());
            break;
        }
        neu = *r;
    }
    state.counters["Empfaenger"] = neu;
}

void BM_Pool_Zuordnen_Roh(benchmark::State& state)
{
    Poolbestand& d = daten(int(state.range(0)));
    int nr = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.leeren();
        state.ResumeTiming();
        TransaktionsWaechter w(&d.ta);
        mv::db::Query q(&d.db, &d.ta);
        q.setSql(QStringLiteral("insert into EMAIL_ADR_VERSAND (NUMMER, EMAILNUMMER, ANREDE, NAME, EMAIL_ADRESSE, "
                                "BENUTZER) values (:NUMMER, 1, :ANREDE, :NAME, :ADRESSE, 'BENCH')"));
        for (const TEMailAdresse& m : d.mitglieder) {
            q.paramByName(QStringLiteral("NUMMER")).setAsInteger(++nr);
            q.paramByName(QStringLiteral("ANREDE")).setAsString(m.Anrede);
            q.paramByName(QStringLiteral("NAME")).setAsString(m.Name);
            q.paramByName(QStringLiteral("ADRESSE")).setAsString(m.Adresse);
            q.execSql();
        }
        w.festschreiben();
    }
}

} // namespace

BENCHMARK(BM_Pool_Zuordnen_Modul)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pool_Zuordnen_Roh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
