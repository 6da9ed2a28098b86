// Reading project files: the structure, the report names, and clear errors
// with line and column for broken files.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/report/error.h"
#include "platform/report/project.h"
#include "platform/report/projectreader.h"
#include "schema/testing/testdatabase.h"

using namespace mv::report;

namespace {

// MV_REPORT_FIXTURES has to be a string literal: it is joined with the "/" at compile time, so a
// variable would not compile here.
QString fixture(const char* name)
{
    return QStringLiteral(MV_REPORT_FIXTURES "/") + QString::fromUtf8(name);
}

// a project with one report whose band holds the given lines
QString withBand(const QString& bandContent)
{
    return QStringLiteral("<reportproject version=\"1\">\n"
                          "  <report name=\"R\">\n"
                          "    <title height=\"10\">\n") +
           bandContent +
           QStringLiteral("\n    </title>\n"
                          "  </report>\n"
                          "</reportproject>\n");
}

} // namespace

TEST(ReportReader, ReadsTheFixtureProject)
{
    Project p(fixture("Artikelliste.rav"));
    p.open();
    EXPECT_EQ(p.reportNames(), (QStringList{QStringLiteral("Artikelliste"), QStringLiteral("Artikeletiketten")}));
    // The static call needs just the path, and has to give the same names in the same order as the
    // opened project.
    EXPECT_EQ(Project::reportNamesOf(fixture("Artikelliste.rav")), p.reportNames());
    // Report names are found in any case, but a name the file does not have makes selectReport
    // return false instead of throwing.
    EXPECT_TRUE(p.hasReport(QStringLiteral("artikelliste")));
    EXPECT_FALSE(p.selectReport(QStringLiteral("Rechnung")));
    EXPECT_TRUE(p.selectReport(QStringLiteral("ARTIKELLISTE")));
    // The spelling comes from the file and not from the caller: "ARTIKELLISTE" was asked for,
    // "Artikelliste" is selected.
    EXPECT_EQ(p.selectedReport(), QStringLiteral("Artikelliste"));
    // the declared parameter is set, with its default
    EXPECT_EQ(p.parameterList(), QStringList{QStringLiteral("iDRUCKID=0")});
    EXPECT_EQ(p.dataViewNames(), QStringList{QStringLiteral("LISTE")});
    // The SQL keeps its placeholder; the default 0 is not written into the text.
    EXPECT_TRUE(p.dataViewSql(QStringLiteral("liste")).contains(QStringLiteral(":iDRUCKID")));

    const ReportDef* r = p.report(QStringLiteral("Artikelliste"));
    // ASSERT ends the test here, as the lines below would dereference a null pointer.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->page.sizeName, QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(r->page.width, 210);
    EXPECT_DOUBLE_EQ(r->page.left, 15);
    // The size is asserted first because front() on an empty container is undefined.
    ASSERT_EQ(r->details.size(), 1u);
    const DetailDef& d = r->details.front();
    EXPECT_EQ(d.dataView, QStringLiteral("LISTE"));
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_TRUE(d.groups.front().header->repeat);
    ASSERT_TRUE(d.band.has_value());
    EXPECT_EQ(d.band->elements.size(), 4u);
    // font inherited from the report, overridden per element
    EXPECT_EQ(d.band->elements.front().font.family, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(d.band->elements.front().font.size, 9);
    EXPECT_DOUBLE_EQ(r->pageHeader->elements.front().font.size, 14);
    EXPECT_TRUE(r->pageHeader->elements.front().font.bold);
    const ReportDef* labels = p.report(QStringLiteral("Artikeletiketten"));
    EXPECT_DOUBLE_EQ(labels->page.width, 100);
    EXPECT_TRUE(labels->details.front().newPage);
}

TEST(ReportReader, ParametersKeepTheirOrderAndLines)
{
    Project p;
    p.setParameter(QStringLiteral("TmpAusgabe"), QStringLiteral("Drucker"));
    p.setParameter(QStringLiteral("iDRUCKID"), 4711);
    p.setParameter(QStringLiteral("TMPAUSGABE"), QStringLiteral("Datei"));  // same parameter, any case
    // Setting "TMPAUSGABE" replaces the value in place: the entry keeps its first position and its
    // first spelling, so the list starts with "TmpAusgabe=Datei" and has two entries, not three.
    EXPECT_EQ(p.parameterList(), (QStringList{QStringLiteral("TmpAusgabe=Datei"), QStringLiteral("iDRUCKID=4711")}));
    EXPECT_EQ(p.parameter(QStringLiteral("idruckid")).toInt(), 4711);
    // a parameter set before opening keeps its value over the file's default
    p.open(fixture("Artikelliste.rav"));
    // The file declares iDRUCKID with the default 0, yet the 4711 set before open() stays.
    EXPECT_EQ(p.parameter(QStringLiteral("iDRUCKID")).toInt(), 4711);
    p.setParameterList({QStringLiteral("A=1"), QStringLiteral("B"), QStringLiteral("C=x=y")});
    // An entry without "=" becomes a parameter with an empty value and is listed as "B="; further
    // "=" signs belong to the value, so "C=x=y" comes back whole.
    EXPECT_EQ(p.parameterList(), (QStringList{QStringLiteral("A=1"), QStringLiteral("B="), QStringLiteral("C=x=y")}));
    // setParameterList replaces the whole list and does not merge into it, so the parameters set
    // earlier are gone.
    EXPECT_FALSE(p.hasParameter(QStringLiteral("iDRUCKID")));
}

TEST(ReportReader, BrokenFilesGiveLineAndColumn)
{
    // One row is one broken project: its text, the line the error must name, counted from 1, and a
    // piece of the expected reason. The text alone decides the line, so a row that begins its band
    // with a line break expects 5 instead of 4.
    const struct {
        QString text;
        int line;
        const char* message;
    } cases[] = {
        // XML faults
        {withBand(QStringLiteral("      <text x=\"0\" width=\"10\" height=\"5\">offen")), 5, "Ungültiges XML"},
        {QStringLiteral("<reportproject version=\"1\">\n<report name=\"R\">\n</reportproject>\n"), 3, "Ungültiges XML"},
        // structure
        {QStringLiteral("<bericht/>"), 1, "<reportproject> erwartet"},
        {QStringLiteral("<reportproject version=\"2\"><report name=\"R\"/></reportproject>"), 1, "Version 2"},
        {QStringLiteral("<reportproject>\n<report name=\"R\"/></reportproject>"), 1, "version"},
        {QStringLiteral("<reportproject version=\"1\">\n</reportproject>"), 1, "keinen Report"},
        {withBand(QStringLiteral("      <txet x=\"0\" width=\"10\" height=\"5\"/>")), 4, "Unbekanntes Element <txet>"},
        {withBand(QStringLiteral("      <text x=\"0\" widht=\"10\" height=\"5\"/>")), 4, "Unbekanntes Attribut \"widht\""},
        {withBand(QStringLiteral("\n      <text x=\"1,5\" width=\"10\" height=\"5\"/>")), 5, "keine Zahl"},
        {withBand(QStringLiteral("      <text x=\"0\" height=\"5\"/>")), 4, "Breite"},
        {withBand(QStringLiteral("      <field x=\"0\" width=\"10\" height=\"5\"/>")), 4, "\"expr\""},
        {withBand(QStringLiteral("      <field x=\"0\" width=\"10\" height=\"5\" expr=\"Sum(\"/>")), 4, "Fehler im Ausdruck"},
        {withBand(QStringLiteral("      <text x=\"0\" width=\"10\" height=\"5\">Seite {PageNumber()</text>")), 4, "'{' ohne '}'"},
        {withBand(QStringLiteral("      <barcode x=\"0\" width=\"10\" height=\"5\" type=\"Strichcode\" expr=\"1\"/>")), 4,
         "Unbekannte Barcode-Art"},
        {withBand(QStringLiteral("      <text x=\"0\" width=\"10\" height=\"5\" color=\"blau-ish\">x</text>")), 4, "keine Farbe"},
        {withBand(QStringLiteral("      <image x=\"0\" width=\"10\" height=\"5\"/>")), 4, "file oder expr"},
        {QStringLiteral("<reportproject version=\"1\">\n<report name=\"R\">\n<detail dataview=\"FEHLT\">\n"
                        "<band height=\"5\"/></detail></report></reportproject>"),
         3, "unbekannte Datenansicht \"FEHLT\""},
        {QStringLiteral("<reportproject version=\"1\">\n<report name=\"R\">\n<page size=\"A99\"/>\n</report></reportproject>"),
         3, "Papierformat"},
        {QStringLiteral("<reportproject version=\"1\">\n<report name=\"R\"/>\n<report name=\"r\"/>\n</reportproject>"), 3,
         "doppelt"},
        {QStringLiteral("<reportproject version=\"1\">\n<dataview name=\"D\"/>\n<report name=\"R\"/></reportproject>"), 2,
         "SQL-Text oder connection"},
    };
    for (const auto& c : cases) {
        try {
            readProjectText(c.text, QStringLiteral("Test.rav"));
            // Reached when the reader accepts a broken text. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no error for:\n" << c.text.toStdString();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            // The table holds no columns, so this just asks for a real position;
            // MissingOrUnreadableFileIsAClearError checks an exact one.
            EXPECT_GT(e.column(), 0) << e.what();
            // The pieces contain umlauts and are plain char strings, hence the conversion from
            // UTF-8 before comparing.
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.message))) << e.what();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Test.rav, Zeile %1, Spalte ").arg(c.line))) << e.what();
        }
    }
}

