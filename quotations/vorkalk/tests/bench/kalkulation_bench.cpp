// Costing a VK article with 1,000 parts (VK parts with four cost lines
// each) and 2,000 operations (`_Kalkulation_Rechnen`: read, standard cost
// lines, surcharges, head), beside one select that sums the same values.
// Goal: the costing takes at most three times the select.
#include <benchmark/benchmark.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "quotations/vorkalk/datavorkalk.h"

namespace {

constexpr int kTeile = 1000;
constexpr int kArbeitsgaenge = 2000;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        // One block runs both loops on the server, so filling needs one statement instead of
        // thousands. %1 and %2 are filled by arg(), while :i is the block's own variable. By the
        // rules the costing tests check, material comes to 10 + 1000 * 2 * 5 = 10010 and
        // production to 2000 * 1 + 1000 * 2 * 3 = 8000. The stored ARBWERT and RUESTWERT match
        // their times: 1 minute at 60 an hour is 1, 5 minutes are 5.
        ausfuehren(QStringLiteral(
                       "execute block as declare i integer = 1; begin "
                       "insert into VKARTIKEL (NUMMER, ARTIKELNR, TYP, GERECHNETE_MATKOSTEN) values (1, 'VK-GROSS', 'B', 10); "
                       "insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENART, WERT, EINHEIT, BEZUG, PLUSMINUS, "
                       "STANDARDKOSTEN) values (1, 'VK-GROSS', 'MK', 0, 1, 0, 1, 'J'); "
                       "insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENART, WERT, EINHEIT, BEZUG, PLUSMINUS, "
                       "STANDARDKOSTEN) values (2, 'VK-GROSS', 'FK', 0, 1, 0, 1, 'J'); "
                       "insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENART, WERT, EINHEIT, BEZUG, PLUSMINUS) "
                       "values (3, 'VK-GROSS', 'Z', 10, 2, 3, 1); "
                       "while (i <= %1) do begin "
                       "insert into VKARTIKEL (NUMMER, ARTIKELNR, TYP) values (1 + :i, 'VK-T' || :i, 'E'); "
                       "insert into VKSTUECK (NUMMER, ARTIKELNR, POS, UTEILKZ, UTEILNR, UTEILMENGE, GEWICHT) values "
                       "(:i, 'VK-GROSS', :i, 'A', 'VK-T' || :i, 2, 0.5); "
                       "insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENART, WERT) values (10 * :i, 'VK-T' || :i, 'MK', 5); "
                       "insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENART, WERT) values (10 * :i + 1, 'VK-T' || :i, 'FK', 3); "
                       "insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENART, WERT) values (10 * :i + 2, 'VK-T' || :i, 'RK', 1); "
                       "insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENART, WERT) values (10 * :i + 3, 'VK-T' || :i, 'WK', 1); "
                       "i = i + 1; end "
                       "i = 1; while (i <= %2) do begin "
                       "insert into VKARBEIT (NUMMER, ARTIKELNR, AGPOS, ANZAHL, EZEIT, RZEIT, STDSATZ_EK, STDSATZ_RK, "
                       "ARBWERT, RUESTWERT) values (:i, 'VK-GROSS', 10 * :i, 1, 1, 5, 60, 60, 1, 5); "
                       "i = i + 1; end end")
                       .arg(kTeile)
                       .arg(kArbeitsgaenge));
        // This is a statement of its own because Firebird does not accept it inside an execute
        // block. The highest number inserted above is 10003, so generated numbers cannot meet one
        // already in use.
        ausfuehren(QStringLiteral("set generator GEN_VKARTIKELKOSTEN to 100000"));
        // Until this commit the rows are visible only to this transaction.
        ta.commit();
        dataGlobalAnbinden();
    }
};

Fixture& fixture()
{
    // Built on the first call and then kept: the library may call a benchmark function several
    // times to find its iteration count, and both benchmarks share the one filled database.
    static Fixture f;
    return f;
}

void BM_KalkulationRechnen(benchmark::State& state)
{
    // Called only for its effect, so that the filling happens before the timed loop.
    fixture();
    // a failure is reported in the output, never in a box waiting for a click
    mv::vcl::ScriptedMessages boxen;
    T_dataVorkalk vk;
    for (auto _ : state) {
        // SkipWithError only marks the run as failed; the break is what leaves the loop.
        if (!vk._Kalkulation_Rechnen(QStringLiteral("VK-GROSS"))) {
            state.SkipWithError(boxen.texts().join(QLatin1Char('\n')).toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_KalkulationRechnen)->Unit(benchmark::kMillisecond);

// the same values summed by one select: operations, parts and their cost lines
void BM_WerteLesen(benchmark::State& state)
{
    Fixture& f = fixture();
    mv::db::Query q(&f.db, &f.ta);
    // RDB$DATABASE holds exactly one row, so the four sums arrive as one record. With the filled
    // values T is 1000 * 2 * (5 + 3 + 1 + 1) = 20000.
    q.setSql(QStringLiteral(
        "select (select sum(ARBWERT) from VKARBEIT where ARTIKELNR = :A) as F, "
        "(select sum(RUESTWERT) from VKARBEIT where ARTIKELNR = :A) as R, "
        "(select sum(s.UTEILMENGE * k.WERT) from VKSTUECK s join VKARTIKELKOSTEN k on (k.ARTIKELNR = s.UTEILNR) "
        "where s.ARTIKELNR = :A) as T, (select sum(GEWICHT) from VKSTUECK where ARTIKELNR = :A) as W "
        "from RDB$DATABASE"));
    double summe = 0;
    for (auto _ : state) {
        q.paramByName(QStringLiteral("A")).setAsString(QStringLiteral("VK-GROSS"));
        // The commit at the end of the previous pass closed the transaction, so each pass starts
        // one again, and that counts into the measured time.
        f.ta.ensureActive();
        q.open();
        summe = q.fieldByName(QStringLiteral("F")).asDouble() + q.fieldByName(QStringLiteral("T")).asDouble();
        q.close();
        f.ta.commit();
    }
    // Shows that the select found the data: 2000 + 20000 = 22000. It is no price, as T takes in
    // the parts' RK and WK lines as well.
    state.counters["summe"] = summe;
}
BENCHMARK(BM_WerteLesen)->Unit(benchmark::kMillisecond);

} // namespace
