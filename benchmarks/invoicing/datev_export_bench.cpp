// The DATEV batch (EXTF) of 10,000 outgoing invoices with two booking groups
// each through the run (checks, counter, file, marks, log row) beside the
// same lines written from one raw select. The run also marks the 10,000
// heads, writes the protocol file and the log row with the whole batch
// text; its CPU time should stay within three times the raw lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "invoicing/fibu/datevformat.h"
#include "invoicing/fibu/datevlauf.h"
#include "invoicing/fibu/fibudatei.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

namespace {

// Times two ways of turning the same 10,000 invoices into an EXTF file. One database copy, filled
// once, serves both benchmarks, and each opens its own connection to it through Verbindung. The
// raw benchmark reads and writes in one transaction per pass and changes no rows. The run
// benchmark marks the invoice heads, so they are reset outside the timing before each pass. main
// builds the database before the benchmarks start, which keeps the filling out of the figures.
constexpr int kRechnungen = 10000;

struct Datenbank {
    QString path;
    // Commits everything at the end, because the benchmarks read through connections of their own
    // and would not see uncommitted rows. Each invoice is dated 2024-01-10, inside the January
    // range that both benchmarks use.
    Datenbank()
    {
        path = mv::testing::copyOfTemplate();
        mv::db::Database db;
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        t.start();
        mv::db::Statement s(&db, &t);
        for (const char* sql :
             {"insert into WAEHRUNG (NUMMER, KZ) values (1, 'EUR')",
              "insert into KUNDEN (KUNDENNR, SUCHNAME, DEBITORNR) values ('10001', 'Muster', '10001')",
              "update SYSTEM set DATEVBERATERNR = '12345', DATEVMANDANTENNR = '678', DATEVDEFAULTERLOESKTO = '8400'"}) {
            s.setSql(QString::fromLatin1(sql));
            s.execQuery();
            s.close();
        }
        mv::db::Statement kopf(&db, &t);
        kopf.setSql(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NAME, GESAMT, DRUCKDATUM, ZIELDATUM, "
                                   "WAEHRUNGNR) values (:NR, 'R', '10001', 'Muster', 172.5, '2024-01-10', '2024-02-10', 1)"));
        mv::db::Statement pos(&db, &t);
        pos.setSql(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ERLOESKONTO, MWSTPROZ, GPREIS, "
                                  "GPREISBRUTTO) values (:NUMMER, :NR, 1, 'A', :KONTO, :MWST, :NETTO, :BRUTTO)"));
        for (int i = 1; i <= kRechnungen; ++i) {
            kopf.paramByName(QStringLiteral("NR")).setAsInteger(i);
            kopf.execQuery();
            kopf.close();
            for (int g = 0; g < 2; ++g) {
                // Gives each position a number of its own: invoice 1 gets 2 and 3, invoice 2 gets
                // 4 and 5, invoice 10,000 gets 20,000 and 20,001.
                pos.paramByName(QStringLiteral("NUMMER")).setAsInteger(2 * i + g);
                pos.paramByName(QStringLiteral("NR")).setAsInteger(i);
                // Account and tax rate set the two positions of an invoice apart. Their gross
                // amounts, 119 and 53.5, add up to the 172.5 in the head's GESAMT, so change them
                // together.
                pos.paramByName(QStringLiteral("KONTO")).setAsInteger(g == 0 ? 8400 : 8300);
                pos.paramByName(QStringLiteral("MWST")).setAsDouble(g == 0 ? 19 : 7);
                pos.paramByName(QStringLiteral("NETTO")).setAsDouble(g == 0 ? 100 : 50);
                pos.paramByName(QStringLiteral("BRUTTO")).setAsDouble(g == 0 ? 119 : 53.5);
                pos.execQuery();
                pos.close();
            }
        }
        t.commit();
    }
    ~Datenbank() { mv::testing::removeDatabaseFile(path); }
};

// Builds the database on the first call and returns the same one afterwards; its file is removed
// with the statics, after main has returned.
Datenbank& datenbank()
{
    static Datenbank d;
    return d;
}