TEST(ReportReader, DetailsNestedDeeperThanTheLimitAreAnError)
{
    // <detail> elements inside each other, the innermost with a band
    const auto project = [](int tiefe) {
        QString text = QStringLiteral("<reportproject version=\"1\">\n<dataview name=\"D\" connection=\"C\"/>\n"
                                      "<report name=\"R\">\n");
        for (int i = 0; i < tiefe; ++i)
            text += QStringLiteral("<detail dataview=\"D\">\n");
        text += QStringLiteral("<band height=\"5\"/>\n");
        for (int i = 0; i < tiefe; ++i)
            text += QStringLiteral("</detail>\n");
        return text + QStringLiteral("</report>\n</reportproject>\n");
    };
    // Exactly kMaxDetailDepth levels must still be read. The pointer d walks inside the project
    // held by p, so p has to stay alive until the last check.
    auto p = readProjectText(project(kMaxDetailDepth), QStringLiteral("Test.rav"));
    const DetailDef* d = &p->reports.front()->details.front();
    // Counting starts at 1 because d already points to the outermost detail; the loop ends at the
    // one without children.
    int tiefe = 1;
    for (; !d->details.empty(); d = &d->details.front())
        ++tiefe;
    EXPECT_EQ(tiefe, kMaxDetailDepth);
    EXPECT_TRUE(d->band.has_value());

    for (int zuTief : {kMaxDetailDepth + 1, 9500}) {
        try {
            readProjectText(project(zuTief), QStringLiteral("Test.rav"));
            ADD_FAILURE() << "no error for " << zuTief << " levels";
        } catch (const ReportError& e) {
            // the line of the first detail too many
            EXPECT_EQ(e.line(), 4 + kMaxDetailDepth) << e.what();
            EXPECT_TRUE(e.reason().contains(QStringLiteral("zu tief verschachtelt"))) << e.what();
        }
    }
}

