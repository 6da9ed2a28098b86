// The whole chain over a real database: a project file whose data view
// reads the rows of one print id, rendered to PDF (checked with pdftotext
// and pdfinfo), HTML, RTF and a printer that writes PDF; master and detail
// rows with page numbers per document.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/error.h"
#include "platform/report/preview.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/report/writers.h"
#include "schema/testing/testdatabase.h"

using namespace mv::report;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(MV_REPORT_FIXTURES "/") + QString::fromUtf8(name);
}

// A failing program does not throw: its error output comes back as "<name failed: ...>", so a
// check that looks for text fails and can show the reason.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished also returns false when the program cannot be started, for example because
    // it is not installed. After 30 seconds the wait is given up, and the QProcess destructor ends
    // a process that is still running.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    // Without a "Pages:" line, as when pdfinfo failed, the result is -1, which matches no page
    // count expected here.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Pages count from 1 as in pdftotext, unlike Document::pageTexts, which counts from 0. The default
// 0 leaves out the range and gives the text of the whole file.
QString pdfText(const QString& path, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" sends the text to standard output, where run() reads it; without it pdftotext would
    // write a text file beside the PDF.
    args << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// Gives the tests a database with articles and print ids, an output folder and a project.
// GoogleTest builds a new fixture object for each test, so m_project starts unopened and no
// parameter carries over from one test to the next.
class ReportRenderTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since the tables below are created through its database and
        // transaction.
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table TEST_ARTIKEL (NUMMER integer not null primary key, GRUPPE varchar(10), "
                            "BEZEICHNUNG varchar(60), MENGE numeric(15,3), PREIS numeric(15,2))"));
        exec(QStringLiteral("create table TEST_DRUCK (DRUCKID integer, DATENSATZNR integer)"));
        mv::db::Query ins(m_db.get(), m_tr.get());
        ins.setSql(QStringLiteral("insert into TEST_ARTIKEL values (:NUMMER, :GRUPPE, :BEZEICHNUNG, :MENGE, :PREIS)"));
        mv::db::Query sel(m_db.get(), m_tr.get());
        sel.setSql(QStringLiteral("insert into TEST_DRUCK values (:DRUCKID, :NR)"));
        // 60 articles in three groups under print id 7, five more under 8
        for (int i = 1; i <= 65; ++i) {
            // The last five articles get numbers well apart from the first sixty: i = 61 gives 101
            // and i = 65 gives 105. A row of the wrong print id is then easy to spot in the
            // output.
            const int nr = i <= 60 ? i : 100 + i - 60;
            ins.paramByName("NUMMER").setAsInteger(nr);
            ins.paramByName("GRUPPE").setAsString(i <= 20 ? QStringLiteral("A") : i <= 40 ? QStringLiteral("B") : QStringLiteral("C"));
            ins.paramByName("BEZEICHNUNG").setAsString(QStringLiteral("Mutter Größe M%1").arg(nr));
            // Quantity and price follow from the number, so expected values can be worked out:
            // article 33 has 33 * 0.25 = 8.25 pieces and costs 33 * 1.5 = 49.50.
            ins.paramByName("MENGE").setAsDouble(nr * 0.25);
            ins.paramByName("PREIS").setAsDouble(nr * 1.5);
            ins.execSql();
            sel.paramByName("DRUCKID").setAsInteger(i <= 60 ? 7 : 8);
            sel.paramByName("NR").setAsInteger(nr);
            sel.execSql();
        }
        // The project is handed the database but not this transaction, so the rows must be
        // committed for it to see them.
        m_tr->commit();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        m_dir = QDir(mv::testing::testWorkDir()).filePath(QStringLiteral("report_%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(m_dir);
    }

    void TearDown() override
    {
        // The output folder goes first, then the base class takes down what it set up.
        QDir(m_dir).removeRecursively();
        DatabaseTest::TearDown();
    }

    QString out(const QString& name) const { return QDir(m_dir).filePath(name); }

    // Leaves the project ready to render, with the file open, the database set and the list
    // selected. Tests that want the labels select that report afterwards.
    void openList(int printId)
    {
        m_project.open(fixture("Artikelliste.rav"));
        m_project.setDatabase(m_db.get());
        m_project.setParameter(QStringLiteral("iDRUCKID"), QString::number(printId));
        // ASSERT in a helper leaves just the helper, not the calling test, and it compiles here
        // because the function returns void.
        ASSERT_TRUE(m_project.selectReport(QStringLiteral("Artikelliste")));
    }

    Project m_project;
    QString m_dir;
};

} // namespace

