// The order position overview (TFOffKundAuf2) loading 50,000 open positions
// (5,000 orders of ten positions, all kinds but cancelled, quick evaluation
// off) into its list and writing them as CSV, beside a raw select of the same
// statement (rows fetched one by one, nothing kept) and a plain file write of
// the same rows. The overview should take at most about twice the raw
// select, and its CSV export at most about twice the plain write. The first
// load pays for compiling the statement's procedures and a cold page cache:
// compare the medians of three runs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/filterbindung.h"
#include "core/data/testing/benchdatenbank.h"
#include "orders/uebersicht/foffkundauf2.h"
#include "orders/uebersicht/uebersichtabfrage.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Measures the overview's load and its CSV export, each against a plain counterpart. The fixture
// creates and commits the orders once, and one window, created on first use, serves the load and
// both file benchmarks. These two work on the rows already in its list and load them only if it is
// empty. The raw select does without the window and builds its statement from a default filter and
// the default sort list.
constexpr int kAuftraege = 5000;
constexpr int kPositionen = 10;

struct Fixture : mv::testing::BenchDatenbank {
    QTemporaryDir ordner;

    Fixture()
    {
        ausfuehren(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'KUNDE')"));
        ausfuehren(QStringLiteral("execute block as declare p integer = 1; begin while (p <= %1) do begin "
                                  "insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('ART-' || :p, :p, 'E', "
                                  "'Drehteil ' || :p); p = p + 1; end end")
                       .arg(kPositionen));
        // The integer division a / 7 puts seven orders on one day: orders 7 to 13 get 2025-01-02,
        // and order 5,000 falls 714 days after the start. Each due date is 20 days after the order
        // date. The article numbers ART-1 to ART-10 match the articles inserted above.
        ausfuehren(QStringLiteral(
                       "execute block as declare a integer = 1; declare p integer; begin "
                       "while (a <= %1) do begin "
                       "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, BESTDATUM, RAKZ, BESTELLNR, NAME) values "
                       "(:a, '10001', 'Auftrag', dateadd(:a / 7 day to date '2025-01-01'), 'N', 'B-' || :a, 'Kunde'); "
                       "p = 1; while (p <= %2) do begin "
                       "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, PREISART, BMENGE, LIEFMENGE, "
                       "TERMIN, ARTIKELBEZ, EINZELPREIS, SUMME, BESTELLWERT, LIEFERKZ) values ((:a - 1) * %2 + :p, :a, "
                       ":p, '10001', 'ART-' || :p, 'A', 10, 0, dateadd(:a / 7 + 20 day to date '2025-01-01'), "
                       "'Drehteil ' || :p, 2.5, 25, 25, 'N'); "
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

// Creates and shows the window on the first call and keeps it with its loaded list for later
// benchmarks. Each caller runs fixture() first, so that data and global binding exist before the
// form does.
TFOffKundAuf2* fenster()
{
    static TFOffKundAuf2* f = [] {
        auto* w = mv::vcl::createForm<TFOffKundAuf2>(nullptr);
        w->show();
        return w;
    }();
    return f;
}

void BM_Uebersicht(benchmark::State& state)
{
    fixture();
    TFOffKundAuf2* f = fenster();
    int zeilen = 0;
    for (auto _ : state) {
        f->BtStartenClick();
        zeilen = f->wowGridAuftrag->Count();
    }
    if (zeilen != kAuftraege * kPositionen)
        state.SkipWithError("nicht alle Positionen gelesen");
    state.counters["zeilen"] = zeilen;
}
// The three repetitions share the database and the window, so a slow first load can affect only
// one of them, and the median leaves it out.
BENCHMARK(BM_Uebersicht)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Rohselect(benchmark::State& state)
{
    Fixture& f = fixture();
    // Ends whatever transaction earlier work left open, so that the first pass begins in a new one
    // like the passes after it.
    f.ta.ensureActive();
    f.ta.commit();
    QList<auftragsuebersicht::Sortiereintrag> sort = auftragsuebersicht::Sortierung_Liste();
    auftragsuebersicht::Filter filter;
    auftragsuebersicht::Auftragsart_Pruefen(filter.Arten);
    const auftragsuebersicht::Abfrage a =
        auftragsuebersicht::Positionen(filter, false, auftragsuebersicht::Sortierung_Ermitteln(sort, false));
    mv::db::Statement s(&f.db, &f.ta);
    s.setSql(a.Sql);
    // The values are bound once, before the loop; each pass executes the same statement with them
    // again.
    for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
        s.paramByName(it.key()).setValue(it.value());
    int zeilen = 0;
    for (auto _ : state) {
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
BENCHMARK(BM_Rohselect)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_CSV_Export(benchmark::State& state)
{
    Fixture& fx = fixture();
    TFOffKundAuf2* f = fenster();
    // Loads the list when this benchmark runs alone, for example under a name filter; after
    // BM_Uebersicht the rows are already there. The load lies before the loop and is not timed.
    if (f->wowGridAuftrag->Count() == 0)
        f->BtStartenClick();
    const QString datei = fx.ordner.filePath(QStringLiteral("uebersicht.csv"));
    for (auto _ : state)
        f->wowGridAuftrag->ExportToCSV(datei, u';', true, true);
    state.counters["bytes"] = double(QFile(datei).size());
}
BENCHMARK(BM_CSV_Export)->Unit(benchmark::kMillisecond);

// the same rows and visible columns, quoted and separated, written plainly
void BM_Dateischreiben(benchmark::State& state)
{
    Fixture& fx = fixture();
    TFOffKundAuf2* f = fenster();
    if (f->wowGridAuftrag->Count() == 0)
        f->BtStartenClick();
    auto& link = f->wowGridAuftrag->DataLink();
    // The visible columns are collected before the loop, so that the passes time only reading the
    // values and writing them.
    QStringList spalten;
    for (int c = 0; c < f->wowGridAuftrag->Columns().Count(); ++c)
        if (f->wowGridAuftrag->Columns().Items(c)->Visible())
            spalten << f->wowGridAuftrag->Columns().Items(c)->FieldName();
    const QString datei = fx.ordner.filePath(QStringLiteral("roh.csv"));
    for (auto _ : state) {
        QFile out(datei);
        // Truncate starts the file anew in each pass; the bytes counter therefore shows the size
        // of one export, not the sum of all passes.
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Declared after the file, so it is destroyed first and flushes its buffer while the file
        // is still open. Both happen inside the pass, so the last write is timed too.
        QTextStream t(&out);
        for (int i = 0; i < link.RecordCount(); ++i) {
            QStringList zeile;
            // Each value is put in quotes and the values are joined by semicolons, so ART-1 and 10
            // become "ART-1";"10".
            for (const QString& s : spalten)
                zeile << QLatin1Char('"') + link.GetAsStringByRecNo(i, s) + QLatin1Char('"');
            t << zeile.join(QLatin1Char(';')) << '\n';
        }
    }
    state.counters["bytes"] = double(QFile(datei).size());
}
BENCHMARK(BM_Dateischreiben)->Unit(benchmark::kMillisecond);

} // namespace
