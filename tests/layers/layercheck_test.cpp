/*
 * Exercises the layer check from table text to finished report, using two small tables and
 * throwaway source trees. Table::parse turns the text into rows and collects faults; check then
 * judges one file and target pair, checkTree applies the same rules to files on disk, and
 * sidewaysReport and sidewaysCycles summarise the result and the table. Most tests run a list of
 * cases and compare complete message texts, so rewording a message means changing the expected
 * strings here. The helpers that build the two tables also expect them to parse without faults,
 * since the later expectations rest on their rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "layercheck.h"

using mv::layers::Table;

namespace {

// a small table with every kind of row
const char* const kTabelle = R"(
# folder     rank  sideways  flags
low            1   -
low/sub        2   -
db/testing     2   -         test-support
mid            3   -
mid/api        3   mid/data
mid/main       4   -
biz/a          5   biz/b
biz/b          5   *
biz/d          5   -
top            9   -
bench          9   -         test-code
)";

// Builds the table afresh for each test that asks for it. EXPECT_TRUE is used because ASSERT_TRUE
// returns without a value and so does not compile in a function that returns a Table; a parse
// fault therefore marks the test as failed, prints the messages and still hands the table back.
Table tabelle()
{
    QStringList fehler;
    Table t = Table::parse(QString::fromUtf8(kTabelle), &fehler);
    EXPECT_TRUE(fehler.isEmpty()) << qPrintable(fehler.join(QLatin1Char('\n')));
    return t;
}

} // namespace

TEST(LayerTable, FaultyRowsAreNamedWithTheirLine)
{
    const struct {
        const char* text;
        const char* fehler;
    } faelle[] = {
        {"a 1\n", "line 1: a row needs a folder, a rank and its sideways rows"},
        {"a eins -\n", "line 1: the rank \"eins\" is no number"},
        {"a 1 - test\n", "line 1: unknown flag \"test\""},
        {"a 1 -\n\n# again\na/ 2 -\n", "line 4: the folder \"a\" has a row already (line 1)"},
        {"a 1 b\n", "line 1: the sideways row \"b\" is not in the table"},
        {"a 1 b\nb 2 -\n", "line 1: the sideways row \"b\" has rank 2, not 1"},
    };
    for (const auto& f : faelle) {
        QStringList fehler;
        // The returned table is dropped on purpose; only the collected messages matter here.
        Table::parse(QString::fromUtf8(f.text), &fehler);
        EXPECT_EQ(fehler, QStringList{QString::fromUtf8(f.fehler)}) << f.text;
    }
}

TEST(LayerTable, TheLongestFolderOwnsAFile)
{
    // In this table low/sub lies inside low, so a path below it matches two rows and the longer
    // one has to win.
    const Table t = tabelle();
    // Counts the rows of kTabelle without its comment line, so adding a row there means raising
    // this number. It is an ASSERT because the lookups below make no sense on a table that was
    // read wrongly.
    ASSERT_EQ(t.rows.size(), 11);
    EXPECT_EQ(t.rowOf(QStringLiteral("low/x.h"))->folder, QStringLiteral("low"));
    EXPECT_EQ(t.rowOf(QStringLiteral("low/sub/deeper/x.h"))->folder, QStringLiteral("low/sub"));
    // a folder whose name only starts like a row's
    EXPECT_EQ(t.rowOf(QStringLiteral("lower/x.h")), nullptr);
    // biz has no row of its own, only biz/a, biz/b and biz/d, so there is no parent row for biz/c
    // to fall back on and the lookup gives null.
    EXPECT_EQ(t.rowOf(QStringLiteral("biz/c/x.h")), nullptr);
}

TEST(LayerTable, AllowedDirections)
{
    // The cases show how the rules combine. Being test code does not lift the ranks: low/tests may
    // not reach mid/testing, as 1 is below 3. It does reach db/testing despite rank 2, because
    // that row carries test-support. Production code in mid is refused the same header although
    // its own rank 3 is higher. The schnittstellen cases hold even for biz/b, whose "*" opens the
    // other rows of its rank, and for top, which ranks above mid.
    const Table t = tabelle();
    // An expected reason has to match in full, including the row names and ranks, so changing a
    // rank in kTabelle also changes texts in this list.
    const struct {
        const char* datei;
        const char* ziel;
        const char* grund;  // empty: allowed
    } faelle[] = {
        {"mid/x.cpp", "low/y.h", ""},
        {"mid/a/x.cpp", "mid/b/y.h", ""},
        {"low/x.cpp", "mid/y.h", "low (rank 1) may not include mid (rank 3)"},
        // a nested row ranks on its own
        {"low/sub/x.cpp", "low/y.h", ""},
        {"low/x.cpp", "low/sub/y.h", "low (rank 1) may not include low/sub (rank 2)"},
        // a nested row above its parent's rank: it may include the rows of
        // the parent's rank, and the parent may not include it
        {"mid/main/x.cpp", "mid/api/y.h", ""},
        {"mid/main/x.cpp", "mid/y.h", ""},
        {"mid/x.cpp", "mid/api/y.h", "mid (rank 3) may not include mid/api (rank 3)"},
        {"mid/x.cpp", "mid/main/y.h", "mid (rank 3) may not include mid/main (rank 4)"},
        {"mid/api/y.h", "mid/main/z.h", "mid/api (rank 3) may not include mid/main (rank 4)"},
        {"mid/api/y.h", "mid/data/z.h", ""},
        // sideways: named, every row of the rank, none
        {"biz/a/x.cpp", "biz/b/y.h", ""},
        {"biz/a/x.cpp", "biz/d/y.h", "biz/a (rank 5) may not include biz/d (rank 5)"},
        {"biz/b/x.cpp", "biz/d/y.h", ""},
        {"biz/d/x.cpp", "biz/a/y.h", "biz/d (rank 5) may not include biz/a (rank 5)"},
        {"biz/b/x.cpp", "top/y.h", "biz/b (rank 5) may not include top (rank 9)"},
        // test code and test helpers
        {"mid/x.cpp", "mid/testing/h.h", "production code may not include test code"},
        {"mid/x.cpp", "low/tests/h.h", "production code may not include test code"},
        {"mid/tests/t.cpp", "mid/testing/h.h", ""},
        {"mid/tests/t.cpp", "low/testing/h.h", ""},
        {"mid/testing/h.h", "low/testing/h.h", ""},
        {"low/tests/t.cpp", "mid/testing/h.h", "low (rank 1) may not include mid (rank 3)"},
        {"low/tests/t.cpp", "db/testing/h.h", ""},
        {"mid/x.cpp", "db/testing/h.h", "production code may not include test code"},
        {"bench/x.cpp", "mid/testing/h.h", ""},
        // a file name "tests.h" does not make test code
        {"mid/x.cpp", "low/tests.h", ""},
        // an area's implementations of interfaces are its own, whatever its
        // neighbours may include otherwise; the interfaces below are open
        {"biz/a/schnittstellen/x.cpp", "biz/a/schnittstellen/y.h", ""},
        {"biz/a/x.cpp", "biz/a/schnittstellen/y.h", ""},
        {"biz/b/x.cpp", "biz/a/schnittstellen/y.h",
         "biz/a/schnittstellen holds the implementations of the interfaces of biz/a; include the interface instead"},
        {"biz/b/tests/t.cpp", "biz/a/schnittstellen/deeper/y.h",
         "biz/a/schnittstellen holds the implementations of the interfaces of biz/a; include the interface instead"},
        {"top/x.cpp", "mid/schnittstellen/y.h",
         "mid/schnittstellen holds the implementations of the interfaces of mid; include the interface instead"},
        {"biz/b/x.cpp", "biz/a/sub/schnittstellen/y.h",
         "biz/a/sub/schnittstellen holds the implementations of the interfaces of biz/a; include the interface instead"},
        {"biz/a/sub/x.cpp", "biz/a/sub/schnittstellen/y.h", ""},
        {"biz/b/x.cpp", "mid/schnittstellen.h", ""},
        {"biz/b/x.cpp", "mid/y.h", ""},
        // folders without a row
        {"other/x.cpp", "low/y.h", "its folder has no row in the layer table"},
        {"low/x.cpp", "other/y.h", "\"other/y.h\" lies in a folder without a row in the layer table"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed pair tells which case
    // failed, since all of them share one source line.
    for (const auto& f : faelle)
        EXPECT_EQ(mv::layers::check(t, QString::fromUtf8(f.datei), QString::fromUtf8(f.ziel)),
                  QString::fromUtf8(f.grund))
            << f.datei << " -> " << f.ziel;
}

namespace {

// Writes one file of a test tree, with its path given relative to d. The ASSERT macros need a
// function returning void, and they leave only this helper: after a failure the calling test
// carries on.
void schreiben(const QDir& d, const QString& datei, const QByteArray& inhalt)
{
    // The folders have to exist before the file is opened, because QFile does not create them.
    // mkpath makes all missing parents and also succeeds when the folder is already there, so
    // several files can share one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(d.filePath(datei)).absolutePath()));
    // The file is closed when f goes out of scope, which puts the content on disk before the
    // caller starts a walk.
    QFile f(d.filePath(datei));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace

// The walk finds the includes as the compiler reads them, and leaves out
// what it cannot judge: comments, system headers, the own folder, build
// trees and hidden folders.
TEST(LayerTree, EachIncludeAgainstTheTableWithFileAndLine)
{
    // The folder and everything in it is deleted when tmp is destroyed, so it has to outlive the
    // walk.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir d(tmp.path());
    schreiben(d, QStringLiteral("low/b.h"), "#pragma once\n");
    schreiben(d, QStringLiteral("top/c.h"), "#pragma once\n");
    schreiben(d, QStringLiteral("mid/a.cpp"),
              "#include \"low/b.h\"\n"
              "#include <top/c.h>\n"
              "#include \"top/c.h\"\n"
              "  #  include   \"top/c.h\"  // indented\n"
              "// #include \"top/c.h\"\n"
              "#include \"a.moc\"\n"
              "#include \"../top/c.h\"\n"
              "#include \"nowhere/x.h\"\n");
    // A template ending in ".in" is walked like the header it stands for, while the text file
    // after it holds the same include and must be ignored.
    schreiben(d, QStringLiteral("low/e.h.in"), "#include \"top/c.h\"\n");
    schreiben(d, QStringLiteral("low/notes.txt"), "#include \"top/c.h\"\n");
    // An empty file is enough, since its presence alone marks out/ as a build tree. The source
    // then written below it sits one folder deeper, which shows that the whole subtree is left
    // out.
    schreiben(d, QStringLiteral("out/CMakeCache.txt"), "");
    schreiben(d, QStringLiteral("out/gen/x.cpp"), "#include \"top/c.h\"\n");
    schreiben(d, QStringLiteral("build-release/x.cpp"), "#include \"top/c.h\"\n");
    schreiben(d, QStringLiteral(".hidden/x.cpp"), "#include \"top/c.h\"\n");

    // The rows name folders such as low and mid, so the temporary folder itself has to be passed
    // as the root for paths to match them.
    const auto r = mv::layers::checkTree(tabelle(), tmp.path());
    QStringList gefunden;
    for (const auto& v : r.violations)
        gefunden << v.text();
    EXPECT_EQ(gefunden,
              (QStringList{
                  QStringLiteral("low/e.h.in:1: #include \"top/c.h\": low (rank 1) may not include top (rank 9)"),
                  QStringLiteral("mid/a.cpp:3: #include \"top/c.h\": mid (rank 3) may not include top (rank 9)"),
                  QStringLiteral("mid/a.cpp:4: #include \"top/c.h\": mid (rank 3) may not include top (rank 9)"),
                  QStringLiteral("mid/a.cpp:7: #include \"../top/c.h\": mid (rank 3) may not include top (rank 9)"),
              }));
    // The four are low/b.h, top/c.h, mid/a.cpp and low/e.h.in.
    EXPECT_EQ(r.files, 4);
    EXPECT_EQ(r.includes, 5);
}

namespace {

// business areas that reach each other only through their data modules
const char* const kBereiche = R"(
core           1   -
orders         5   partners/daten,stock
partners       5   */daten
stock          5   -
)";