TEST_F(ReportRenderTest, ListOfOnePrintIdAsPdf)
{
    openList(7);
    ReportSystem system;
    system.setDestination(ReportSystem::Destination::File);
    system.setFileFormat(ReportSystem::FileFormat::Pdf);
    const QString pdf = out(QStringLiteral("Artikelliste.pdf"));
    // A PDF that already exists must not be able to satisfy the page count below.
    QFile::remove(pdf);
    system.setOutputFile(pdf);
    QStringList events;
    system.onPrint = [&](Project& p) { events << QStringLiteral("print ") + p.selectedReport(); };
    system.onAfterPrint = [&](Project&) { events << QStringLiteral("after"); };
    system.onAfterPreview = [&](Project&) { events << QStringLiteral("preview"); };

    // The result matches the number of pages, which pdfinfo then confirms on the file itself.
    EXPECT_EQ(system.execute(m_project), 2);
    // For file output onPrint comes first and onAfterPrint last; onAfterPreview must not be
    // called, though it is set.
    EXPECT_EQ(events, (QStringList{QStringLiteral("print Artikelliste"), QStringLiteral("after")}));
    EXPECT_EQ(pdfPages(pdf), 2);

    const QString page1 = pdfText(pdf, 1);
    const QString page2 = pdfText(pdf, 2);
    // The sums follow from price = number * 1.5. Group A has the numbers 1 to 20, which add up to
    // 210, so 315,00. Groups B and C add up to 610 and 1010, which gives 915,00 and 1.515,00, and
    // the total is 2.745,00. Point and comma are the German separators.
    for (const char* text : {"Artikelliste", "Druck-ID 7", "Gruppe A", "Bezeichnung", "Mutter Größe M1", "Mutter Größe M20",
                             "Summe Gruppe A (20 Artikel)", "315,00", "Gruppe B", "Mutter Größe M33", "Seite 1 von 2"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(text))) << text << "\n" << page1.toStdString();
    // group B goes on with its header repeated; the rest of the list and the totals
    for (const char* text : {"Artikelliste", "Bezeichnung", "Gruppe B", "Mutter Größe M34", "Summe Gruppe B (20 Artikel)",
                             "915,00", "Gruppe C", "Mutter Größe M60", "Summe Gruppe C (20 Artikel)", "1.515,00",
                             "Gesamtsumme (60 Artikel)", "2.745,00", "Seite 2 von 2"})
        EXPECT_TRUE(page2.contains(QString::fromUtf8(text))) << text << "\n" << page2.toStdString();
    // The page break falls between articles 33 and 34, inside group B; a changed row height or
    // margin in the fixture would move it.
    EXPECT_FALSE(page1.contains(QStringLiteral("Mutter Größe M34")));
    EXPECT_FALSE(page2.contains(QStringLiteral("Gruppe A")));
    // Menge of articles 1 and 33 on page 1, of article 60 on page 2
    EXPECT_TRUE(page1.contains(QStringLiteral("0,250")));
    // Article 33 is the last on page 1: 33 * 0.25 = 8.25, shown with three decimals.
    EXPECT_TRUE(page1.contains(QStringLiteral("8,250")));
    EXPECT_TRUE(page2.contains(QStringLiteral("15,000")));
    // rows of the other print id stay out
    EXPECT_FALSE((page1 + page2).contains(QStringLiteral("M101")));
}

// The file's default for iDRUCKID is 0, and no row of TEST_DRUCK has that id. An empty result must
// still give one page with its heading and a total over 0 articles.
TEST_F(ReportRenderTest, DefaultParameterSelectsNothingAndTheListStaysOnePage)
{
    m_project.open(fixture("Artikelliste.rav"));
    m_project.setDatabase(m_db.get());
    m_project.selectReport(QStringLiteral("Artikelliste"));
    const Document doc = m_project.render();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Gesamtsumme (0 Artikel)")));
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Druck-ID 0")));
}

TEST_F(ReportRenderTest, LabelsOnePerPageWithBarcodes)
{
    openList(8);
    // Selecting another report keeps the open project, its database and print id 8, whose five
    // articles give five labels.
    ASSERT_TRUE(m_project.selectReport(QStringLiteral("Artikeletiketten")));
    const Document doc = m_project.render();
    ASSERT_EQ(doc.pageCount(), 5);
    // Document sizes are in millimetres, while pdfinfo reports points: 100 / 25.4 * 72 is about
    // 283, and 50 mm give about 142.
    EXPECT_DOUBLE_EQ(doc.pageSize.width(), 100);
    const QString pdf = out(QStringLiteral("Etiketten.pdf"));
    writePdf(doc, pdf);
    EXPECT_EQ(pdfPages(pdf), 5);
    // Page 3 holds the third of the articles 101 to 105.
    const QString text = pdfText(pdf, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Mutter Größe M103"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ART-103"))) << text.toStdString();  // the barcode's readable text
    // 100 x 50 mm
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Page size:       283 x 142 pts")))
        << run(QStringLiteral("pdfinfo"), {pdf}).toStdString();
}

