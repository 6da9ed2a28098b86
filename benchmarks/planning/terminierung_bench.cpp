// Backward scheduling of an order position of 100 and 1,000 operations
// with the capacity check of the start day ("Neu terminieren": dates
// computed from the base date, the load of each start day read, every
// operation and part written in one transaction, then everything read and
// scheduled again), beside the raw work of the same size: per operation
// one select of the day's planned minutes and one update, one transaction.
// The work centres carry a background load of other orders on every day,
// so the check reads real rows. Goal: at most three times the raw work,
// both linear.
//
// The load matrix over 1,000 and 10,000 open operations (work-centre rows
// under their planning groups, the days, per-cent cells) beside its raw
// load query fetched to the end. Goal: at most twice.
#include <benchmark/benchmark.h>

#include <QDateTime>

#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchmain.h"
#include "core/data/transaktionswaechter.h"
#include "planning/daten/belegungsmatrix.h"
#include "planning/daten/terminierung.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

const QDate kBasis(2027, 9, 30);  // a Thursday
constexpr int kKostenstellen = 20;
// operations of the scheduled positions (position 1: 100, position 2: 1,000)
// and of the background per work centre and day
constexpr int kHintergrundTage = 500;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Alle')"));
        for (int k = 1; k <= kKostenstellen; ++k) {
            ausfuehren(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KAPAZITAET, KAPAFAKTOR, VORLAUFTAGE, "
                                      "FREMDKOST, FERTPLANRELEVANT) values (%1, 'Platz %1', 16, 1, %2, 'N', 'J')")
                           .arg(100 + k)
                           .arg(k % 2));
            ausfuehren(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, "
                                      "NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) values (%1, 1, %2)")
                           .arg(k)
                           .arg(100 + k));
        }
        ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('TEIL', 'Teil')"));
        for (int pos = 1; pos <= 2; ++pos) {
            ausfuehren(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, PREISART, "
                                      "INTERNERTERMIN, TEILEID) values (%1, 900, %1, 'TEIL', 1, 'A', '%2', %1)")
                           .arg(pos)
                           .arg(kBasis.toString(Qt::ISODate)));
            ausfuehren(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, "
                                      "MENGE, BEDARF, FERTIGUNGSMENGE) values (%1, 900, %1, 0, 'TEIL', 'E', 1, 1, 1)")
                           .arg(pos));
        }
        // position 1: 100 operations, position 2: 1,000, each of 20 minutes
        ausfuehren(QStringLiteral(
            "execute block as declare variable i integer = 0; begin\n"
            "  while (i < 1100) do begin\n"
            "    insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT)\n"
            "    values (:i + 1, case when :i < 100 then 1 else 2 end, :i + 1, 101 + mod(:i, %1), 5, 15, 'N');\n"
            "    i = i + 1; end end")
                        .arg(kKostenstellen));
        // the background: other orders, 120 minutes a day on every work centre
        ausfuehren(QStringLiteral("insert into STUECKFERT (NUMMER, TEILENR, MENGE) values (99, 'FREMD', 1)"));
        ausfuehren(QStringLiteral(
            "execute block as declare variable t integer = 0; declare variable k integer; begin\n"
            "  while (t < %1) do begin\n"
            "    k = 1;\n"
            "    while (k <= %2) do begin\n"
            "      insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT, STARTTERMIN)\n"
            "      values (100000 + :t * 100 + :k, 99, 10, 100 + :k, 0, 120, 'N', dateadd(-:t day to timestamp '%3'));\n"
            "      k = k + 1; end\n"
            "    t = t + 1; end end")
                        .arg(kHintergrundTage)
                        .arg(kKostenstellen)
                        .arg(kBasis.toString(Qt::ISODate)));
        transaktionFestschreiben(&ta);
        dataGlobalAnbinden();
    }
    void startsLeeren()
    {
        festschreiben(QStringLiteral("update KOSTRES set STARTTERMIN = null, TERMIN = null where NUMMER < 100000"));
    }
};

// made on first use and released before the application goes (a fixture
// left to the static destructors outlives the connection's client)
Fixture& fixture()
{
    static Fixture* f = [] {
        auto* neu = new Fixture;
        mv::testing::amBenchEnde([neu] { delete neu; });
        return neu;
    }();
    return *f;
}

int position(int n)
{
    return n == 100 ? 1 : 2;
}

