// The structure page of the bill-of-materials tab for a bill of materials of
// 100 and of 1,000 positions (every assembly with ten positions, breadth
// first): the structure read of the article service into the page's grid,
// with the material and production costs of every row and the tree keys,
// beside a plain select of the same STUECK_A rows. The page should grow
// linearly with the positions (1,000 against 100: a ratio of about 10).
#include <benchmark/benchmark.h>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kPositionen = 10;

QString teil(int n, int i)
{
    return QStringLiteral("T%1_%2").arg(n).arg(i);
}

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KSTDSATZ, KGEMKOST) values (10, 60, 50)"));
        // n + 1 articles, n positions: node i's parent is (i - 1) / 10;
        // assemblies "B" with an operation each, the leaves bought parts "K"
        for (int n : {100, 1000}) {
            ausfuehren(QStringLiteral(
                           "execute block as declare i integer = 0; declare p integer; begin "
                           "while (i <= %1) do begin "
                           "insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ, KALKEKPREIS) values ('T%1_' || :i, "
                           "%2 + :i, iif(:i * %3 + 1 <= %1, 'B', 'K'), 'Teil ' || :i, 1.5); "
                           "if (:i * %3 + 1 <= %1) then insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, "
                           "EZEIT, RZEIT) values (%2 + :i, 'T%1_' || :i, 10, 1, 10, 2, 5); "
                           "if (i > 0) then begin p = (i - 1) / %3; "
                           "insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (%2 + :i, "
                           "'T%1_' || :p, 10 * (mod(:i - 1, %3) + 1), 'T%1_' || :i, 2); end "
                           "i = i + 1; end end")
                           .arg(n)
                           .arg(n * 10)
                           .arg(kPositionen));
        }
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Strukturseite(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    T_dataArtikel art;
    art.ta_Query->setDefaultDatabase(&f.db);
    mv::comp::TwowDBGrid grid;
    for (const char* s : {"NUMMER", "TEILENR", "TEILEBEZ", "AENDERUNGSINDEX", "IMAGEINDEX", "MENGE", "POS", "VORLAUFTAGE",
                          "OBERTEILENR", "MATERIALKOSTEN", "FERTIGUNGSKOSTEN", "HERSTELLKOSTEN", "ID", "PREVID"})
        grid.Columns().Add()->SetFieldName(QString::fromLatin1(s));
    int zeilen = 0;
    for (auto _ : state) {
        if (!art._Artikel_StuecklisteStruktur_Ermitteln(teil(n, 0), &grid))
            state.SkipWithError("Struktur nicht gelesen");
        zeilen = grid.DataLink().RecordCount();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Strukturseite)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ZeilenLesen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    mv::db::Query q(&f.db, &f.ta);
    q.setSql(QStringLiteral("select * from STUECK_A where ARTIKELNR starting with :VORSILBE"));
    int zeilen = 0;
    for (auto _ : state) {
        q.paramByName(QStringLiteral("VORSILBE")).setAsString(QStringLiteral("T%1_").arg(n));
        f.ta.ensureActive();
        q.open();
        zeilen = q.recordCount();
        q.close();
        f.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_ZeilenLesen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
