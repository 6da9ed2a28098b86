// LST job files of 1,000 and 10,000 parts (100 parts per nesting programme)
// read into a nesting job with 20 positions: parse, allocation, sheet
// materials, shares, all in one transaction — beside raw prepared inserts
// of the same part and sheet rows, with the same values bound, in one
// transaction. Goal: at most twice
// the raw inserts, growing linearly.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/data/testing/benchdatenbank.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "platform/db/statement.h"

namespace {

// Part counts handed to lstDatei have to be multiples of this value, as the integer division there
// drops a remainder: 1,000 parts give 10 programmes, 10,000 give 100, and 150 would give just one.
constexpr int kJeProgramm = 100;
constexpr int kPositionen = 20;

// Builds the job text in memory, one block per programme. The part index runs on across programmes
// and is taken modulo kPositionen, so the numbers cycle through T0 to T19 and a programme of 100
// parts names each number five times. Fewer than 100 parts yield an empty text.
QByteArray lstDatei(int teile)
{
    QByteArray t;
    for (int b = 0; b < teile / kJeProgramm; ++b) {
        const QByteArray hp = "HP" + QByteArray::number(b);
        t += "BEGIN_EINRICHTEPLAN_INFO\r\nDA,TC3030,2,3,4,5," + hp + ",8,9,10,2,12,13,ST0300,15,2.5\r\nC\r\n";
        t += "BEGIN_SHEET_TECH\r\nDA,1,2500.0,1250.0,3.0\r\nC\r\nBEGIN_PARTS_IN_PROGRAM\r\n";
        for (int i = 0; i < kJeProgramm; ++i) {
            const QByteArray nr = "T" + QByteArray::number((b * kJeProgramm + i) % kPositionen);
            t += "DA," + hp + ",3," + nr + ",5,teil.geo,4,P" + QByteArray::number(b) +
                 ",1.25,80.5,11,12,Winkel,40,30\r\nC\r\n";
        }
        t += "ENDE_PARTS_IN_PROGRAM\r\nC\r\n";
    }
    return t;
}

struct Fixture : mv::testing::BenchDatenbank {
    // QTemporaryDir deletes its folder when destroyed. As a member it lives as long as the
    // fixture, so the paths stored in TOPSAUFKOPF stay readable through the runs.
    QTemporaryDir ordner;
    Fixture()
    {
        dataGlobalAnbinden();
        for (int i = 0; i < kPositionen; ++i)
            ausfuehren(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, TEILENR, LASERPROGRAMM, "
                                      "TEILEMENGE, ENDETERMIN) values (%1, 900001, %1, 'T%2', 'P0', 1000000, "
                                      "'2026-12-20')")
                           .arg(i + 1)
                           .arg(i));
        // ST0300 and the thickness 3 are the ones lstDatei writes. The two formats stand the other
        // way round here, 1250 by 2500 against 2500 by 1250 in the text. Material number 501 is
        // repeated as a literal in the raw sheet insert.
        ausfuehren(QStringLiteral("insert into MATSTAMM (MATERIALNR, TRUMPF_MATERIALIDENTNR, FORMATX, FORMATY, FORMATZ) "
                                  "values (501, 'ST0300', 1250, 2500, 3)"));
        // The order number is derived from the size: 1,000 parts give 900001, 10,000 give 900010.
        // BM_LstEinlesen computes it by the same formula, so both places have to change together.
        for (int n : {1000, 10000}) {
            const QString pfad = ordner.filePath(QStringLiteral("job%1.lst").arg(n));
            QFile f(pfad);
            f.open(QIODevice::WriteOnly);
            f.write(lstDatei(n));
            f.close();
            ausfuehren(QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR, LSTFILE) values (%1, %2, '%3')")
                           .arg(n)
                           .arg(900000 + n / 1000)
                           .arg(pfad));
        }
        // Until this commit the rows above are invisible to other transactions.
        ta.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_LstEinlesen(benchmark::State& state)
{
    Fixture& f = fixture();
    // Constructed after fixture() has returned and therefore destroyed before the fixture at
    // program end, so the module does not outlive the database it works on.
    static T_dataTopsAuftrag dm;
    const int n = int(state.range(0));
    // the job's positions are those of job 900001; the 10,000 file reads into 900010
    if (n == 10000)
        f.festschreiben(QStringLiteral("update TOPSAUFPOS set TOPS_AUFTRAGNR = 900010"));
    for (auto _ : state) {
        const TErgebnis<tops::TLstDatei> r = dm._LST_Einlesen(900000 + n / 1000);
        if (!r)
            state.SkipWithError(qPrintable(r.Meldung() + r.Detail()));
    }
    // Moves the positions back, so that a later run of the 1,000 file finds them under 900001
    // again.
    if (n == 10000)
        f.festschreiben(QStringLiteral("update TOPSAUFPOS set TOPS_AUFTRAGNR = 900001"));
    state.counters["teile"] = n;
}
BENCHMARK(BM_LstEinlesen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// the parse alone, for the share of the read it takes
void BM_LstParsen(benchmark::State& state)
{
    // Built before the loop, so that generating the text is not counted as parsing.
    const QByteArray text = lstDatei(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tops::_LST_Parsen(text).ok());
    state.counters["teile"] = double(state.range(0));
}
// No fixed iteration count here: the parse leaves no rows behind, so the library may repeat it
// until the time is stable.
BENCHMARK(BM_LstParsen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LstRohInsert(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    for (auto _ : state) {
        // The commit at the end of the previous pass closed the transaction, so a pass has to make
        // sure of an active one before its first statement.
        f.ta.ensureActive();
        mv::db::Statement loeschen(&f.db, &f.ta);
        // Order number 1 keeps the raw rows apart from those of 900001 and 900010. Clearing them
        // stops the tables growing from pass to pass, and the deletes are part of the measured
        // time.
        loeschen.setSql(QStringLiteral("delete from TOPSTEILE where TOPS_AUFTRAGNR = 1"));
        loeschen.execQuery();
        loeschen.setSql(QStringLiteral("delete from TOPSMATPOS where TOPS_AUFTRAGNR = 1"));
        loeschen.execQuery();
        mv::db::Statement teil(&f.db, &f.ta);
        teil.setSql(QStringLiteral("insert into TOPSTEILE (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, TRUMPF_HAUPTPROGRAMM, "
                                   "PROGRAMM, MENGE, BEARBEITUNGSZEIT, ANZAHL_ETIKETTEN, FLAECHE, ANZAHL_TAFELN, TEILENR, "
                                   "TEILEBEZEICHNUNG, TEILEMASS, GEOFILE) values (gen_id(GEN_TOPSTEILE, 1), 1, :AUFPOS, "
                                   ":HP, :PROGRAMM, :MENGE, :ZEIT, 1, :FLAECHE, :TAFELN, :TEILENR, :BEZ, :MASS, :GEO)"));
        mv::db::Statement tafel(&f.db, &f.ta);
        tafel.setSql(QStringLiteral("insert into TOPSMATPOS (NUMMER, TOPS_AUFTRAGNR, MENGE, MATERIALNR, "
                                    "TRUMPF_HAUPTPROGRAMM, TRUMPF_MATERIALIDENTNR, MASSX, MASSY, MASSZ, TAFEL_LAUFZEIT) "
                                    "values (gen_id(GEN_TOPSMATPOS, 1), 1, 2, 501, :HP, 'ST0300', 2500, 1250, 3, 2.5)"));
        for (int b = 0; b < n / kJeProgramm; ++b) {
            const QString hp = QStringLiteral("HP%1").arg(b);
            for (int i = 0; i < kJeProgramm; ++i) {
                // Follows the fixture's pairing of part T(i) with position i + 1. In programme 1,
                // part 19 has index 119, and 119 % 20 = 19 gives position 20 and part number T19.
                teil.paramByName(QStringLiteral("AUFPOS")).setAsInteger((b * kJeProgramm + i) % kPositionen + 1);
                teil.paramByName(QStringLiteral("HP")).setAsString(hp);
                teil.paramByName(QStringLiteral("PROGRAMM")).setAsString(QStringLiteral("P%1").arg(b));
                teil.paramByName(QStringLiteral("TEILENR")).setAsString(
                    QStringLiteral("T%1").arg((b * kJeProgramm + i) % kPositionen));
                teil.paramByName(QStringLiteral("MENGE")).setAsDouble(8);
                teil.paramByName(QStringLiteral("ZEIT")).setAsDouble(1.25);
                teil.paramByName(QStringLiteral("FLAECHE")).setAsDouble(80.5);
                teil.paramByName(QStringLiteral("TAFELN")).setAsDouble(2);
                teil.paramByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Winkel"));
                // The job text carries 40 and 30 as separate fields and the file name in lower
                // case; the finished forms are bound here, so no conversion is timed.
                teil.paramByName(QStringLiteral("MASS")).setAsString(QStringLiteral("40x30"));
                teil.paramByName(QStringLiteral("GEO")).setAsString(QStringLiteral("TEIL.GEO"));
                teil.execQuery();
            }
            // One sheet row per programme, so 1,000 parts add 10 sheet rows to the 1,000 part
            // rows.
            tafel.paramByName(QStringLiteral("HP")).setAsString(hp);
            tafel.execQuery();
        }
        // The commit lies inside the timed loop, so writing the rows out for good counts as part
        // of the raw cost.
        f.ta.commit();
    }
    state.counters["teile"] = n;
}
BENCHMARK(BM_LstRohInsert)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