struct Verbindung {
    mv::db::Database db;
    mv::db::Transaction t;
    Verbindung()
    {
        db.setDatabaseName(datenbank().path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        t.setDefaultDatabase(&db);
        // With rec_version a read takes the last committed version of a row that another
        // transaction is changing; nowait makes a lock conflict fail at once instead of blocking
        // the benchmark.
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    // Clears the export marks of all heads so that each pass starts from unexported invoices. It
    // starts and commits t itself, so t must not be active when it is called.
    void zuruecksetzen()
    {
        t.start();
        mv::db::Statement s(&db, &t);
        s.setSql(QStringLiteral("update RECHKOPF set EXPORTIERT = 'N', EXPORTNR = null"));
        s.execQuery();
        s.close();
        t.commit();
    }
};

void BM_RawLines(benchmark::State& state)
{
    Verbindung v;
    QTemporaryDir ordner;
    for (auto _ : state) {
        v.t.start();
        fibu::FibuDatei datei(ordner.filePath(QStringLiteral("roh.csv")));
        fibu::DatevKopf k{QStringLiteral("12345"), QStringLiteral("678"), QDate(2024, 1, 1), QDate(2024, 1, 31),
                          QDateTime::currentDateTime()};
        datei.zeile(fibu::extfKopf(k));
        datei.zeile(fibu::extfSpalten());
        mv::db::Statement s(&v.db, &v.t);
        // The left join on 1 = 1 calls the procedure for each invoice and keeps an invoice that
        // yields no group. The fields are read by position below, so the select list and the
        // indexes 0 to 6 must change together.
        s.setSql(QStringLiteral("select r.RECHNR, r.DRUCKDATUM, r.ZIELDATUM, k.DEBITORNR, k.SUCHNAME, g.RERLOESKONTO, "
                                "g.RBRUTTOBETRAG from RECHKOPF r join KUNDEN k on k.KUNDENNR = r.KUNDENNR "
                                "left join RECHPOS_KONTEN_MWST(r.RECHNR) g on 1 = 1 order by r.RECHNR"));
        s.execQuery();
        while (!s.eof()) {
            fibu::DatevBuchung b;
            b.BelegNr = s.field(0).asString();
            b.Belegdatum = s.field(1).asDate();
            b.Zieldatum = s.field(2).asDate();
            b.Gegenkonto = s.field(3).asString();
            b.Text = s.field(4).asString();
            b.Konto = QString::number(s.field(5).asInteger());
            b.Betrag = s.field(6).asDouble();
            datei.zeile(*fibu::extfZeile(b, fibu::Belegseite::Ausgang, true));
            s.next();
        }
        s.close();
        datei.schliessen();
        v.t.commit();
    }
    // Counts invoices rather than lines, as the other benchmark does, so the items per second
    // compare directly.
    state.SetItemsProcessed(state.iterations() * kRechnungen);
}

void BM_ExtfRun(benchmark::State& state)
{
    Verbindung v;
    QTemporaryDir wurzel;
    fibu::DatevAuftrag a;
    a.Seite = fibu::Belegseite::Ausgang;
    a.Format = fibu::DatevFormat::Extf;
    for (int i = 1; i <= kRechnungen; ++i)
        a.Rechnungen << QString::number(i);
    a.Von = QDate(2024, 1, 1);
    a.Bis = QDate(2024, 1, 31);
    // Ends in a slash because the subfolders are appended as plain text, giving
    // Datev/EXTF_Export/Ausgangsrechnungen/ below the temporary folder.
    a.Ordner.DatevPfad = wurzel.path() + QStringLiteral("/Datev/");
    a.Ordner.DatevPfAusRech = a.Ordner.DatevPfad + QStringLiteral("EXTF_Export/Ausgangsrechnungen/");
    a.Ordner.DatevPfEinRech = a.Ordner.DatevPfad + QStringLiteral("EXTF_Export/Eingangsrechnungen/");
    QDir().mkpath(a.Ordner.DatevPfad);
    for (auto _ : state) {
        state.PauseTiming();
        v.zuruecksetzen();
        state.ResumeTiming();
        // The run gets the connection but not v.t, so the reset has to be committed before this
        // point.
        const fibu::DatevErgebnis e = fibu::DatevLauf({}, &v.db).ausfuehren(a);
        // A pass that exports fewer invoices would look faster than it is, so it is reported as an
        // error.
        if (e.Code != 5 || e.Exportiert.size() != kRechnungen)
            state.SkipWithError("the run did not write every invoice");
    }
    state.SetItemsProcessed(state.iterations() * kRechnungen);
}

} // namespace

BENCHMARK(BM_RawLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExtfRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    datenbank(); // also points the client library at the project's Firebird root
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
