// The document archive under load.
//
// Documents of groups: the archive module lists the documents of 100 groups
// (`_Get_Dokumente_From_DMS_Gruppe`, one statement with the group numbers
// bound) in archives of 10,000 and 100,000 documents spread over 1,000
// groups (so 1,000 and 10,000 rows come back), beside the raw select of the
// same statement. The connection is held by the caller as the archive
// window holds it. Goal: at most twice the raw select, linear in the rows.
//
// Document tree: the archive window's tree of one record whose group holds
// 1,000 and 10,000 documents (two classes, grouped by class), with the
// shell's file-type icons, beside the raw select of that group's documents.
// Goal: at most three times the raw select, linear in the documents.
//
// Filing: the archive service files 1,000 and 10,000 hand-overs of the inbox
// (document and index file each, one transaction each) beside raw copies of
// the same files into the archive folder (written to the disk, as the
// service does before it removes the inbox's copy) with prepared inserts of
// their document and index rows, committed one by one. Goal: at most three
// times the raw work, linear in the hand-overs.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <unistd.h>

#include "core/data/testing/benchergebnis.h"
#include "core/data/testing/benchmain.h"
#include "core/services/archiveingang.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/dokview.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/server/archivdienst.h"
#include "documents/daten/tdmshell.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "core/data/transaktionswaechter.h"

namespace {

// Documents are given to groups by number modulo this value, plus 1, so the groups run from 1 to
// 1000.
constexpr int kGruppen = 1000;

const QStringList kParams{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                          QStringLiteral("lc_ctype=WIN1252")};

// Runs one statement in a transaction of its own and commits it. Parameter checking is off because
// the execute blocks below use :i for their own variable, which would otherwise be taken for a
// parameter to bind.
void ausfuehren(mv::db::Database& db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Statement s(&db, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    s.close();
    transaktionFestschreiben(&t);
}

// an archive database with the folders and Haupt.ini of an installation
struct Archiv {
    // Declared first and so destroyed last: the folder with the ini, inbox and archive is removed
    // after the other members are gone.
    QTemporaryDir ordner;
    QString datenbank, ini, eingang, ablage;
    mv::db::Database db;

    // Builds the whole installation and leaves the database connection open. The raw benchmarks
    // work on that connection, while the module and the service find their own way through the ini
    // file.
    Archiv()
    {
        datenbank = mv::testing::copyOfTemplate(mv::schema::archivSchemaDir());
        db.setDatabaseName(datenbank);
        db.setParams(kParams);
        db.open();
        // Document class 2 is the one that the generated rows and hand-overs refer to, and its sub
        // folder is where the raw filing puts its files.
        ausfuehren(db, QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, datei_name_vorgabe, sub_dir) "
                                      "values (2, 'Rechnung', 'RECHNUNG', 'Rechnung', 'Rechnung')"));
        const QDir o(ordner.path());
        eingang = o.filePath(QStringLiteral("Eingang"));
        ablage = o.filePath(QStringLiteral("Archiv"));
        QDir().mkpath(eingang);
        QDir().mkpath(ablage);
        const QString pw = o.filePath(QStringLiteral("archiv.passwort"));
        QFile f(pw);
        f.open(QIODevice::WriteOnly);
        f.write("masterkey\n");
        // Closed here so that the password is on file before the rights are narrowed; the ini file
        // below is closed when the constructor ends.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ini = o.filePath(QStringLiteral("Haupt.ini"));
        QFile i(ini);
        i.open(QIODevice::WriteOnly);
        i.write(QStringLiteral("[DMS_DATENBANK]\r\nDB=%1\r\nUSER=SYSDBA\r\nPASSWORT_DATEI=%2\r\n[DMS_DOKUMENTEN_ARCHIV]\r\n"
                               "DIR=%3\r\n[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=%4\r\n[DMS_WARTUNG]\r\nSTATUS=N\r\n")
                    .arg(datenbank, pw, ablage, eingang)
                    .toUtf8());
    }
    ~Archiv()
    {
        // The connection is closed before its database file is removed.
        db.close();
        mv::testing::removeDatabaseFile(datenbank);
    }
    // Takes the archive back to no documents while the document class stays. Index rows carry the
    // number of their document and are deleted first. The inbox is not touched, as a complete
    // filing run empties it.
    void leeren()
    {
        ausfuehren(db, QStringLiteral("delete from dokumente_index"));
        ausfuehren(db, QStringLiteral("delete from dokumente"));
        QDir(ablage).removeRecursively();
        QDir().mkpath(ablage);
    }
};

// --- documents of 100 groups ------------------------------------------------------------