void BM_Terminierung(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    int zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.startsLeeren();
        TTerminierungAuftrag t(900, position(n));
        t.IntelligenteTerminierung = true;
        state.ResumeTiming();
        if (!t.Aktualisieren() || !t.NeuTerminieren())
            state.SkipWithError("Terminierung fehlgeschlagen");
        zeilen = int(t.Zeilen().size());
    }
    state.counters["arbeitsgaenge"] = zeilen - 1;
}
BENCHMARK(BM_Terminierung)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// the raw work walks back through the days as the scheduling does: each
// operation starts its work centre's lead days (working days) before the
// one after it, and reads the load of that day only
void BM_TerminierungRoh(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    QDate erster;
    for (auto _ : state) {
        state.PauseTiming();
        f.startsLeeren();
        state.ResumeTiming();
        TransaktionsWaechter w(&f.ta);
        mv::db::Query ag(&f.db, &f.ta);
        ag.setSql(QStringLiteral("select kr.NUMMER, kr.KOSTST, coalesce(k.VORLAUFTAGE, 0) from KOSTRES kr join KOSTENST k "
                                 "on (k.KOSTENSTNR = kr.KOSTST) where kr.TEILEID = :T order by kr.AGPOS desc"));
        ag.paramByName(QStringLiteral("T")).setValue(position(n));
        mv::db::Query last(&f.db, &f.ta);
        last.setSql(QStringLiteral("select coalesce(sum(coalesce(kr.RZEIT, 0) + coalesce(kr.FZEIT, 0)), 0) from KOSTRES kr "
                                   "where kr.KOSTST = :K and kr.STARTTERMIN >= :VON and kr.STARTTERMIN < :BIS"));
        mv::db::Statement upd(&f.db, &f.ta);
        upd.setSql(QStringLiteral("update KOSTRES set STARTTERMIN = :S, TERMIN = :E where NUMMER = :N"));
        QDate tag = kBasis;
        for (ag.open(); !ag.eof(); ag.next()) {
            const QDate ende = tag;
            for (int t = ag.field(2).asInteger(); t > 0; --t) {
                tag = tag.addDays(-1);
                while (tag.dayOfWeek() > 5)
                    tag = tag.addDays(-1);
            }
            last.close();
            last.paramByName(QStringLiteral("K")).setValue(ag.field(1).asInteger());
            last.paramByName(QStringLiteral("VON")).setValue(QDateTime(tag, QTime(0, 0)));
            last.paramByName(QStringLiteral("BIS")).setValue(QDateTime(tag.addDays(1), QTime(0, 0)));
            last.open();
            benchmark::DoNotOptimize(last.field(0).asDouble());
            upd.paramByName(QStringLiteral("S")).setValue(QDateTime(tag, QTime(0, 0)));
            upd.paramByName(QStringLiteral("E")).setValue(QDateTime(ende, QTime(0, 0)));
            upd.paramByName(QStringLiteral("N")).setValue(ag.field(0).asInteger());
            upd.execQuery();
        }
        w.festschreiben();
        erster = tag;
    }
    // the operations spread over the days as the scheduling spreads them
    // (half of the work centres have a lead day)
    state.counters["tage"] = double(erster.daysTo(kBasis));
}
BENCHMARK(BM_TerminierungRoh)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// the matrix over the first `n` background operations (open, 100 days)
void matrixBegrenzen(Fixture& f, int n)
{
    f.festschreiben(QStringLiteral("update KOSTRES set ERLEDIGT = case when NUMMER - 100000 <= %1 * 100 then 'N' "
                                   "else 'J' end where NUMMER >= 100000")
                        .arg(n / kKostenstellen));
}

void BM_Matrix(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    matrixBegrenzen(f, n);
    TMatrixFilter filter;
    filter.Von = kBasis.addDays(-kHintergrundTage);
    filter.Bis = kBasis;
    int tage = 0;
    for (auto _ : state) {
        const TErgebnis<TBelegungsmatrix> m = TBelegungsmatrixDienst().Lesen(filter, filter.Von);
        if (!m)
            state.SkipWithError("Matrix fehlgeschlagen");
        else
            tage = int(m->Tage.size());
    }
    state.counters["tage"] = tage;
}
BENCHMARK(BM_Matrix)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MatrixRoh(benchmark::State& state)
{
    Fixture& f = fixture();
    matrixBegrenzen(f, int(state.range(0)));
    for (auto _ : state) {
        TransaktionsWaechter w(&f.ta);
        mv::db::Query q(&f.db, &f.ta);
        q.setSql(QStringLiteral(
            "select kr.KOSTST, cast(kr.STARTTERMIN as date), sum(kgzs.O_DZEIT_SOLL) from KOSTRES kr\n"
            "  join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n"
            "  left join KOSTRES_GET_ZEITVERBRAUCH_SUMME(kr.NUMMER, 'N') kgzs on (1 = 1)\n"
            "where kr.STARTTERMIN between :VON and :BIS and kr.ERLEDIGT = 'N'\n"
            "group by 1, 2 order by 1, 2"));
        q.paramByName(QStringLiteral("VON")).setValue(QDateTime(kBasis.addDays(-kHintergrundTage), QTime(0, 0)));
        q.paramByName(QStringLiteral("BIS")).setValue(QDateTime(kBasis, QTime(23, 59, 59)));
        int zeilen = 0;
        for (q.open(); !q.eof(); q.next())
            ++zeilen;
        benchmark::DoNotOptimize(zeilen);
        w.festschreiben();
    }
}
BENCHMARK(BM_MatrixRoh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
