// The outbox over 10,000 and 100,000 dispatch orders of 50 users (one in
// twenty still to send): the outbox window's list with its preset filter
// ("Noch zu versenden") beside the raw select of the same statement, and
// the start question's open count beside the raw count. Google Benchmark,
// not run by CTest; the window should stay within twice the raw select and
// grow linearly.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QTemporaryDir>
#include <memory>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/fpostausgang.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchmain.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/query.h"

namespace {

// One filled database of a given size, together with the folder and the outbox module that the
// measurements use.
struct Postausgang : mv::testing::BenchDatenbank {
    QTemporaryDir ablage;
    explicit Postausgang(int anzahl)
    {
        // Row i is open (STATUS 0) when i is divisible by 20 and belongs to USER(i mod 50). Of
        // 10,000 rows 500 are open, 100 of them USER0's (the multiples of 100). ANLAGEDATUM lies i
        // seconds back, so row 1 is the newest.
        festschreiben(QStringLiteral(
                          "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                          "insert into MAILVERSAND (NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, EMAIL_ADRESSE_ABSENDER, "
                          "BELEGART, BELEGNUMMER, BETREFF, NACHRICHT, NUMMER_EMAILKONTO, EMAIL_NUMMER, MAILVERSAND_ID, "
                          "STATUS, ERLEDIGT, FREIGABE_VERSAND, VERSAND_ART) values (:i, dateadd(-:i second to "
                          "current_timestamp), 'USER' || mod(:i, 50), 'kunde' || :i || '@example.com', "
                          "'rechnung@firma.de', 'Rechnung Ausgang', :i, 'Ihre Rechnung', 'anbei', 1, '{MV_' || :i || '}', "
                          ":i, iif(mod(:i, 20) = 0, 0, 20), iif(mod(:i, 20) = 0, 'N', 'J'), 'J', 'M'); i = i + 1; end end")
                          .arg(anzahl));
        // the settings row with its filing folder, as the window reads it when shown
        festschreiben(QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, ZENTRALER_ABLAGEPFAD, PRUEFINTERVALL, "
                                     "VERSAND_ART) values (1, '%1/', 10, 'M')")
                          .arg(ablage.path()));
        dataGlobalAnbinden();
        // The same user as in the literal of BM_Offen_Roh's statement; change both together.
        Anmeldename = QStringLiteral("USER0");
        post = std::make_unique<T_dataPostausgang>();
    }
    // Declared last and so destroyed first, while the folder and the base's database still exist.
    std::unique_ptr<T_dataPostausgang> post;
};

// Keeps one data set at a time: repeated calls with the same size reuse it, another size deletes
// it first. A returned reference is therefore valid only until the next call with a different
// size.
Postausgang& daten(int anzahl)
{
    static QHash<int, Postausgang*> d;
    if (!d.contains(anzahl)) {
        for (Postausgang* p : d)
            delete p;
        d.clear();
        d.insert(anzahl, new Postausgang(anzahl));
        // Registered again on each refill; since the hash is cleared after deleting, a further run
        // of the handler finds nothing to delete.
        mv::testing::amBenchEnde([] {
            for (Postausgang* p : d)
                delete p;
            d.clear();
        });
    }
    return *d.value(anzahl);
}

void BM_Liste_Fenster(benchmark::State& state)
{
    // Called only for its effect: the data must exist before the window is built, and filling
    // stays outside the timed loop.
    daten(int(state.range(0)));
    TFPostausgang f;
    f.setProperty("Belegart", T_dataPostausgang::Belegart_Rechnungen);
    f.show();
    for (auto _ : state) {
        f.Aktualisieren();
        benchmark::DoNotOptimize(f.grd_Liste->Count());
    }
    // For comparison, the raw statement's filter matches 500 rows at 10,000 orders.
    state.counters["Zeilen"] = f.grd_Liste->Count();
}

void BM_Liste_Roh(benchmark::State& state)
{
    Postausgang& d = daten(int(state.range(0)));
    for (auto _ : state) {
        // Transaction and query are made anew in each pass, so their start and commit count
        // towards the measured time.
        TransaktionsWaechter w(&d.ta);
        mv::db::Query q(&d.db, &d.ta);
        q.setSql(QStringLiteral(
            "select m.NUMMER, m.EMAIL_NUMMER, m.VERSAND_ART, m.ANLAGEDATUM, m.ANWENDER, m.FREIGABE_VERSAND, "
            "m.FREIGABE_VERSAND_ANWENDER, m.LESEBESTAETIGUNG_ANGEFORDERT, m.LESEBESTAETIGUNG_ERHALTEN, m.STATUS, "
            "case m.STATUS when 0 then 'Offen' when 10 then 'Offen' when 20 then 'E-Mail versendet' when 30 then "
            "'E-Mail-Versand fehlgeschlagen' when 40 then 'Versandauftrag storniert.' else '' end as STATUS_TEXT, "
            "m.ERLEDIGT, m.EMAIL_ADRESSE_ABSENDER, m.EMAIL_ADRESSE, m.EMAIL_ADRESSE_CC, m.EMAIL_ADRESSE_BCC, m.BELEGART, "
            "m.BELEGNUMMER, m.BETREFF, m.MAILVERSAND_ID from MAILVERSAND m where m.ANWENDER is not null and "
            "m.BELEGART in ('Rechnung Ausgang', 'Korrekturrechnung Ausgang') and m.STATUS in (0, 10, 30) "
            "order by m.ANLAGEDATUM desc"));
        q.open();
        int n = 0;
        // Steps through the whole result, because opening the query alone need not fetch every
        // row.
        while (!q.eof()) {
            ++n;
            q.next();
        }
        q.close();
        w.festschreiben();
        benchmark::DoNotOptimize(n);
    }
}

void BM_Offen_Modul(benchmark::State& state)
{
    Postausgang& d = daten(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(d.post->_Get_EMails_Offen_User_Anzahl());
}

void BM_Offen_Roh(benchmark::State& state)
{
    Postausgang& d = daten(int(state.range(0)));
    for (auto _ : state) {
        TransaktionsWaechter w(&d.ta);
        mv::db::Query q(&d.db, &d.ta);
        // With this fill the count is 100 at 10,000 orders and 1,000 at 100,000.
        q.setSql(QStringLiteral("select count(*) from MAILVERSAND where BELEGART is not null and ANWENDER = 'USER0' and "
                                "STATUS in (0, 10, 30) and VERSAND_ART = 'M'"));
        q.open();
        // COUNT is the name Firebird gives an unaliased count(*) column.
        benchmark::DoNotOptimize(q.fieldByName(QStringLiteral("COUNT")).asInteger());
        q.close();
        w.festschreiben();
    }
}

} // namespace

// In registration order the size changes with every run, so daten refills the database before each
// one; that time is not measured.
BENCHMARK(BM_Liste_Fenster)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Liste_Roh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Offen_Modul)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Offen_Roh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