// Works like tabelle(), but for the areas of one rank, where sideways entries can be narrowed to a
// folder inside a row.
Table bereiche()
{
    QStringList fehler;
    Table t = Table::parse(QString::fromUtf8(kBereiche), &fehler);
    EXPECT_TRUE(fehler.isEmpty()) << qPrintable(fehler.join(QLatin1Char('\n')));
    return t;
}

} // namespace

TEST(LayerTable, SidewaysThroughAFolderOfTheRow)
{
    // A sideways entry may name a folder without a row of its own, as long as some row holds it.
    // In the last text b/c/daten belongs to b/c with rank 1, so it is accepted although b has rank
    // 2.
    const struct {
        const char* text;
        const char* fehler;  // empty: accepted
    } faelle[] = {
        {"a 1 b/daten,*/daten\nb 1 -\n", ""},
        {"a 1 b/daten\n", "line 1: the sideways row \"b/daten\" is not in the table"},
        {"a 1 b/daten\nb 2 -\n", "line 1: the sideways row \"b\" has rank 2, not 1"},
        // the longest row that holds the entry is the row named
        {"a 1 b/c/daten\nb 2 -\nb/c 1 -\n", ""},
    };
    for (const auto& f : faelle) {
        QStringList fehler;
        Table::parse(QString::fromUtf8(f.text), &fehler);
        // Joining the messages lets an empty string stand for an accepted table, while several
        // messages would still show up as a difference.
        EXPECT_EQ(fehler.join(QLatin1Char('\n')), QString::fromUtf8(f.fehler)) << f.text;
    }

    const Table t = bereiche();
    // An entry narrowed to partners/daten is matched by whole folder names, so
    // partners/datenbank.h stays closed although its path begins with the same letters. Tests are
    // held to the narrowed entry like production code, and an open folder does not open the test
    // code inside it to production code.
    const struct {
        const char* datei;
        const char* ziel;
        const char* grund;  // empty: allowed
    } wege[] = {
        {"orders/auftrag/x.cpp", "partners/daten/datakunde.h", ""},
        {"orders/auftrag/x.cpp", "partners/daten/tests/hilfe.h", "production code may not include test code"},
        {"orders/auftrag/tests/x.cpp", "partners/daten/testing/fixture.h", ""},
        {"orders/auftrag/x.cpp", "partners/kunden/fkunden.h",
         "orders (rank 5) may include partners only through partners/daten"},
        {"orders/auftrag/x.cpp", "partners/datenbank.h",
         "orders (rank 5) may include partners only through partners/daten"},
        {"orders/auftrag/tests/x.cpp", "partners/kunden/fkunden.h",
         "orders (rank 5) may include partners only through partners/daten"},
        // a whole row named
        {"orders/auftrag/x.cpp", "stock/lagerform/flager.h", ""},
        // every row, through its data modules
        {"partners/kunden/x.cpp", "orders/daten/dataauftrag.h", ""},
        {"partners/kunden/x.cpp", "stock/daten/datalager.h", ""},
        {"partners/kunden/x.cpp", "orders/auftragsform/fauftrag.h",
         "partners (rank 5) may include orders only through orders/daten"},
        {"stock/x.cpp", "partners/daten/datakunde.h", "stock (rank 5) may not include partners (rank 5)"},
    };
    for (const auto& w : wege)
        EXPECT_EQ(mv::layers::check(t, QString::fromUtf8(w.datei), QString::fromUtf8(w.ziel)),
                  QString::fromUtf8(w.grund))
            << w.datei << " -> " << w.ziel;
}

