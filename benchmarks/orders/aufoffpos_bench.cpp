// The open order positions picker (TFAufOffPos) loading 20,000 open
// positions (2,000 orders of ten positions, "Alle Aufträge", status "Offen")
// into its list, beside the raw select of the same statement: the rows
// fetched one by one through the client, nothing kept. The picker should
// take at most about twice the raw select.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "orders/auswahl/aufoffpos.h"
#include "orders/auswahl/aufoffposabfrage.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Compares filling the picker's list with merely fetching the rows of its statement. Both
// benchmarks share one fixture, which creates the orders once and commits them. The picker is
// driven through its own controls, while the raw select gets its SQL from Abfrage_Bilden with a
// filter built by hand. The comparison holds only while those two describe the same selection.
constexpr int kAuftraege = 2000;
constexpr int kPositionen = 10;

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'KUNDE')"));
        // The position number is (a - 1) * 10 + p, so order 1 has 1 to 10 and order 2,000 ends at
        // 20,000 without gaps or duplicates. The due date moves one day per order.
        ausfuehren(QStringLiteral(
                       "execute block as declare a integer = 1; declare p integer; begin "
                       "while (a <= %1) do begin "
                       "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, RAKZ, BESTELLNR, NAME) values (:a, '10001', "
                       "'Auftrag', 'N', 'B-' || :a, 'Kunde'); "
                       "p = 1; while (p <= %2) do begin "
                       "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, PREISART, BMENGE, LIEFMENGE, "
                       "TERMIN, ARTIKELBEZ, BEMERKUNG) values ((:a - 1) * %2 + :p, :a, :p, '10001', 'ART-' || :p, 'A', 10, 0, "
                       "dateadd(:a day to date '2025-01-01'), 'Drehteil ' || :p, 'Bemerkung ' || :a); "
                       "p = p + 1; end a = a + 1; end end")
                       .arg(kAuftraege)
                       .arg(kPositionen));
        ta.commit();
        dataGlobalAnbinden();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Kind and sort order repeat what BM_Picker sets on the form; change them in both places, or the
// two benchmarks time different statements.
aufoffpos::Filter filter()
{
    aufoffpos::Filter f;
    f.Art = aufoffpos::ArtAlle;
    f.Status = QStringLiteral("N");
    f.Sort = aufoffpos::SortAuftrag;
    return f;
}

void BM_Picker(benchmark::State& state)
{
    // Called only for its effect: the data and the global data binding must be there before the
    // form is created.
    fixture();
    auto* f = mv::vcl::createForm<TFAufOffPos>(nullptr);
    f->cbArt->setCurrentIndex(f->cbArt->findData(int(aufoffpos::ArtAlle)));
    f->rbSortAuftrag->setChecked(true);
    int zeilen = 0;
    for (auto _ : state) {
        f->_SucheStarten();
        zeilen = f->brAufpos->Count();
    }
    // Checked once after the loop, on the count of the last pass; a partly filled list would give
    // a time that cannot be compared.
    if (zeilen != kAuftraege * kPositionen)
        state.SkipWithError("nicht alle Positionen gelesen");
    state.counters["zeilen"] = zeilen;
    f->free();
}
BENCHMARK(BM_Picker)->Unit(benchmark::kMillisecond);

void BM_Rohselect(benchmark::State& state)
{
    Fixture& f = fixture();
    const aufoffpos::Abfrage a = aufoffpos::Abfrage_Bilden(filter());
    mv::db::Statement s(&f.db, &f.ta);
    s.setSql(a.Sql);
    int zeilen = 0;
    for (auto _ : state) {
        // The commit at the end of each pass closes the transaction, so every pass needs a new one
        // before it executes the statement again.
        f.ta.ensureActive();
        s.execQuery();
        zeilen = 0;
        for (; !s.eof(); s.next())
            ++zeilen;
        s.close();
        f.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Rohselect)->Unit(benchmark::kMillisecond);

} // namespace
