// The parts tree of an order position with 1,000 nodes (a root, 9
// assemblies of 110 single parts each) built by the disposition under the
// position's lock in one transaction, beside raw prepared inserts of the
// same 1,000 STUECKFERT rows in one transaction; and the overall tree of an
// order with 50 positions of 20 nodes each loaded as the overall
// disposition loads it (the trees exist already).
#include <benchmark/benchmark.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchergebnis.h"
#include "disposition/dispoauftrag/dispoauftragdienst.h"
#include "disposition/gesamtdispo/gesamtdispodienst.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        dataGlobalAnbinden();
        // the big bill of materials: R -> 9 x B<i> -> 110 x E<i>_<j>
        int stueck = 0;
        festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('R', 'B', 'J')"));
        for (int i = 1; i <= 9; ++i) {
            festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('B%1', 'B', 'J')").arg(i));
            festschreiben(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values "
                               "(%1, 'R', %2, 'B%2', 1, 0)")
                    .arg(++stueck)
                    .arg(i));
            for (int j = 1; j <= 110; ++j) {
                festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('E%1_%2', 'E', 'J')")
                        .arg(i)
                        .arg(j));
                festschreiben(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) "
                                   "values (%1, 'B%2', %3, 'E%2_%3', 2, 1)")
                        .arg(++stueck)
                        .arg(i)
                        .arg(j));
            }
        }
        // the small one of the 50 positions: K -> 19 parts
        festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL) values ('K', 'B', 'J')"));
        for (int j = 1; j <= 19; ++j)
            festschreiben(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values "
                               "(%1, 'K', %2, 'E1_%2', 1, 0)")
                    .arg(++stueck)
                    .arg(j));
        festschreiben(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (1, 'Kundenauftrag')"));
        festschreiben(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, PREISART, TERMIN, "
                           "INTERNERTERMIN, TEILEID, DISPONIERT) values (101, 1, 1, 'R', 4, 'A', '2027-03-15', "
                           "'2027-03-15', 0, 'N')"));
        festschreiben(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (2, 'Kundenauftrag')"));
        for (int p = 1; p <= 50; ++p)
            festschreiben(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, PREISART, TERMIN, "
                               "INTERNERTERMIN, TEILEID, DISPONIERT) values (%1, 2, %2, 'K', 3, 'A', '2027-03-15', "
                               "'2027-03-15', 0, 'N')")
                    .arg(200 + p)
                    .arg(p));
    }
    // the state every measurement starts from, whichever benchmark ran
    // before: no trees, no operations or reservations of them, both orders'
    // positions not disposed, and the old versions of the deleted rows
    // collected (read once) so that no measurement pays for another's
    void ohneBaeume()
    {
        for (const char* tabelle : {"KOSTRES", "LAGERRES", "ANFORDERUNG", "STUECKFERT"}) {
            festschreiben(QStringLiteral("delete from %1").arg(QLatin1String(tabelle)));
            wert(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle)));
        }
        festschreiben(QStringLiteral("update AUFPOS set TEILEID = 0, DISPONIERT = 'N' where AUFTRAGNR in (1, 2)"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Baum_Erzeugen(benchmark::State& state)
{
    Fixture& f = fixture();
    TDispoAuftragDienst dienst;
    int knoten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.ohneBaeume();
        const TDispoPosition p = dienst.Position_Laden(1, 1);
        state.ResumeTiming();
        if (!mv::testing::benchErledigt(state, dienst.Baum_Erzeugen(p)))
            break;
        state.PauseTiming();
        knoten = int(dienst.Baum_Lesen(p).size());
        state.ResumeTiming();
    }
    if (!state.error_occurred() && knoten != 1000)
        state.SkipWithError("der Baum hat nicht 1.000 Knoten");
    state.counters["knoten"] = knoten;
}
BENCHMARK(BM_Baum_Erzeugen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RohInsert(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.ohneBaeume();
        state.ResumeTiming();
        mv::db::Statement s(&f.db, &f.ta);
        s.setSql(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, MENGE, TEILENR, TEILEART, TERMIN, "
                                "OBERTEILEID, DISPONIERT, BEDARF, FERTIGUNGSMENGE) values (:NR, :AUFTRAG, :POS, 1, "
                                ":TEIL, 'E', :TERMIN, :OBER, 'N', 1, 0)"));
        f.ta.ensureActive();
        for (int i = 0; i < 1000; ++i) {
            s.paramByName(QStringLiteral("NR")).setAsInteger(1000000 + i);
            s.paramByName(QStringLiteral("AUFTRAG")).setValue(i == 0 ? QVariant(1) : QVariant());
            s.paramByName(QStringLiteral("POS")).setValue(i == 0 ? QVariant(1) : QVariant());
            s.paramByName(QStringLiteral("TEIL")).setAsString(QStringLiteral("T%1").arg(i));
            s.paramByName(QStringLiteral("TERMIN")).setAsDateTime(QDateTime(QDate(2027, 3, 15), QTime()));
            s.paramByName(QStringLiteral("OBER")).setAsInteger(i == 0 ? 0 : 1000000 + (i - 1) / 110);
            s.execQuery();
        }
        f.ta.commit();
    }
    state.counters["knoten"] = 1000;
}
BENCHMARK(BM_RohInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Gesamtbaum_50_Positionen(benchmark::State& state)
{
    Fixture& f = fixture();
    TGesamtDispoDienst dienst;
    f.ohneBaeume();
    dienst.Laden(2, 0);  // builds the 50 trees once
    int zeilen = 0;
    for (auto _ : state) {
        dienst.Neu_Lesen();
        zeilen = int(dienst.Zeilen.size());
    }
    if (zeilen != 50 * 20)
        state.SkipWithError("nicht 1.000 Zeilen");
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Gesamtbaum_50_Positionen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
