// The VDA files of 1,000 and 10,000 lines: the EDI service reading a 4905
// call-off file (one article call-off per five schedule lines) and the
// 4913 despatch advice of a shipping order (one package per ten positions),
// each beside raw inserts of the rows it writes, prepared once in one
// transaction (the advice also beside the same records with every column
// it fills). Both should stay within three times their raw inserts and
// grow linearly.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/data/testing/benchdatenbank.h"
#include "core/data/transaktionswaechter.h"
#include "interfaces/edidienst/edidienst.h"
#include "interfaces/edidienst/vdasaetze.h"
#include "interfaces/vda/daten/vdalieferavis.h"
#include "platform/db/query.h"
#include "platform/text/win1252.h"

namespace {

using namespace edidienst;

// Holds the master data both directions share: customer 20001 is the EDI partner, the owner of the
// incoming directory and the receiver of the shipping orders. The call-off file is generated on
// demand by datei(), while the shipping orders are laid down once in the constructor.
struct Fixture : mv::testing::BenchDatenbank {
    // Serves as base folder and sole root of the EDI service, and is deleted together with the
    // fixture.
    QTemporaryDir ordner;
    Fixture()
    {
        dataGlobalAnbinden();
        festschreiben(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, LAND) values ('20001', 'XYZ', 'D')"));
        festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, MEHNR) values ('A-1', 'E', 1)"));
        festschreiben(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_FORMAT, "
                                     "VDA_DATEN_EMFAENGER) values (1, 'K', 20001, 'XYZ', 'VDA', 'EMPF')"));
        // Directory 'ein' and extension 'LAB' have to fit the file BM_VDA4905_Lesen writes,
        // ein/abruf.lab below the temporary folder; with another name there, the row and the file
        // would no longer belong together.
        festschreiben(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, EXTENSION, KUNDENNR, VERZEICHNIS, "
                                     "TYP_NR, EDI_NUMMER) values (1, 'E', 'LAB', '20001', 'ein', 1400, '4905')"));
        // shipping orders of 1,000 and 10,000 positions (and one of 10 the
        // program's first advice is built from, before any is measured)
        for (int n : {10, 1000, 10000})
            festschreiben(QStringLiteral(
                              "execute block as declare i integer = 0; begin "
                              "insert into VERSANDAUF (NUMMER, KUNDE_NUMMER) values (%1, 20001); "
                              "while (i < %1) do begin "
                              "if (mod(i, 10) = 0) then insert into VERSANDAUF_PACKSTUECK (NUMMER, VERSANDAUFTRAG_NUMMER) "
                              "values (%1 * 10 + :i / 10, %1); "
                              "insert into VERSANDAUF_PACKMITTEL (NUMMER, VERSANDAUFTRAG_NUMMER, PACKSTUECK_NUMMER) values "
                              "(%1 * 10 + :i, %1, %1 * 10 + :i / 10); "
                              "insert into VERSANDAUF_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, "
                              "ARTIKELNR, LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE) values (%1 * 10 + :i, %1 * 10 + :i / 10, "
                              "%1 * 10 + :i, 'A-1', 1, :i, 5); i = i + 1; end end")
                              .arg(n));
    }
    // The module lives as long as the program; the program's first advice
    // also loads what the engine knows of the tables it touches (once per
    // process, about 0.1 s here), so that advice is built before measuring.
    int anzahl(const QString& tabelle) { return wert(QStringLiteral("select count(*) from ") + tabelle).toInt(); }
    TDM_EDI_VDALieferavis& lieferavis()
    {
        // Both statics are initialised on the first call, in this order, so the module exists
        // before it builds the advice for the order of 10 positions. Later calls just return the
        // module.
        static TDM_EDI_VDALieferavis dm;
        static const bool erstes = dm._VDA_Lieferavis_Erzeugen(10).ok();
        Q_UNUSED(erstes);
        return dm;
    }
    // a call-off file of n lines; its transmission number `lauf` makes each
    // file a new transmission (the same one again is only found stored)
    QString datei(int n, int lauf) const
    {
        // The size n counts schedule entries, not records. For n = 1,000 there are 200 pairs of
        // 512 and 513 records between one 511 and one 519, which makes 402 records. A remainder of
        // n / 5 is dropped.
        QStringList s{vdaSatz(QStringLiteral("511"),
                              {{"VDA_VERSION_511", 3}, {"VDA_KUNDENNR", "4711"}, {"VDA_UEBERTRAGUNGSNR_NEU", lauf}})};
        for (int a = 0; a < n / 5; ++a) {
            s << vdaSatz(QStringLiteral("512"), {{"VDA_VERSION_512", 2}, {"VDA_SACHNR_KUNDE", QStringLiteral("K-%1").arg(a)}});
            QVariantMap z;
            // Five dated quantities per article: i = 1 gives 270411 with 10, i = 5 gives 270415
            // with 50. BM_VDA4905_Roh binds the same dates and quantities, so changes belong in
            // both.
            for (int i = 1; i <= 5; ++i) {
                z.insert(QStringLiteral("ABRUF_%1_DATUM").arg(i), QStringLiteral("2704%1").arg(10 + i));
                z.insert(QStringLiteral("ABRUF_%1_MENGE").arg(i), 10 * i);
            }
            s << vdaSatz(QStringLiteral("513"), z);
        }
        s << vdaSatz(QStringLiteral("519"), {});
        return s.join(QStringLiteral("\r\n"));
    }
};