struct Gruppenarchiv : Archiv {
    explicit Gruppenarchiv(int dokumente)
    {
        // The loop runs inside the database as one statement, which saves a round trip per row.
        // Document 1 goes to group 2, document 999 to group 1000 and document 1000 to group 1, so
        // 10,000 documents make ten per group.
        ausfuehren(db, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                      "insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                      "dok_extension, dok_create_time, erstellt_am, dok_sub_dir, version_aktuell, "
                                      "geloescht) values (:i, 2, mod(:i, %2) + 1, 'Rechnung_' || :i || '.pdf', '.PDF', "
                                      "current_timestamp, current_timestamp, 'Rechnung', 'J', 'N'); i = i + 1; end end")
                           .arg(dokumente)
                           .arg(kGruppen));
    }
};

// the archive of that size, made once and kept for the raw and the
// module's benchmark, closed at the end of the benchmarks
Gruppenarchiv& gruppenarchiv(int dokumente)
{
    // The map is static, so the lambda below can use it without capturing it. It holds pointers,
    // so a reference handed out stays valid when an archive of another size is added.
    static std::map<int, std::unique_ptr<Gruppenarchiv>> archive;
    auto& a = archive[dokumente];
    if (!a) {
        a = std::make_unique<Gruppenarchiv>(dokumente);
        mv::testing::amBenchEnde([dokumente] { archive.erase(dokumente); });
    }
    return *a;
}

// The groups 7, 14 and so on up to 700: a hundred different numbers, all within the 1,000 groups,
// so a tenth of the documents is asked for.
QString hundertGruppen()
{
    QStringList g;
    for (int i = 1; i <= 100; ++i)
        g << QString::number(i * 7);
    return g.join(QLatin1Char(','));
}

// Connecting and disconnecting lie outside the loop, so the time is that of the query and of
// building the rows.
void BM_GruppenDokumente(benchmark::State& state)
{
    Gruppenarchiv& a = gruppenarchiv(int(state.range(0)));
    TDM_DMS dms;
    dms.IniDatei = a.ini;
    // the caller holds the connection (as the archive window does)
    if (!dms._Verbinden(true)) {
        state.SkipWithError("no archive connection");
        return;
    }
    const QString gruppen = hundertGruppen();
    qsizetype zeilen = 0;
    for (auto _ : state) {
        TDMSZeilen t;
        QString nummern, namen;
        if (!dms._Get_Dokumente_From_DMS_Gruppe(gruppen, t, nummern, namen, false))
            state.SkipWithError("the documents could not be read");
        zeilen = t.size();
        benchmark::DoNotOptimize(t);
    }
    mv::testing::benchErledigt(state, dms._Verbinden(false));
    // The row count is reported so that it can be compared with the raw select; the two times mean
    // something together only if both return the same number. Items are rows, which makes the rate
    // per row comparable across sizes.
    state.counters["zeilen"] = double(zeilen);
    state.SetItemsProcessed(state.iterations() * zeilen);
}

void BM_GruppenDokumente_Roh(benchmark::State& state)
{
    Gruppenarchiv& a = gruppenarchiv(int(state.range(0)));
    mv::db::Transaction t;
    t.setDefaultDatabase(&a.db);
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // Builds the placeholders :G0 to :G99, a hundred bound values for the list in the condition.
    QStringList platz;
    for (int i = 0; i < 100; ++i)
        platz << QStringLiteral(":G%1").arg(i);
    const QString sql = QString::fromLatin1(
        "select d.nummer, d.nummer_dok_typ, d.dok_nr_duplikat_check, d.dok_gruppe_nummer, d.vorgang_id, "
        "d.dok_name, d.dok_extension, d.erstellt_am, d.erstellt_von_user_nummer, d.dok_create_time, "
        "d.dok_zeit_wert, d.dok_size, d.dok_sub_dir, d.arch_name, d.version_zaehler, d.GELOESCHT, "
        "d.GELOESCHT_AM, t.name as dok_klasse, t.nummer as DokTypNummer, u.name as ERSTELLT_NAME, "
        "u2.name as GELOESCHT_NAME, d.SUB_DOKUMENT, d.SUB_HAUPT_DOKUMENT_NR, d.AENDERUNGSINDEX "
        "from dokumente d left outer join dokumente_typ t on (t.nummer = d.nummer_dok_typ) "
        "left outer join user_name u on (u.nummer = d.erstellt_von_user_nummer) "
        "left outer join user_name u2 on (u2.nummer = d.GELOESCHT_VON_USER_NUMMER) where d.nummer > 0 "
        "and d.geloescht = 'N' and d.version_aktuell = 'J' and d.dok_gruppe_nummer in (")
        + platz.join(QLatin1Char(',')) + QStringLiteral(") order by d.dok_create_time desc, d.erstellt_am desc");
    qsizetype zeilen = 0;
    for (auto _ : state) {
        // Transaction and statement are started anew in each round, so preparing the statement and
        // committing belong to the measured time.
        t.start();
        mv::db::Statement q(&a.db, &t);
        q.setSql(sql);
        // The same groups as in hundertGruppen: i = 0 gives 7 and i = 99 gives 700.
        for (int i = 0; i < 100; ++i)
            q.paramByName(QStringLiteral("G%1").arg(i)).setValue((i + 1) * 7);
        q.execQuery();
        zeilen = 0;
        for (; !q.eof(); q.next()) {
            // Each field is read although nothing uses it, because converting the values is part
            // of the work compared. DoNotOptimize keeps the compiler from dropping the reads.
            for (int f = 0; f < q.fieldCount(); ++f)
                benchmark::DoNotOptimize(q.field(f).value());
            ++zeilen;
        }
        q.close();
        transaktionFestschreiben(&t);
    }
    state.counters["zeilen"] = double(zeilen);
    state.SetItemsProcessed(state.iterations() * zeilen);
}