// A business area that includes another's window header fails the walk with
// file and line; its data module passes; the sideways includes are counted
// per row, target row and folder inside it.
TEST(LayerTree, AWindowHeaderOfAnotherAreaFailsAndTheNeighboursAreCounted)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir d(tmp.path());
    schreiben(d, QStringLiteral("partners/daten/datakunde.h"), "#pragma once\n");
    schreiben(d, QStringLiteral("partners/kunden/fkunden.h"), "#pragma once\n");
    schreiben(d, QStringLiteral("stock/daten/datalager.h"), "#pragma once\n");
    schreiben(d, QStringLiteral("orders/daten/dataauftrag.h"), "#pragma once\n");
    // Only the second include is refused. The last one stays inside orders, so it is allowed and
    // must not turn up among the neighbours.
    schreiben(d, QStringLiteral("orders/form/fauftrag.cpp"),
              "#include \"partners/daten/datakunde.h\"\n"
              "#include \"partners/kunden/fkunden.h\"\n"
              "#include \"stock/daten/datalager.h\"\n"
              "#include \"orders/daten/dataauftrag.h\"\n");
    schreiben(d, QStringLiteral("partners/kunden/fkunden.cpp"),
              "#include \"partners/kunden/fkunden.h\"\n"
              "#include \"orders/daten/dataauftrag.h\"\n");

    const Table t = bereiche();
    const auto r = mv::layers::checkTree(t, tmp.path());
    QStringList gefunden;
    for (const auto& v : r.violations)
        gefunden << v.text();
    EXPECT_EQ(gefunden, QStringList{QStringLiteral("orders/form/fauftrag.cpp:2: #include \"partners/kunden/fkunden.h\": "
                                                   "orders (rank 5) may include partners only through partners/daten")});
    // The report counts refused includes too: "kunden 1" is the very include reported above as a
    // violation. Counts are split by the first folder inside the target row, and the includes that
    // orders and partners make within their own rows are missing.
    EXPECT_EQ(mv::layers::sidewaysReport(t, r), (QStringList{
                                                    QStringLiteral("orders -> partners: daten 1, kunden 1"),
                                                    QStringLiteral("orders -> stock: daten 1"),
                                                    QStringLiteral("partners -> orders: daten 1"),
                                                }));
}