// Built on the first call and shared by the benchmarks below. They call it ahead of their loops,
// so creating the database and the shipping orders is not timed.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Times nothing but the service reading one file. Writing the file and counting rows happen with
// the clock paused, and a pass counts as good if one file was read and the 512 table grew by n / 5
// rows.
void BM_VDA4905_Lesen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    // the service runs as long as its process, its statements prepared by
    // the first file; it reads below its root only: the fixture's folder
    static TEdidienst& dienst = [&f]() -> TEdidienst& {
        TEdidienstEinstellungen e;
        e.Datenbank = f.path;
        e.Benutzer = QStringLiteral("SYSDBA");
        e.Basisordner = f.ordner.path();
        e.Wurzeln << f.ordner.path();
        // Static as well, because the lambda returns a reference to it that has to stay valid
        // after the lambda has ended.
        static TEdidienst d(e);
        // Runs before the incoming folder is created and the first file written below, so none of
        // the measured files is consumed here.
        d.Durchlauf();
        return d;
    }();
    // Static so that numbering goes on from one size to the next: three passes with 1,000 lines
    // take 1 to 3, the following three with 10,000 take 4 to 6. Starting again at 1 would send
    // transmissions that are already stored.
    static int lauf = 0;
    const QString ein = QDir(f.ordner.path()).filePath(QStringLiteral("ein"));
    // Succeeds as well if the folder is already there, as it is for the second size.
    QDir().mkpath(ein);
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray inhalt = mv::text::toWin1252(f.datei(n, ++lauf));
        // The name stays the same in each pass. Opening with WriteOnly truncates, so nothing of a
        // longer earlier file could remain behind the new content.
        QFile d(QDir(ein).filePath(QStringLiteral("abruf.lab")));
        if (!d.open(QIODevice::WriteOnly) || d.write(inhalt) != inhalt.size()) {
            state.SkipWithError("Datei nicht geschrieben");
            break;
        }
        // Flushes the buffer of QFile. Without it the service could meet an incomplete file, as d
        // would not be closed before the end of the pass.
        d.close();
        // Rows of earlier passes, and of the raw benchmark if it ran before, stay in the table, so
        // the check below needs the difference and not the total: 200 new rows for n = 1,000.
        const int zeilenVorher = f.anzahl(QStringLiteral("EDI_VDA_DELFOR_512"));
        state.ResumeTiming();
        const int gelesen = dienst.Eingang_VDA4905();
        state.PauseTiming();
        // every file read as a new transmission with its article call-offs
        if (gelesen != 1 || f.anzahl(QStringLiteral("EDI_VDA_DELFOR_512")) - zeilenVorher != n / 5) {
            // The last 300 characters of the service's log go into the message, where the newest
            // entries stand if it is appended to. The temporary string lives until the call has
            // ended, so the pointer stays valid for it.
            state.SkipWithError(("nicht eingelesen: " + dienst.Protokoll.join(QLatin1Char('\n')).right(300)).toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    // Counts schedule entries as items, as the raw benchmark does, so the two rates can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * n);
}

// the rows of a call-off file of n lines, inserted raw
void BM_VDA4905_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    // Set up outside the loop and tied to the fixture's transaction object, so the statements are
    // reused over the passes while the transaction behind them is started anew.
    mv::db::Query art, ar;
    for (auto* q : {&art, &ar}) {
        q->setDatabase(&f.db);
        q->setTransaction(&f.ta);
    }
    // The parent keys here and in the next statement are the constant 0: the raw rows hang under
    // no 511 or 513 record, and none is written for them.
    art.setSql(QStringLiteral("insert into EDI_VDA_DELFOR_512 (NUMMER, NUMMER_511, VDA_SACHNR_KUNDE) values "
                              "(gen_id(GEN_EDI_VDA_DELFOR_512_ID, 1), 0, :s)"));
    ar.setSql(QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFMENGE, "
                             "VDA_ABRUFDATUM) values (gen_id(GEN_EDI_VDA_DELFOR_513_AR_ID, 1), 0, :f, :m, :d)"));
    for (auto _ : state) {
        // One transaction per pass. For n = 1,000 it takes 200 article rows and 1,000 schedule
        // rows, 1,200 inserts in all. They are committed and not cleared, so the tables grow with
        // the passes.
        TransaktionsWaechter w(&f.ta, TransaktionsBeginn::Neu);
        for (int a = 0; a < n / 5; ++a) {
            art.paramByName(QStringLiteral("s")).setValue(QStringLiteral("K-%1").arg(a));
            art.execSql();
            for (int i = 1; i <= 5; ++i) {
                ar.paramByName(QStringLiteral("f")).setValue(i);
                ar.paramByName(QStringLiteral("m")).setValue(10 * i);
                ar.paramByName(QStringLiteral("d")).setValue(QStringLiteral("2704%1").arg(10 + i));
                ar.execSql();
            }
        }
        w.festschreiben();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The size is also the number of the shipping order, since the fixture numbers its orders by their
// position count. Keys start at ten times that number: order 1000 has positions 10000 to 10999 and
// packages 10000 to 10099, and its position 25 lies in package 10002. Another size needs an order
// of that number in the fixture first.
void BM_VDA4913_Erzeugen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    // Fetched ahead of the loop, because the first call also builds the small advice, which would
    // otherwise be timed.
    TDM_EDI_VDALieferavis& dm = f.lieferavis();
    for (auto _ : state)
        if (!dm._VDA_Lieferavis_Erzeugen(n)) {
            state.SkipWithError("nicht erzeugt");
            break;
        }
    state.SetItemsProcessed(state.iterations() * n);
}

