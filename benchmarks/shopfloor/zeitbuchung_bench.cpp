// Time bookings of a production order's operations, 1,000 and 10,000, each
// through the booking service (its own transaction, the done test of the
// operation, the work centre's rate, the insert numbered by its trigger
// with the order number twin, a commit each), beside a raw prepared insert
// of the same rows committed one by one (the triggers run there too). Each
// operation gets ten bookings, as the shifts of a workshop report an
// operation a few times. Goal: the service at most three times the raw
// insert, and both linear in the number of bookings.
//
// The done test sums what was booked on the operation so far, so bookings
// of one and the same operation cost more the more it has:
// BM_Zeitbuchung_EinArbeitsgang shows 1,000 of them on one operation.
#include <benchmark/benchmark.h>

#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/datazeit.h"

namespace {

const QDateTime kJetzt(QDate(2027, 3, 10), QTime(12, 0));
// bookings per operation, and the operations of the largest run
constexpr int kJeArbeitsgang = 10;
constexpr int kArbeitsgaenge = 10000 / kJeArbeitsgang;
constexpr int kErsterArbeitsgang = 50;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (300, "
                                  "'Schweissplatz', 60, 50)"));
        ausfuehren(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (1, 1, 'Maier')"));
        ausfuehren(QStringLiteral("insert into STUECKFERT (NUMMER, TEILENR, MENGE, BEDARF) values (10, 'HALTER', 1, "
                                  "100000)"));
        for (int i = 0; i < kArbeitsgaenge; ++i)
            ausfuehren(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT) "
                                      "values (%1, 10, %2, 300, 10, 30, 'N')")
                           .arg(kErsterArbeitsgang + i)
                           .arg(10 * (i + 1)));
        ta.commit();
        dataGlobalAnbinden();
    }
    void leeren()
    {
        mv::db::Statement s(&db, &ta);
        s.setSql(QStringLiteral("delete from ZEIT"));
        ta.ensureActive();
        s.execQuery();
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// `jeArbeitsgang` bookings on each operation before the next one
void zeitenBuchen(benchmark::State& state, int n, int jeArbeitsgang)
{
    Fixture& f = fixture();
    T_data_Zeit zeit;
    zeit.Jetzt = [] { return kJetzt; };
    TZeitBuchung b;
    b.Auftragsart = QStringLiteral("F");
    b.ArtikelNr = QStringLiteral("HALTER");
    b.AuftragNr = 55;
    b.AufPos = 1;
    b.Kostenstelle = 300;
    b.Kostenstelle_Plan = 300;
    b.Zeitart = 1;
    b.PersNr = 1;
    b.Menge = 1;
    b.Fertigungszeit = 30;
    b.Startzeit = kJetzt.addSecs(-30 * 60);
    b.TeileID = 10;
    b.Erfassart = QStringLiteral("B");
    int gebucht = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.leeren();
        state.ResumeTiming();
        gebucht = 0;
        for (int i = 0; i < n; ++i) {
            b.KostresNr = kErsterArbeitsgang + i / jeArbeitsgang;
            if (zeit.Zeit_Verbuchen(b))
                ++gebucht;
        }
    }
    if (gebucht != n)
        state.SkipWithError("nicht alle Zeiten gebucht");
    state.counters["buchungen"] = gebucht;
}

void BM_Zeitbuchung(benchmark::State& state)
{
    zeitenBuchen(state, int(state.range(0)), kJeArbeitsgang);
}
BENCHMARK(BM_Zeitbuchung)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Zeitbuchung_EinArbeitsgang(benchmark::State& state)
{
    zeitenBuchen(state, int(state.range(0)), int(state.range(0)));
}
BENCHMARK(BM_Zeitbuchung_EinArbeitsgang)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RohInsert(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        f.leeren();
        state.ResumeTiming();
        mv::db::Statement s(&f.db, &f.ta);
        s.setSql(QStringLiteral("insert into ZEIT (PERSNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, KOSTENST, RUESTZEIT, "
                                "FERTIGVON, FERTIGBIS, FERTIGZEIT, RUESTKOST, FERTIGKOST, MENGE, AUSSCHUSS_MENGE, ERLEDIGT, "
                                "ZEITART, SOLLKOSTNR, AUFTRAG_ART, TEILEID, KOSTRESNR, ERFASSART) values (1, '55', 1, "
                                "'HALTER', :JETZT, '300', 0, :VON, :JETZT, 30, 0, 45, 1, 0, 'N', 1, 300, 'F', 10, "
                                ":KOSTRESNR, 'B')"));
        for (int i = 0; i < n; ++i) {
            f.ta.ensureActive();
            s.paramByName(QStringLiteral("JETZT")).setAsDateTime(kJetzt);
            s.paramByName(QStringLiteral("VON")).setAsDateTime(kJetzt.addSecs(-30 * 60));
            s.paramByName(QStringLiteral("KOSTRESNR")).setAsInteger(kErsterArbeitsgang + i / kJeArbeitsgang);
            s.execQuery();
            f.ta.commit();
        }
    }
    state.counters["buchungen"] = n;
}
BENCHMARK(BM_RohInsert)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