// --- the document tree of one record ----------------------------------------------------------

constexpr int kBaumGruppe = 4711;

struct Baumarchiv : Archiv {
    explicit Baumarchiv(int dokumente)
    {
        // The tree is grouped by class, so a second class is needed beside number 2.
        ausfuehren(db, QStringLiteral("insert into dokumente_typ (nummer, name) values (3, 'Zeichnung')"));
        // All documents go to one group. Even numbers get class 2 and a .pdf name, odd ones class
        // 3 and .dxf. Adding :i seconds gives each document its own creation time;
        // current_timestamp alone is the same throughout one statement and would leave the sort
        // order open.
        ausfuehren(db, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                      "insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                      "dok_extension, dok_create_time, erstellt_am, dok_sub_dir, version_zaehler, "
                                      "version_aktuell, geloescht, sub_dokument) values (:i, 2 + mod(:i, 2), %2, "
                                      "'Dokument_' || :i || iif(mod(:i, 2) = 0, '.pdf', '.dxf'), '.PDF', "
                                      "dateadd(second, :i, current_timestamp), current_timestamp, 'Rechnung', 1, 'J', "
                                      "'N', 'N'); i = i + 1; end end")
                           .arg(dokumente)
                           .arg(kBaumGruppe));
    }
};

// Keeps one archive per size in the same way as gruppenarchiv, so the raw and the module's run
// read the same rows.
Baumarchiv& baumarchiv(int dokumente)
{
    static std::map<int, std::unique_ptr<Baumarchiv>> archive;
    auto& a = archive[dokumente];
    if (!a) {
        a = std::make_unique<Baumarchiv>(dokumente);
        mv::testing::amBenchEnde([dokumente] { archive.erase(dokumente); });
    }
    return *a;
}

void BM_Dokumentbaum(benchmark::State& state)
{
    Baumarchiv& a = baumarchiv(int(state.range(0)));
    // The shell services are created before the view, which takes its file-type icons from them.
    Tdm_Shell shell;
    TDM_DMS dms;
    dms.IniDatei = a.ini;
    if (!dms._Verbinden(true)) {
        state.SkipWithError("no archive connection");
        return;
    }
    qsizetype zeilen = 0;
    for (auto _ : state) {
        // A new view in each round, so that the tree is built from nothing and not refreshed.
        TDMS_DokView_Basic baum(dms);
        baum.OwnGroupText = QString::number(kBaumGruppe);
        // The building is waited for and its result checked; after a failure the loop ends and the
        // connection is still closed below.
        if (!mv::testing::benchErledigt(state, baum._Dokumentbaum_Aufbauen(true, false, QString())))
            break;
        zeilen = baum.Tree.size();
        benchmark::DoNotOptimize(baum.Tree);
    }
    mv::testing::benchErledigt(state, dms._Verbinden(false));
    state.counters["zeilen"] = double(zeilen);
    state.SetItemsProcessed(state.iterations() * zeilen);
}

