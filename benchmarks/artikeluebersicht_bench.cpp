// The article overview's statement over 5,000 and over 50,000 articles,
// each with one sales price row: the rows of one number range (all
// articles of that size) read through the overview's join of units,
// groups, price rows, price articles and customers. The time should grow
// linearly with the articles (50,000 against 5,000: a ratio of about 10).
#include <benchmark/benchmark.h>

#include "articles/uebersicht/uebersichtregeln.h"
#include "core/data/testing/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// the article numbers of the set of n articles begin with this letter
QString vorsilbe(int n)
{
    return n == 5000 ? QStringLiteral("K") : QStringLiteral("G");
}

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        int basis = 0;
        for (int n : {5000, 50000}) {
            ausfuehren(QStringLiteral("execute block as declare i integer = 0; begin "
                                      "while (i < %1) do begin "
                                      "insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('%2' || :i, %3 + :i, "
                                      "'E', 'Teil ' || :i); "
                                      "insert into PREISE (NUMMER, TYP, ARTIKELNR, ABMENGE, WERT, GUELTIGVON) values "
                                      "(%3 + :i, 'P', '%2' || :i, 1, 10, current_date); "
                                      "i = i + 1; end end")
                           .arg(n)
                           .arg(vorsilbe(n))
                           .arg(basis + 1));
            basis += n;
        }
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ArtikelUebersicht(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    TArtikelUebersichtFilter filter;
    filter.ArtikelNrVon = vorsilbe(n) + QLatin1Char('%');
    QString sql;
    QVariantMap werte;
    uebersichtregeln::uebersichtSql(filter, sql, werte);
    mv::db::Query q(&f.db, &f.ta);
    q.setSql(sql);
    int zeilen = 0;
    for (auto _ : state) {
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        f.ta.ensureActive();
        q.open();
        zeilen = q.recordCount();
        q.close();
        f.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_ArtikelUebersicht)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