// The rows of one rank that could include each other round are named; a
// table whose sideways entries all point one way has none.
TEST(LayerTable, SidewaysCyclesAreNamed)
{
    // Only sideways entries matter here, so no files are written. An empty kreise means that no
    // cycle may be reported.
    struct Fall {
        const char* tabelle;
        QStringList kreise;
    };
    // In the third table orders leads to stock, stock to purchasing and purchasing back to orders.
    // shipping reaches that round but nothing leads back to it, so it is not named. In the last
    // table admin is alone in its rank, and its "*" must not make it a neighbour of itself.
    const Fall faelle[] = {
        {"partners 5 -\norders 5 partners/daten\ninvoicing 5 orders/daten,partners/daten\n", {}},
        {"partners 5 orders/daten\norders 5 partners/daten\n",
         {QStringLiteral("partners -> orders -> partners")}},
        {"orders 5 stock/daten\npurchasing 5 orders\nstock 5 purchasing/daten\nshipping 5 stock/daten\n",
         {QStringLiteral("orders -> stock -> purchasing -> orders")}},
        // "*" names every row of its rank; another rank is no neighbour
        {"core 2 -\npartners 5 *\norders 5 partners/daten\n", {QStringLiteral("partners -> orders -> partners")}},
        {"core 2 -\npartners 5 -\norders 5 partners/daten\nadmin 6 *\n", {}},
    };
    for (const Fall& f : faelle) {
        QStringList fehler;
        const Table t = Table::parse(QString::fromUtf8(f.tabelle), &fehler);
        // A table with faults would make the cycle check meaningless, so this ends the whole test
        // instead of moving on to the next case.
        ASSERT_TRUE(fehler.isEmpty()) << qPrintable(fehler.join(QLatin1Char('\n')));
        EXPECT_EQ(mv::layers::sidewaysCycles(t), f.kreise) << f.tabelle;
    }
}