void BM_Dokumentbaum_Roh(benchmark::State& state)
{
    Baumarchiv& a = baumarchiv(int(state.range(0)));
    mv::db::Transaction t;
    t.setDefaultDatabase(&a.db);
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    const QString sql = QString::fromLatin1(
        "select d.nummer, d.nummer_dok_typ, d.dok_nr_duplikat_check, d.dok_gruppe_nummer, d.vorgang_id, "
        "d.dok_name, d.dok_extension, d.erstellt_am, d.erstellt_von_user_nummer, d.dok_create_time, "
        "d.dok_zeit_wert, d.dok_size, d.dok_sub_dir, d.arch_name, d.version_zaehler, d.GELOESCHT, "
        "d.GELOESCHT_AM, t.name as dok_klasse, t.nummer as DokTypNummer, u.name as ERSTELLT_NAME, "
        "u2.name as GELOESCHT_NAME, d.SUB_DOKUMENT, d.SUB_HAUPT_DOKUMENT_NR, d.AENDERUNGSINDEX "
        "from dokumente d left outer join dokumente_typ t on (t.nummer = d.nummer_dok_typ) "
        "left outer join user_name u on (u.nummer = d.erstellt_von_user_nummer) "
        "left outer join user_name u2 on (u2.nummer = d.GELOESCHT_VON_USER_NUMMER) where d.nummer > 0 "
        "and d.geloescht = 'N' and d.version_aktuell = 'J' and d.dok_gruppe_nummer = :G0 "
        "order by d.dok_create_time desc, d.erstellt_am desc");
    qsizetype zeilen = 0;
    for (auto _ : state) {
        t.start();
        mv::db::Statement q(&a.db, &t);
        q.setSql(sql);
        // A single group number compared with "=", where the group benchmark needs a list;
        // columns, joins and sort order are the same as there.
        q.paramByName(QStringLiteral("G0")).setValue(kBaumGruppe);
        q.execQuery();
        zeilen = 0;
        for (; !q.eof(); q.next()) {
            for (int f = 0; f < q.fieldCount(); ++f)
                benchmark::DoNotOptimize(q.field(f).value());
            ++zeilen;
        }
        q.close();
        transaktionFestschreiben(&t);
    }
    state.counters["zeilen"] = double(zeilen);
    state.SetItemsProcessed(state.iterations() * zeilen);
}

// --- filing hand-overs ----------------------------------------------------------------------

const QByteArray kDokument = QByteArray("%PDF-1.4\n") + QByteArray(20000, 'x') + QByteArray("\n%%EOF\n");

// The index text for one hand-over: two designators with their values and one key word. The raw
// benchmark writes three index rows per document to match. The group is computed as in the raw
// insert, so number 1000 goes to group 1.
QString indexText(int nummer)
{
    TDMSIndexDaten x;
    x.Erstellt_Von_Name = QStringLiteral("DEMO");
    x.Dokument_Typ_Nr = 2;
    x.Gruppe_Nr = nummer % kGruppen + 1;
    // The document's own number serves as its check value, so no two hand-overs of a round share
    // one.
    x.Dokument_Nr_Duplikat_Check = QString::number(nummer);
    x.Dokumenten_Name = QStringLiteral("Rechnung_%1.pdf").arg(nummer);
    x._IndexGruppe_Hinzufuegen(QStringLiteral("RECHNUNG_NUMMER"), QString::number(nummer));
    x._IndexGruppe_Hinzufuegen(QStringLiteral("KUNDEN_NUMMER"), QStringLiteral("10001"));
    x._KeyWord_Hinzufuegen(QStringLiteral("Rechnung"));
    return x._Index_Text(true, false);
}

// n hand-overs in the inbox as the print dialog leaves them (marker gone)
void uebergaben(const Archiv& a, int n)
{
    for (int i = 1; i <= n; ++i) {
        // Both places of %1 are filled by the one argument: number 5 becomes
        // "{MV_5}Rechnung_5.pdf". BM_Ablage_Roh puts the same name together to find its source.
        const QString dok = a.eingang + QStringLiteral("/{MV_%1}Rechnung_%1.pdf").arg(i);
        QFile f(dok);
        f.open(QIODevice::WriteOnly);
        f.write(kDokument);
        f.close();
        // The index file is written after the document is closed, so an index in the inbox always
        // has a complete document beside it.
        archiveingang::indexSchreiben(archiveingang::indexDatei(dok), indexText(i));
    }
}

// One archive serves both filing benchmarks and all sizes, which is why each round has to empty it
// first.
Archiv& ablagearchiv()
{
    static std::unique_ptr<Archiv> a;
    if (!a) {
        a = std::make_unique<Archiv>();
        mv::testing::amBenchEnde([] { a.reset(); });
    }
    return *a;
}