// the 713, 714 and 715 rows of an advice of n positions, inserted raw
void BM_VDA4913_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    // Named after the last digit of the record they insert: 713, 714 and 715. A position takes one
    // of each, so 1,000 positions make 3,000 inserts.
    mv::db::Query q3, q4, q5;
    for (auto* q : {&q3, &q4, &q5}) {
        q->setDatabase(&f.db);
        q->setTransaction(&f.ta);
    }
    q3.setSql(QStringLiteral("insert into EDI_VDA_DESADV_713 (NUMMER, NUMMER_712, VDA_LIEFERSCHEIN_NR) values "
                             "(gen_id(GEN_EDI_VDA_DESADV_713_ID, 1), 0, :l)"));
    q4.setSql(QStringLiteral("insert into EDI_VDA_DESADV_714 (NUMMER, NUMMER_713, VDA_SACH_NR_KUNDE, VDA_LIEFERMENGE_1) "
                             "values (gen_id(GEN_EDI_VDA_DESADV_714_ID, 1), 0, :a, :m)"));
    q5.setSql(QStringLiteral("insert into EDI_VDA_DESADV_715 (NUMMER, NUMMER_714, VDA_FUELL_MENGE, VDA_PACK_STUECK_NR_VON) "
                             "values (gen_id(GEN_EDI_VDA_DESADV_715_ID, 1), 0, :m, :v)"));
    for (auto _ : state) {
        TransaktionsWaechter w(&f.ta, TransaktionsBeginn::Neu);
        for (int i = 0; i < n; ++i) {
            // Delivery note 1, article A-1 and quantity 5 are the values the fixture gives its
            // shipping positions.
            q3.paramByName(QStringLiteral("l")).setValue(1);
            q3.execSql();
            q4.paramByName(QStringLiteral("a")).setValue(QStringLiteral("A-1"));
            q4.paramByName(QStringLiteral("m")).setValue(5);
            q4.execSql();
            q5.paramByName(QStringLiteral("m")).setValue(5);
            q5.paramByName(QStringLiteral("v")).setValue(QString::number(i));
            q5.execSql();
        }
        // Committed inside the measured loop, so the rate includes the end of the transaction.
        w.festschreiben();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// the same 713, 714 and 715 records with every column the advice fills,
// inserted raw: what the rows themselves cost the database
void BM_VDA4913_RohVoll(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    mv::db::Query q3, q4, q5;
    for (auto* q : {&q3, &q4, &q5}) {
        q->setDatabase(&f.db);
        q->setTransaction(&f.ta);
    }
    // Values that are the same for all rows stand as literals in the three statements. The
    // parameters b1, b2 and so on take the blank columns, and their number differs per statement:
    // seven here, four for 714, two for 715.
    q3.setSql(QStringLiteral(
        "insert into EDI_VDA_DESADV_713 (NUMMER, NUMMER_712, VDA_VERSION_713, VDA_LIEFERSCHEIN_NR, VDA_KONSIGNATION, "
        "MV_VERSAND_DATUM, VDA_VERSAND_DATUM, VDA_ABLADE_STELLE, VDA_VERSAND_ART, VDA_BESTELL_NR, "
        "VDA_VORGANGS_SCHLUESSEL, VDA_WERK_KUNDE, VDA_LIEFERANTEN_NR, VDA_ZEICHEN_DES_KUNDEN_LAB, "
        "VDA_WAREN_EMPFAENGER_NR, VDA_LAGERORT_KUNDE, VDA_VERBRAUCHS_STELLE, VDA_ABRUF_NR, VDA_ZEICHEN_DES_KUNDEN, "
        "VDA_DOKUMENT_NR_KUNDE) values (gen_id(GEN_EDI_VDA_DESADV_713_ID, 1), 0, 3, :l, 1, :jetzt, :heute, :ablade, "
        "'01', :bestellung, '00', 'W1', 'SEND', :b1, :b2, :b3, :b4, :b5, :b6, :b7)"));
    // The parameter a appears twice, so one binding supplies the article number for the customer's
    // and the supplier's column.
    q4.setSql(QStringLiteral(
        "insert into EDI_VDA_DESADV_714 (NUMMER, NUMMER_713, VDA_VERSION_714, VDA_POSITIONS_NR_LIEFERSCHEIN, "
        "VDA_URSPRUNGS_LAND, VDA_LIEFERMENGE_1, VDA_LIEFERMENGE_2, VDA_UMSATZ_STEUER_SATZ, VDA_SACH_NR_KUNDE, "
        "VDA_SACH_NR_LIEFERANT, VDA_MENGEEINHEIT_1, VDA_MENGEEINHEIT_2, VDA_VERWENDUNGS_SCHLUESSEL, "
        "VDA_PRAEFERENZ_STATUS, VDA_ZOLL_GUT, VDA_ABRUF_SCHLUESSEL, VDA_URSPRUNGS_LIEFERSCHEIN_NR, VDA_CHARGEN_NR, "
        "VDA_GEFAEHRLICHE_STOFFE_SCHL, VDA_BESTANDS_STATUS, VDA_GEAENDERTE_AUSF_SCHL) values "
        "(gen_id(GEN_EDI_VDA_DESADV_714_ID, 1), 0, 3, :p, 4, :m, 0, 19, :a, :a, 'ST', 'ST', :v, :pr, '1', :s, 0, "
        ":b1, :b2, :b3, :b4)"));
    // Here lt and v appear twice. With v in both the from and the to column, the package number
    // range of a row covers a single number.
    q5.setSql(QStringLiteral(
        "insert into EDI_VDA_DESADV_715 (NUMMER, NUMMER_714, VDA_VERSION_715, VDA_ANZAHL_PACKMITTEL, "
        "VDA_POSITIONS_NR_LIEFERSCHEIN, VDA_FUELL_MENGE, VDA_STAPEL_FAKTOR, VDA_PACKMITTEL_NR_KUNDE, "
        "VDA_PACKMITTEL_NR_NR_LIEFERANT, VDA_PACK_STUECK_NR_VON, VDA_PACK_STUECK_NR_BIS, VDA_LABEL_KENNUNG, "
        "VDA_VERPACKUNGS_KENNUNG, VDA_VERPACKUNGS_MASS_STRING, VDA_VERPACKUNGS_ABMESSUNG, VDA_EIGENTUMS_KENNUNG, "
        "VDA_LAGER_ABRUF) values (gen_id(GEN_EDI_VDA_DESADV_715_ID, 1), 0, 3, 1, :p, :m, 0, :lt, :lt, :v, :v, 'S', "
        ":k, :mass, 0, :b1, :b2)"));
    const QString blank = QStringLiteral(" ");
    // Read once before the loop, so the rows of a run carry one and the same time, even across
    // midnight.
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (auto _ : state) {
        TransaktionsWaechter w(&f.ta, TransaktionsBeginn::Neu);
        for (int i = 0; i < n; ++i) {
            q3.paramByName(QStringLiteral("l")).setValue(1);
            q3.paramByName(QStringLiteral("jetzt")).setValue(jetzt);
            // Six digits, year first: 5 March 2027 becomes 270305. The formatting is repeated per
            // row and so belongs to the measured time.
            q3.paramByName(QStringLiteral("heute")).setValue(jetzt.date().toString(QStringLiteral("yyMMdd")));
            q3.paramByName(QStringLiteral("ablade")).setValue(QString());
            q3.paramByName(QStringLiteral("bestellung")).setValue(QString());
            // The parameter names are put together at run time, b1 to b7. The upper limit has to
            // match the placeholders in the statement; a column added there needs the loop
            // extended too. The same holds for the two shorter loops below.
            for (int b = 1; b <= 7; ++b)
                q3.paramByName(QStringLiteral("b%1").arg(b)).setValue(blank);
            q3.execSql();
            // Starts at 0, like the delivery note positions the fixture creates.
            q4.paramByName(QStringLiteral("p")).setValue(i);
            q4.paramByName(QStringLiteral("m")).setValue(5.0);
            q4.paramByName(QStringLiteral("a")).setValue(QStringLiteral("A-1"));
            q4.paramByName(QStringLiteral("v")).setValue(QString());
            q4.paramByName(QStringLiteral("pr")).setValue(QString());
            q4.paramByName(QStringLiteral("s")).setValue(QString());
            for (int b = 1; b <= 4; ++b)
                q4.paramByName(QStringLiteral("b%1").arg(b)).setValue(blank);
            q4.execSql();
            q5.paramByName(QStringLiteral("p")).setValue(i);
            q5.paramByName(QStringLiteral("m")).setValue(5.0);
            q5.paramByName(QStringLiteral("lt")).setValue(QString());
            q5.paramByName(QStringLiteral("v")).setValue(QString::number(i));
            q5.paramByName(QStringLiteral("k")).setValue(QString());
            q5.paramByName(QStringLiteral("mass")).setValue(QStringLiteral("000000000000"));
            for (int b = 1; b <= 2; ++b)
                q5.paramByName(QStringLiteral("b%1").arg(b)).setValue(blank);
            q5.execSql();
        }
        w.festschreiben();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

// Reading and its raw counterpart share the fixed count of three passes, so their means rest on
// equally many runs.
BENCHMARK(BM_VDA4905_Lesen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VDA4905_Roh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
// A single pass per size, so an order's advice is built once per run. The two raw variants below
// use the same count, which keeps the three times comparable.
BENCHMARK(BM_VDA4913_Erzeugen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VDA4913_Roh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VDA4913_RohVoll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