TEST_F(ReportRenderTest, HtmlAndRtfHoldTheTextsInOrder)
{
    openList(7);
    ReportSystem system;
    system.setDestination(ReportSystem::Destination::File);
    ReportSystem::FileFormat format;
    // Blanks around the format name and its case do not matter: " html " and "Rtf" are both
    // understood. The format comes back through the second argument, and the return value tells
    // whether the name was known.
    ASSERT_TRUE(ReportSystem::fileFormatFromText(QStringLiteral(" html "), format));
    system.setFileFormat(format);
    const QString html = out(QStringLiteral("Liste.html"));
    system.setOutputFile(html);
    system.execute(m_project);
    QFile h(html);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString htmlText = QString::fromUtf8(h.readAll());
    EXPECT_TRUE(htmlText.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(htmlText.contains(QStringLiteral("<title>Artikelliste</title>")));
    EXPECT_TRUE(htmlText.contains(QStringLiteral("<table")));
    // The "<" after the article number is the start of the closing tag; without it "M1" would also
    // be found in "M10".
    const QStringList order{QStringLiteral("Gruppe A"), QStringLiteral("Mutter Größe M1<"), QStringLiteral("Summe Gruppe A (20 Artikel)"),
                            QStringLiteral("Seite 1 von 2"), QStringLiteral("Mutter Größe M34<"), QStringLiteral("2.745,00"),
                            QStringLiteral("Seite 2 von 2")};
    // Each search starts at the place of the last hit, so a text that stands too early in the file
    // is not found.
    qsizetype at = 0;
    for (const QString& t : order) {
        const qsizetype found = htmlText.indexOf(t, at);
        EXPECT_GT(found, at) << t.toStdString();
        // A text that is missing gives -1; the maximum then keeps the old position, so the texts
        // after it are still checked from there.
        at = std::max(at, found);
    }
    // a detail row is one table row with its four cells
    const auto row = QRegularExpression(QStringLiteral("<tr><td[^>]*>5</td><td[^>]*>Mutter Größe M5</td><td[^>]*>1,250</td><td[^>]*>7,50</td></tr>"));
    // Article 5 has 5 * 0.25 = 1.25 pieces and a price of 5 * 1.5 = 7.50, shown as 1,250 and 7,50.
    EXPECT_TRUE(row.match(htmlText).hasMatch());

    ASSERT_TRUE(ReportSystem::fileFormatFromText(QStringLiteral("Rtf"), format));
    system.setFileFormat(format);
    const QString rtf = out(QStringLiteral("Liste.rtf"));
    system.setOutputFile(rtf);
    // The same system and project run a second time, so execute() must leave both usable for
    // another format and file.
    system.execute(m_project);
    QFile r(rtf);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QByteArray rtfText = r.readAll();
    EXPECT_TRUE(rtfText.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtfText.contains("\\trowd"));
    // RTF writes characters outside ASCII as hex bytes of the code page named in its header: in
    // 1252 ö is f6 and ß is df.
    EXPECT_TRUE(rtfText.contains("Mutter Gr\\'f6\\'dfe M5\\cell"));
    EXPECT_TRUE(rtfText.contains("Summe Gruppe A (20 Artikel)"));
    EXPECT_TRUE(rtfText.contains("\\page"));
    EXPECT_TRUE(rtfText.trimmed().endsWith('}'));
    EXPECT_LT(rtfText.indexOf("Gruppe A"), rtfText.indexOf("Gesamtsumme"));

    EXPECT_FALSE(ReportSystem::fileFormatFromText(QStringLiteral("docx"), format));
}

TEST_F(ReportRenderTest, PrinterPathAndMissingPrinter)
{
    openList(7);
    const Document doc = m_project.render();
    // the printer path of the engine, onto a printer that writes PDF
    QPrinter printer(QPrinter::HighResolution);
    // PDF output needs no installed printer, so the drawing code for printers can run on a machine
    // that has none.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = out(QStringLiteral("Gedruckt.pdf"));
    printer.setOutputFileName(pdf);
    PrinterDevice device;
    device.setCopies(0);
    // A copy count of 0 is raised to 1.
    EXPECT_EQ(device.copies(), 1);
    device.setJobTitle(QStringLiteral("Artikelliste"));
    device.configure(printer);
    printDocument(doc, printer);
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(pdfText(pdf, 2).contains(QStringLiteral("Seite 2 von 2")));

    // no such printer: not selected, and printing to it is a clear error
    EXPECT_FALSE(device.selectPrinter(QStringLiteral("Gibt es nicht 4711")));
    EXPECT_FALSE(device.selectTray(QStringLiteral("Fach 9")));
    // An empty tray name is accepted, unlike a name the printer does not have.
    EXPECT_TRUE(device.selectTray(QString()));
    ReportSystem system;
    system.setDestination(ReportSystem::Destination::Printer);
    // This is the system's own device, not the one configured above, so the missing printer has to
    // be asked for again.
    ASSERT_FALSE(system.printer().selectPrinter(QStringLiteral("Gibt es nicht 4711")));
    bool after = false;
    system.onAfterPrint = [&](Project&) { after = true; };
    // Printing is tried just where the machine has no printer at all; elsewhere the block is
    // skipped and nothing is sent to a printer.
    if (PrinterDevice::printerNames().isEmpty()) {
        EXPECT_THROW(system.execute(m_project), ReportError);
        EXPECT_FALSE(after);
    }
}

TEST_F(ReportRenderTest, FileOutputThatFailsLeavesNoFile)
{
    openList(7);
    ReportSystem system;
    system.setDestination(ReportSystem::Destination::File);
    bool after = false;
    system.onAfterPrint = [&](Project&) { after = true; };
    // a file where the folder should be
    const QString blocker = out(QStringLiteral("keinordner"));
    QFile b(blocker);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();
    // A path below a regular file cannot be created as a folder, which makes the output fail on
    // any platform and with any user rights.
    system.setOutputFile(blocker + QStringLiteral("/Liste.pdf"));
    EXPECT_THROW(system.execute(m_project), ReportError);
    EXPECT_FALSE(after);
    system.setOutputFile(QString());
    // An empty file name is an error as well; no default name is made up.
    EXPECT_THROW(system.execute(m_project), ReportError);
    // a missing folder is created
    system.setOutputFile(out(QStringLiteral("neu/unter/Liste.pdf")));
    system.execute(m_project);
    // The flag was still false after both failures, so it is this run that set it.
    EXPECT_TRUE(after);
    EXPECT_EQ(pdfPages(out(QStringLiteral("neu/unter/Liste.pdf"))), 2);
}

TEST_F(ReportRenderTest, DocumentsWithPositionsNumberTheirOwnPages)
{
    exec(QStringLiteral("create table TEST_KOPF (NUMMER integer, KUNDE varchar(40))"));
    exec(QStringLiteral("create table TEST_POS (KOPF integer, POS integer, TEXT varchar(40), BETRAG numeric(15,2))"));
    exec(QStringLiteral("insert into TEST_KOPF values (1, 'Kunde Eins')"));
    exec(QStringLiteral("insert into TEST_KOPF values (2, 'Kunde Zwei')"));
    mv::db::Query ins(m_db.get(), m_tr.get());
    ins.setSql(QStringLiteral("insert into TEST_POS values (:KOPF, :POS, :TEXT, :BETRAG)"));
    // Invoice 1 gets three positions and invoice 2 gets forty, at 10 each, so the sums must be
    // 30,00 and 400,00.
    for (int k = 1; k <= 2; ++k)
        for (int p = 1; p <= (k == 1 ? 3 : 40); ++p) {
            ins.paramByName("KOPF").setAsInteger(k);
            ins.paramByName("POS").setAsInteger(p);
            ins.paramByName("TEXT").setAsString(QStringLiteral("Position %1.%2").arg(k).arg(p));
            ins.paramByName("BETRAG").setAsDouble(10);
            ins.execSql();
        }
    m_tr->commit();
    // The view POS takes :NUMMER from the current row of KOPF, as VON is the one parameter the
    // test sets; that ties the positions to their invoice. In the SQL, ">=" may stand as it is,
    // but a "<" would have to be escaped for XML.
    m_project.openText(QStringLiteral(R"~(<reportproject version="1">
<dataview name="KOPF">select NUMMER, KUNDE from TEST_KOPF where NUMMER >= :VON order by NUMMER</dataview>
<dataview name="POS">select POS, TEXT, BETRAG from TEST_POS where KOPF = :NUMMER order by POS</dataview>
<report name="Rechnung">
  <page width="100" height="80" left="5" top="5" right="5" bottom="5"/>
  <pagefooter height="5"><text width="90" height="5">{KOPF.KUNDE} Seite {PageNumber()} von {PageCount()}</text></pagefooter>
  <detail dataview="KOPF" newpage="true" resetpagenumber="true">
    <band height="8"><text width="90" height="6" bold="true">Rechnung {NUMMER} an {KUNDE}</text></band>
    <detail dataview="POS">
      <header height="5" repeat="true"><text width="90" height="5">Pos. Text Betrag</text></header>
      <band height="5"><field width="10" height="5" expr="POS"/><field x="10" width="50" height="5" expr="TEXT"/></band>
      <footer height="5"><text width="90" height="5">Summe {Sum(BETRAG):#,##0.00}</text></footer>
    </detail>
  </detail>
</report>
</reportproject>)~"),
                       QStringLiteral("Rechnung.rav"));
    m_project.setDatabase(m_db.get());
    m_project.setParameter(QStringLiteral("VON"), 1);
    m_project.selectReport(QStringLiteral("Rechnung"));
    const Document doc = m_project.render();
    // invoice 1 on one page; invoice 2: 40 positions on 60 mm of rows
    ASSERT_GE(doc.pageCount(), 4);
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Kunde Eins Seite 1 von 1")));
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Summe 30,00")));
    const int last = doc.pageCount() - 1;
    // Page index 0 belongs to invoice 1, so invoice 2 has one page less than the document. Its
    // numbering starts again at 1, and PageCount() counts its own pages.
    const QString count = QString::number(doc.pageCount() - 1);
    EXPECT_TRUE(doc.pageTexts(1).contains(QStringLiteral("Kunde Zwei Seite 1 von ") + count));
    // Both %1 are filled by the single arg() call, so the last page must show its number equal to
    // the count.
    EXPECT_TRUE(doc.pageTexts(last).contains(QStringLiteral("Kunde Zwei Seite %1 von %1").arg(count)));
    EXPECT_TRUE(doc.pageTexts(last).contains(QStringLiteral("Summe 400,00")));
    EXPECT_TRUE(doc.pageTexts(2).contains(QStringLiteral("Pos. Text Betrag")));  // repeated above the positions
    EXPECT_FALSE(doc.pageTexts(1).contains(QStringLiteral("Position 1.1")));
}

TEST_F(ReportRenderTest, PreviewNavigatesZoomsAndPrintsThroughItsHandler)
{
    openList(7);
    ReportSystem system;
    system.setDestination(ReportSystem::Destination::Preview);
    // A modal preview would hold execute() until the window is closed; this way it returns and the
    // test can work the window.
    system.setModalPreview(false);
    system.setStatusTitle(QStringLiteral("Artikelliste Vorschau "));
    bool closed = false;
    system.onAfterPreview = [&](Project&) { closed = true; };
    system.execute(m_project);
    PreviewWindow* w = system.lastPreview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Artikelliste Vorschau "));
    EXPECT_EQ(w->pageCount(), 2);
    EXPECT_EQ(w->currentPage(), 0);
    w->nextPage();
    w->nextPage();
    // The second nextPage() has nowhere to go on two pages and stays on the last one, index 1.
    EXPECT_EQ(w->currentPage(), 1);
    w->firstPage();
    EXPECT_EQ(w->currentPage(), 0);
    w->setZoom(1.0);
    w->zoomIn();
    // A zoom step is 0.25 here: 1.0 goes up to 1.25, and two steps back give 0.75.
    EXPECT_DOUBLE_EQ(w->zoom(), 1.25);
    w->zoomOut();
    w->zoomOut();
    EXPECT_DOUBLE_EQ(w->zoom(), 0.75);
    w->fitWidth();
    // The fitted zoom depends on the size of the window, so no exact value is expected.
    EXPECT_GT(w->zoom(), 0.1);
    EXPECT_TRUE(w->printAllowed());
    int printed = 0;
    w->setPrintHandler([&](PreviewWindow& pw) { printed = pw.pageCount(); });
    w->print();
    // print() hands the window to the handler, which notes its page count; no printer is involved.
    EXPECT_EQ(printed, 2);
    // the page is drawn: dark text pixels on white paper
    w->setZoom(1.0);
    // grab() draws the widget into a pixmap, so the check does not depend on the window being in
    // front.
    const QImage shot = w->grab().toImage();
    int dark = 0;
    // Every second pixel in both directions is looked at, a quarter of the picture; each
    // comparison adds 1 for a dark pixel and 0 otherwise.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 60;
    EXPECT_GT(dark, 50);
    w->close();
    // Events posted by closing the window are handled here, before the test looks at what
    // onAfterPreview has set.
    QCoreApplication::processEvents();
    EXPECT_TRUE(closed);
}