TEST(ReportReader, MissingOrUnreadableFileIsAClearError)
{
    Project p(QStringLiteral("/nicht/vorhanden/Liste.rav"));
    try {
        p.open();
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("existiert nicht"))) << e.what();
    }
    // A failed open() must not leave the project marked as open; the same object is used again
    // below.
    EXPECT_FALSE(p.isOpen());

    // a broken file on disk names the file, line and column
    const QString path = QDir(mv::testing::testWorkDir()).filePath(QStringLiteral("Kaputt.rav"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reportproject version=\"1\">\n  <report name=\"Größe\">\n"
            "    <title height=\"5\">\n      <text x=\"0\" width=\"10\" height=\"5\" bold=\"vielleicht\"/>\n"
            "    </title>\n  </report>\n</reportproject>\n");
    // Closing writes the buffered text to disk before the project reads the file.
    f.close();
    // The destructor removes the file however the test ends, also when an unexpected exception
    // leaves it.
    struct Cleanup {
        QString path;
        ~Cleanup() { QFile::remove(path); }
    } cleanup{path};
    try {
        p.open(path);
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        // file() holds the full path, while message() starts with the bare file name.
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(e.line(), 5);
        // The faulty <text> stands on the fifth line after six spaces, so its "<" is column 7: the
        // position is that of the element, not of the attribute "bold".
        EXPECT_EQ(e.column(), 7);
        EXPECT_EQ(e.message(), QStringLiteral("Kaputt.rav, Zeile 5, Spalte 7: \"vielleicht\" ist kein Wahrheitswert "
                                              "(true/false) bei Attribut \"bold\" von <text>"));
    }
}