void BM_Ablage(benchmark::State& state)
{
    Archiv& a = ablagearchiv();
    const int n = int(state.range(0));
    // The service is set up once from the ini file and reused, so its construction is not
    // measured.
    TArchivdienst dienst(TArchivdienst::ausIni(a.ini));
    for (auto _ : state) {
        // Emptying the archive and writing the hand-overs is preparation and is kept out of the
        // time.
        state.PauseTiming();
        a.leeren();
        uebergaben(a, n);
        state.ResumeTiming();
        // A run returns how many hand-overs it filed. Fewer than n would make the time look better
        // than it is, so the benchmark is reported as failed.
        if (dienst.Durchlauf() != n)
            state.SkipWithError("not every hand-over was filed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Ablage_Roh(benchmark::State& state)
{
    Archiv& a = ablagearchiv();
    const int n = int(state.range(0));
    mv::db::Transaction t;
    t.setDefaultDatabase(&a.db);
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    for (auto _ : state) {
        state.PauseTiming();
        a.leeren();
        uebergaben(a, n);
        state.ResumeTiming();
        // Made after the clock is running again, so preparing counts, but once for the n documents
        // of a round and not per document.
        mv::db::Statement dok(&a.db, &t), idx(&a.db, &t);
        dok.setSql(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                  "dok_extension, dok_size, dok_sub_dir, arch_name, version_aktuell, geloescht) values "
                                  "(:N, 2, :G, :NAME, '.PDF', :S, 'Rechnung', :ARCH, 'J', 'N')"));
        idx.setSql(QStringLiteral("insert into dokumente_index (nummer_dokumente, bezeichner, wort) values (:N, :B, :W)"));
        const QDir ziel(a.ablage + QStringLiteral("/Rechnung"));
        QDir().mkpath(ziel.path());
        for (int i = 1; i <= n; ++i) {
            const QString name = QStringLiteral("Rechnung_%1.pdf").arg(i);
            const QString quelle = a.eingang + QStringLiteral("/{MV_%1}").arg(i) + name;
            // The name in the archive is the number, two underscores and the plain name, such as
            // "5__Rechnung_5.pdf"; the marker in braces is left behind in the inbox.
            const QString arch = QString::number(i) + QStringLiteral("__") + name;
            // One transaction covers the document row, its index rows and the file copy, so there
            // are as many commits as hand-overs.
            t.start();
            dok.paramByName(QStringLiteral("N")).setValue(i);
            dok.paramByName(QStringLiteral("G")).setValue(i % kGruppen + 1);
            dok.paramByName(QStringLiteral("NAME")).setValue(name);
            dok.paramByName(QStringLiteral("S")).setValue(kDokument.size());
            dok.paramByName(QStringLiteral("ARCH")).setValue(arch);
            dok.execQuery();
            // The statement is closed so that it can be executed again with new values without
            // being prepared again.
            dok.close();
            // The same three entries that indexText gives to each hand-over, with the key word
            // already in capitals.
            for (const auto& [b, w] : {std::pair{QStringLiteral("RECHNUNG_NUMMER"), QString::number(i)},
                                       std::pair{QStringLiteral("KUNDEN_NUMMER"), QStringLiteral("10001")},
                                       std::pair{QString(), QStringLiteral("RECHNUNG")}}) {
                idx.paramByName(QStringLiteral("N")).setValue(i);
                idx.paramByName(QStringLiteral("B")).setValue(b);
                idx.paramByName(QStringLiteral("W")).setValue(w);
                idx.execQuery();
                idx.close();
            }
            {
                // on the disk before the inbox's copy goes, as the service writes it
                QFile von(quelle), nach(ziel.filePath(arch));
                von.open(QIODevice::ReadOnly);
                nach.open(QIODevice::WriteOnly);
                nach.write(von.readAll());
                // flush() passes Qt's own buffer to the operating system and fsync then forces it
                // to the disk. Without the first step, the second could miss data that is still
                // buffered in the QFile.
                nach.flush();
                ::fsync(nach.handle());
            }
            transaktionFestschreiben(&t);
            // The inbox files go last, after the copy is on the disk and the rows are committed. A
            // stop at any earlier point leaves the source in place.
            QFile::remove(quelle);
            QFile::remove(archiveingang::indexDatei(quelle));
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

// Each raw benchmark is registered with the same sizes as the one it is compared with. The larger
// size is ten times the smaller, so linear growth shows as about ten times the time.
BENCHMARK(BM_GruppenDokumente_Roh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GruppenDokumente)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dokumentbaum_Roh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dokumentbaum)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// The number of rounds is fixed because each one first writes n documents and index files with the
// clock stopped. Left to itself, the library would repeat by measured time and could spend far
// longer on that preparation.
BENCHMARK(BM_Ablage_Roh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ablage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
