// The layout over data connections (no database): page breaks, repeated
// group headers, page numbers per group, sums by scope, growing texts,
// letterhead overlays, barcodes, and errors with their place in the file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/db/memorydataset.h"
#include "platform/report/error.h"
#include "platform/report/project.h"
#include "schema/testing/testdatabase.h"

using namespace mv::report;
using mv::db::FieldType;
using mv::db::MemoryDataSet;

namespace {

struct Row {
    int nr;
    const char* gruppe;
    double betrag;
};

// Gives each test its own dataset and project. A test calls fill() for the rows and open() for the
// project text, then render() on m_project, and checks the items of the returned Document in
// millimetres. Nothing is painted unless a test does so itself.
class ReportLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_data.addFieldDef(QStringLiteral("NR"), FieldType::Integer);
        m_data.addFieldDef(QStringLiteral("GRUPPE"), FieldType::String, 10);
        m_data.addFieldDef(QStringLiteral("BETRAG"), FieldType::Float);
        m_data.addFieldDef(QStringLiteral("TEXT"), FieldType::String, 400);
        m_data.createDataSet();
    }

    // Appends and posts row by row, which leaves the dataset on the last row; tests that need
    // another position move it themselves.
    void fill(const std::vector<Row>& rows)
    {
        for (const Row& r : rows) {
            m_data.append();
            m_data.fieldByName("NR").setAsInteger(r.nr);
            m_data.fieldByName("GRUPPE").setAsString(QString::fromUtf8(r.gruppe));
            m_data.fieldByName("BETRAG").setAsDouble(r.betrag);
            m_data.post();
        }
    }

    // a project over the data connection "Daten" (view D)
    void open(const QString& reportBody, const QString& page = QStringLiteral("<page width=\"100\" height=\"60\" left=\"5\" top=\"5\" right=\"5\" bottom=\"5\"/>"))
    {
        m_project.openText(QStringLiteral("<reportproject version=\"1\">\n"
                                          "<dataview name=\"D\" connection=\"Daten\"/>\n"
                                          "<report name=\"R\" title=\"Test\">\n") +
                               page + QLatin1Char('\n') + reportBody +
                               QStringLiteral("\n</report>\n</reportproject>\n"),
                           QStringLiteral("Test.rav"));
        DataConnection c;
        c.dataSet = &m_data;
        m_project.setDataConnection(QStringLiteral("Daten"), c);
        ASSERT_TRUE(m_project.selectReport(QStringLiteral("R")));
    }

    // Compares the whole text and returns the first match, or null if the page has none. The
    // pointer leads into doc and is valid as long as doc lives unchanged.
    static const PageItem* item(const Document& doc, int page, const QString& text)
    {
        for (const PageItem& it : doc.pages[size_t(page)].items)
            if (it.text == text)
                return &it;
        return nullptr;
    }

    // Declared before the project, so that it is destroyed after it; the project's connection
    // points here.
    MemoryDataSet m_data;
    Project m_project;
};

} // namespace

TEST_F(ReportLayoutTest, PageBreaksRepeatGroupHeadersAndNumberPagesPerGroup)
{
    // The body of a page has 60 - 2 * 5 - 8 - 6 = 36 mm. Group A needs 6 + 3 * 5 + 6 = 27. In
    // group B the header leaves 30 mm, room for six rows; the other four need 6 + 20 + 6 = 32 mm
    // with the repeated header and the footer.
    std::vector<Row> rows{{1, "A", 1}, {2, "A", 2}, {3, "A", 3}};
    for (int i = 0; i < 10; ++i)
        rows.push_back({10 + i, "B", 10});
    rows.push_back({30, "C", 0.5});
    fill(rows);
    open(QStringLiteral(R"~(
<pageheader height="8"><text width="90" height="5">Kopf {PageNumber()}/{PageCount()}</text></pageheader>
<pagefooter height="6"><text width="90" height="5">Seite {PageNumber()} von {PageCount()}</text></pagefooter>
<detail dataview="D">
  <group name="G" expr="GRUPPE" newpage="true" resetpagenumber="true">
    <header height="6" repeat="true"><text width="90" height="5">Gruppe {GRUPPE}</text></header>
    <footer height="6"><text width="90" height="5">Summe {GRUPPE} {Sum(BETRAG):0.00} in {Count()}</text></footer>
  </group>
  <band height="5"><field width="20" height="5" expr="NR"/><field x="20" width="10" height="5" expr="RowNumber()"/></band>
</detail>)~"));
    const Document doc = m_project.render();
    // A on page 1; B: 6 rows fill page 2, 4 more on page 3; C on page 4
    ASSERT_EQ(doc.pageCount(), 4);
    // resetpagenumber restarts both numbers with a group: B has pages 1 and 2 of 2 although the
    // document has four.
    const QStringList footers{QStringLiteral("Seite 1 von 1"), QStringLiteral("Seite 1 von 2"), QStringLiteral("Seite 2 von 2"),
                              QStringLiteral("Seite 1 von 1")};
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(doc.pageTexts(p).contains(footers[p])) << p << ": " << doc.pageTexts(p).join(QLatin1Char('|')).toStdString();
        // mid(6) cuts "Seite " off: "1 von 2" becomes "1/2", the form of the page header.
        EXPECT_TRUE(doc.pageTexts(p).contains(QStringLiteral("Kopf ") + footers[p].mid(6).replace(QStringLiteral(" von "), QStringLiteral("/"))));
    }
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Summe A 6,00 in 3")));
    // the group header is repeated above the rest of group B
    EXPECT_TRUE(doc.pageTexts(2).contains(QStringLiteral("Gruppe B")));
    EXPECT_TRUE(doc.pageTexts(2).contains(QStringLiteral("Summe B 100,00 in 10")));
    EXPECT_FALSE(doc.pageTexts(1).contains(QStringLiteral("Summe B 100,00 in 10")));
    EXPECT_TRUE(doc.pageTexts(3).contains(QStringLiteral("Summe C 0,50 in 1")));
    // the seventh row of B opens page 3 below the repeated header
    const PageItem* row16 = item(doc, 2, QStringLiteral("16"));
    ASSERT_NE(row16, nullptr);
    // Top margin 5, page header 8 and group header 6 put the row at 19 mm.
    EXPECT_DOUBLE_EQ(row16->rect.top(), 5 + 8 + 6);
    EXPECT_EQ(item(doc, 1, QStringLiteral("16")), nullptr);
    // row numbers count within the detail, not the group
    EXPECT_TRUE(doc.pageTexts(3).contains(QStringLiteral("14")));
    // the page footer sits at the bottom of every page
    EXPECT_DOUBLE_EQ(item(doc, 3, QStringLiteral("Seite 1 von 1"))->rect.top(), 60 - 5 - 6);
}

// Checks the same sum in different scopes: the page footer adds up its own page, the page header
// carries over the pages before, the group footer covers its group, and detail footer and summary
// the whole list.
TEST_F(ReportLayoutTest, SumsByScopeAndCarryOver)
{
    std::vector<Row> rows;
    // The amount equals the number, so printed row numbers can be added up in place of amounts. A
    // sums to 55, B to 155, together 210.
    for (int i = 1; i <= 20; ++i)
        rows.push_back({i, i <= 10 ? "A" : "B", double(i)});
    fill(rows);
    open(QStringLiteral(R"~(
<pageheader height="5"><text width="90" height="5">Übertrag {Sum(BETRAG, 'report'):0.00}</text></pageheader>
<pagefooter height="5"><text width="90" height="5">Seitensumme {Sum(BETRAG):0.00}</text></pagefooter>
<detail dataview="D">
  <group name="G" expr="GRUPPE">
    <footer height="5"><text width="90" height="5">{GRUPPE}: n={Count()} min={Min(BETRAG)} max={Max(BETRAG)} avg={Avg(BETRAG)}</text></footer>
  </group>
  <band height="4"><field width="20" height="4" expr="NR"/></band>
  <footer height="5"><text width="90" height="5">Liste {Sum(BETRAG)} / A bisher {Sum(BETRAG, 'G')}</text></footer>
</detail>
<summary height="5"><text width="90" height="5">Gesamt {Sum(BETRAG)} in {Count()}</text></summary>)~"));
    const Document doc = m_project.render();
    // 40 mm body per page: rows of 4 mm
    ASSERT_GE(doc.pageCount(), 2);
    double carried = 0;
    double pageSums = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        double pageSum = 0;
        // Only the row numbers read as integers; the other texts contain words and toInt fails on
        // them. The page's expected sum thus comes from what is printed there, wherever the page
        // breaks fall.
        for (const PageItem& it : doc.pages[size_t(p)].items) {
            bool ok = false;
            const int nr = it.text.toInt(&ok);
            if (ok)
                pageSum += nr;
        }
        // carried still holds the sum of the earlier pages here, 0 on the first one; it is raised
        // after both checks.
        EXPECT_TRUE(doc.pageTexts(p).contains(QStringLiteral("Übertrag %1,00").arg(carried))) << p;
        EXPECT_TRUE(doc.pageTexts(p).contains(QStringLiteral("Seitensumme %1,00").arg(pageSum))) << p;
        carried += pageSum;
        pageSums += pageSum;
    }
    // no row lost or printed twice: 1 + 2 + ... + 20 = 210
    EXPECT_EQ(pageSums, 210);
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all << doc.pageTexts(p);
    EXPECT_TRUE(all.contains(QStringLiteral("A: n=10 min=1 max=10 avg=5,5")));
    EXPECT_TRUE(all.contains(QStringLiteral("B: n=10 min=11 max=20 avg=15,5")));
    EXPECT_TRUE(all.contains(QStringLiteral("Liste 210 / A bisher 155")));  // group B's running sum
    EXPECT_TRUE(all.contains(QStringLiteral("Gesamt 210 in 20")));
}

TEST_F(ReportLayoutTest, GrowingTextPushesTheNextBandAndHeadersKeepTheirRows)
{
    fill({{1, "A", 1}, {2, "A", 2}});
    // fill() left the dataset on row 2; the long text belongs to row 1, and row 2 keeps an empty
    // one.
    m_data.first();
    m_data.edit();
    m_data.fieldByName("TEXT").setAsString(QStringLiteral("Ein langer Text, der in dem schmalen Feld über mehrere Zeilen "
                                                          "umbrochen werden muss, damit nichts verloren geht."));
    m_data.post();
    open(QStringLiteral(R"~(
<detail dataview="D">
  <band height="5">
    <field name="lang" width="30" height="4" grow="true" expr="TEXT"/>
    <field name="nr" x="40" width="10" height="4" expr="NR"/>
  </band>
</detail>)~"));
    const Document doc = m_project.render();
    ASSERT_EQ(doc.pageCount(), 1);
    std::vector<const PageItem*> texts, numbers;
    // The band has two fields, so an item not named "lang" is a number. The pointers lead into
    // doc, which must outlive them.
    for (const PageItem& it : doc.pages[0].items)
        (it.name == QLatin1String("lang") ? texts : numbers).push_back(&it);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_GT(texts[0]->rect.height(), 12);  // several lines
    EXPECT_TRUE(texts[0]->wrap);
    // The grown field stretches its 5 mm band, and the next row starts exactly at its lower edge.
    EXPECT_DOUBLE_EQ(numbers[1]->rect.top(), texts[0]->rect.bottom());
    EXPECT_DOUBLE_EQ(texts[1]->rect.height(), 4);  // the empty text keeps its height
}

// One project is rendered twice with a different TmpAusgabe. The overlays' visible expression
// hides the letterhead for "Drucker" and shows it for another value, while the text added by the
// program appears on page 1 both times.
TEST_F(ReportLayoutTest, LetterheadOverlaysFollowThePrintKindAndPages)
{
    const QString dir = QDir(mv::testing::testWorkDir()).filePath(QStringLiteral("briefkopf_%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    // Removes the folder even when an ASSERT ends the test early. It is declared before the file
    // f, so f is closed before the folder goes.
    struct Cleanup {
        QString dir;
        ~Cleanup() { QDir(dir).removeRecursively(); }
    } cleanup{dir};
    for (const auto& [name, color] : {std::pair{"Kopf1.png", Qt::red}, std::pair{"Kopf2.png", Qt::blue}}) {
        QImage img(40, 10, QImage::Format_RGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
    std::vector<Row> rows;
    // The page body has 50 mm; below the 20 mm title fit six rows of 5 mm, and the other nine go
    // to page 2.
    for (int i = 1; i <= 15; ++i)
        rows.push_back({i, "A", 1});
    fill(rows);
    const QString path = QDir(dir).filePath(QStringLiteral("Brief.rav"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(R"~(<reportproject version="1">
<dataview name="D" connection="Daten"/>
<report name="Brief">
  <page width="100" height="60" left="5" top="5" right="5" bottom="5"/>
  <overlay pages="first" visible="Param.TmpAusgabe &lt;&gt; 'Drucker'">
    <image name="kopf1" width="100" height="10" file="Kopf1.png" scale="stretch"/>
  </overlay>
  <overlay pages="notfirst" visible="Param.TmpAusgabe &lt;&gt; 'Drucker'">
    <image name="kopf2" width="100" height="10" expr="Param.Folgeseite"/>
    <image name="fehlt" y="50" width="10" height="10" file="gibtesnicht.jpg"/>
  </overlay>
  <title height="20"><richtext name="gruss" width="90" height="5" grow="true" expr="Param.Gruss"/></title>
  <detail dataview="D"><band height="5"><field width="20" height="5" expr="NR"/></band></detail>
</report>
</reportproject>)~");
    f.close();
    // Opened by its path, unlike in open(): the relative picture names are looked up in the
    // project's folder.
    m_project.open(path);
    DataConnection c;
    c.dataSet = &m_data;
    // Written "Daten" in the project: connection names match in any case.
    m_project.setDataConnection(QStringLiteral("daten"), c);
    m_project.selectReport(QStringLiteral("Brief"));
    m_project.setParameter(QStringLiteral("Folgeseite"), QStringLiteral("Kopf2.png"));
    m_project.setParameter(QStringLiteral("Gruss"), QStringLiteral("{\\rtf1\\ansi Mit freundlichen Gr\\'fc\\'dfen\\par}"));
    // what the print dialog does for a fax: a text on the first page
    ElementDef fax;
    fax.kind = ElementDef::Kind::Field;
    fax.name = QStringLiteral("lTmpTobitFaxNr");
    fax.expr = Expression::parse(QStringLiteral("Param.TmpTobitFaxNr"));
    fax.x.value = fax.y.value = 1;
    fax.width.value = 50;
    fax.height.value = 5;
    fax.color = Qt::red;
    // Added to the loaded report itself, so it is part of both renderings below.
    m_project.report(QStringLiteral("Brief"))->addOverlayElement(fax);
    m_project.setParameter(QStringLiteral("TmpTobitFaxNr"), QStringLiteral("@@number 0711123"));

    // Collects the named items in the order of the page; the NR fields have no name and stay out.
    auto names = [](const Document& doc, int page) {
        QStringList out;
        for (const PageItem& it : doc.pages[size_t(page)].items)
            if (!it.name.isEmpty())
                out << it.name;
        return out;
    };
    m_project.setParameter(QStringLiteral("TmpAusgabe"), QStringLiteral("Drucker"));
    Document plain = m_project.render();
    ASSERT_GE(plain.pageCount(), 2);
    // The exact list proves that neither letterhead picture is there and that the overlay text
    // comes before the title.
    EXPECT_EQ(names(plain, 0), (QStringList{QStringLiteral("lTmpTobitFaxNr"), QStringLiteral("gruss")}));
    EXPECT_TRUE(plain.pageTexts(0).contains(QStringLiteral("@@number 0711123")));
    EXPECT_TRUE(plain.pageTexts(0).contains(QStringLiteral("Mit freundlichen Grüßen")));
    EXPECT_TRUE(plain.warnings.isEmpty());

    m_project.setParameter(QStringLiteral("TmpAusgabe"), QStringLiteral("Drucker_Mit_Briefkopf"));
    Document letter = m_project.render();
    EXPECT_EQ(names(letter, 0).mid(0, 2), (QStringList{QStringLiteral("kopf1"), QStringLiteral("lTmpTobitFaxNr")}));
    EXPECT_EQ(names(letter, 1).front(), QStringLiteral("kopf2"));
    EXPECT_FALSE(names(letter, 1).contains(QStringLiteral("lTmpTobitFaxNr")));
    // the overlay lies under the page's content
    const PageItem& head = letter.pages[0].items.front();
    EXPECT_EQ(head.kind, PageItem::Kind::Image);
    EXPECT_EQ(head.image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(letter.pages[1].items.front().image.pixelColor(5, 5), QColor(Qt::blue));
    // a missing picture is a warning, not a failure
    ASSERT_EQ(letter.warnings.size(), 1);
    EXPECT_TRUE(letter.warnings.front().contains(QStringLiteral("gibtesnicht.jpg")));

    // painted: the header picture shows red at the top of page 1
    QImage page(400, 240, QImage::Format_RGB32);
    // 400 x 240 pixels are the 100 x 60 mm page at 4 pixels per mm, the scale given to paintPage.
    page.fill(Qt::white);
    {
        QPainter p(&page);
        letter.paintPage(p, 0, 4.0);
    }
    // 50 mm across and 5 mm down, the middle of the stretched 10 mm picture.
    EXPECT_EQ(page.pixelColor(200, 20), QColor(Qt::red));
}

TEST_F(ReportLayoutTest, DataConnectionFiltersRowsAndAddsColumns)
{
    fill({{1, "A", 1}, {2, "A", 2}, {3, "B", 3}, {4, "B", 4}});
    open(QStringLiteral(R"~(<detail dataview="D"><band height="5"><text width="90" height="5">{NR}:{DOPPELT}</text></band></detail>)~"));
    DataConnection c;
    c.dataSet = &m_data;
    c.acceptRow = [](mv::db::DataSet& ds) { return ds.fieldByName("NR").asInteger() % 2 == 1; };
    c.extraFields = QStringList{QStringLiteral("Doppelt")};
    // Values belong to extraFields by position, so both lists need the same length and order.
    c.extraValues = [](mv::db::DataSet& ds) { return QVariantList{ds.fieldByName("NR").asInteger() * 2}; };
    // Replaces the plain connection that open() has set; the name matches in spite of its upper
    // case.
    m_project.setDataConnection(QStringLiteral("DATEN"), c);
    // Row 4 is refused by acceptRow; the check at the end thus also shows that the position is
    // restored to a row the report left out.
    m_data.last();
    const Document doc = m_project.render();
    EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("1:2"), QStringLiteral("3:6")}));
    // the dataset keeps its position
    EXPECT_EQ(m_data.fieldByName("NR").asInteger(), 4);
}

// The dataset is open but has no rows. Title, summary and page footer still come, with a count and
// a sum of 0; the detail's column header "Spalten" is left out with its rows.
TEST_F(ReportLayoutTest, EmptyDataStillGivesOnePage)
{
    open(QStringLiteral(R"~(
<pagefooter height="5"><text width="90" height="5">Seite {PageNumber()} von {PageCount()}</text></pagefooter>
<title height="5"><text width="90" height="5">Liste</text></title>
<detail dataview="D"><header height="5"><text width="90" height="5">Spalten</text></header>
  <band height="5"><field width="20" height="5" expr="NR"/></band></detail>
<summary height="5"><text width="90" height="5">{Count()} Zeilen, Summe {Sum(BETRAG):0.00}</text></summary>)~"));
    const Document doc = m_project.render();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("Liste"), QStringLiteral("0 Zeilen, Summe 0,00"),
                                             QStringLiteral("Seite 1 von 1")}));
}

// The 80 mm band does not fit the 50 mm body even on a fresh page, so it is cut off there instead
// of being moved on.
TEST_F(ReportLayoutTest, BandTallerThanThePageIsClippedWithAWarning)
{
    fill({{1, "A", 1}, {2, "A", 2}});
    open(QStringLiteral(R"~(<detail dataview="D"><band height="80"><field width="20" height="5" expr="NR"/></band></detail>)~"));
    const Document doc = m_project.render();
    EXPECT_EQ(doc.pageCount(), 2);  // one band per page, no endless paging
    // Two bands are clipped, yet the warning comes once for the band's place in the file.
    ASSERT_EQ(doc.warnings.size(), 1);
    EXPECT_TRUE(doc.warnings.front().contains(QStringLiteral("Test.rav, Zeile 5:"))) << doc.warnings.front().toStdString();
}

// The faults lie in the project text, but open() accepts it; fields, group names and barcode data
// are checked while rendering. Each fault must come as a ReportError with its line and reason.
TEST_F(ReportLayoutTest, FaultsWhileRenderingNameTheirPlace)
{
    fill({{1, "A", 1}});
    const struct {
        const char* body;
        int line;
        const char* message;
    } cases[] = {
        {"<detail dataview=\"D\">\n<band height=\"5\"><field width=\"20\" height=\"5\" expr=\"GIBTESNICHT\"/></band></detail>", 6,
         "Unbekanntes Feld \"GIBTESNICHT\""},
        {"<detail dataview=\"D\">\n<band height=\"5\"><field width=\"20\" height=\"5\" expr=\"D.FALSCH\"/></band></detail>", 6,
         "kein Feld \"FALSCH\""},
        {"<detail dataview=\"D\">\n<band height=\"5\"><barcode width=\"20\" height=\"5\" type=\"EAN13\" expr=\"'abc'\"/></band></detail>",
         6, "Barcode EAN13 \"abc\""},
        {"<detail dataview=\"D\">\n<band height=\"5\"><text width=\"20\" height=\"5\">{Sum(BETRAG, 'Unbekannt')}</text></band></detail>",
         6, "Unbekannte Gruppe"},
    };
    for (const auto& c : cases) {
        open(QString::fromUtf8(c.body));
        try {
            m_project.render();
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
    // a data connection the program did not hand over, a view without database
    m_project.openText(QStringLiteral("<reportproject version=\"1\">\n<dataview name=\"D\" connection=\"Fehlt\"/>\n"
                                      "<dataview name=\"S\">select 1 from RDB$DATABASE</dataview>\n"
                                      "<report name=\"R\"><detail dataview=\"D\"><band height=\"5\"/></detail></report>\n"
                                      "<report name=\"S\"><detail dataview=\"S\"><band height=\"5\"/></detail></report>\n"
                                      "</reportproject>"),
                       QStringLiteral("Test.rav"));
    try {
        m_project.render(QStringLiteral("R"));
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_TRUE(e.reason().contains(QStringLiteral("\"Fehlt\" wurde vom Programm nicht übergeben"))) << e.what();
    }
    try {
        m_project.render(QStringLiteral("S"));
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.reason().contains(QStringLiteral("keine Datenbank"))) << e.what();
    }
    EXPECT_THROW(m_project.render(), ReportError);  // nothing selected
    EXPECT_THROW(m_project.render(QStringLiteral("Gibtesnicht")), ReportError);
}

TEST_F(ReportLayoutTest, BarcodesAreDrawnInTheirRectangle)
{
    fill({{4711, "A", 1}});
    // In the XML, &amp; is the operator &, which joins ART- and 4711.
    open(QStringLiteral(R"~(<detail dataview="D"><band height="50">
  <barcode name="c128" width="40" height="15" type="Code128" expr="'ART-' &amp; NR"/>
  <barcode name="pdf" y="20" width="40" height="20" type="pdf417" showtext="false" expr="'Lieferschein 4711; Pos. 1; Menge 12'"/>
  <barcode name="qr" x="50" y="20" width="30" height="20" type="QRCode" expr="NR"/>
  <barcode name="leer" x="50" width="30" height="10" expr="''"/>
</band></detail>)~"),
         QStringLiteral("<page width=\"100\" height=\"60\" left=\"5\" top=\"5\" right=\"5\" bottom=\"5\"/>"));
    const Document doc = m_project.render();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList names;
    for (const PageItem& it : doc.pages[0].items)
        names << it.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("c128"), QStringLiteral("pdf"), QStringLiteral("qr")}));  // empty data: no symbol
    const auto& items = doc.pages[0].items;
    ASSERT_TRUE(items[0].barcode && items[1].barcode && items[2].barcode);
    EXPECT_FALSE(items[0].barcode->twoDimensional);
    EXPECT_TRUE(items[1].barcode->twoDimensional);
    EXPECT_GT(items[1].barcode->bars.size(), 50u);
    // The readable line is there by default; showtext="false" took it from the second symbol.
    ASSERT_EQ(items[0].barcode->texts.size(), 1u);
    EXPECT_EQ(items[0].barcode->texts.front().text, QStringLiteral("ART-4711"));
    EXPECT_TRUE(items[1].barcode->texts.empty());

    QImage img(1000, 600, QImage::Format_RGB32);  // 10 pixels per mm
    img.fill(Qt::white);
    {
        QPainter p(&img);
        doc.paintPage(p, 0, 10.0);
    }
    // Share of the pixels in r that are darker than mid-grey, from 0 to 1.
    auto dark = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return double(n) / (r.width() * r.height());
    };
    // The margin of 5 mm is 50 pixels at this scale. Measured are the upper 10 of the symbol's 15
    // mm; a share between 0.2 and 0.8 means bars and gaps, neither a blank nor a filled box.
    const double inCode128 = dark(QRect(50, 50, 400, 100));
    EXPECT_GT(inCode128, 0.2);
    EXPECT_LT(inCode128, 0.8);
    // 5 + 20 = 25 mm down gives y = 250, and 5 + 50 = 55 mm across gives x = 550 for the next one.
    EXPECT_GT(dark(QRect(50, 250, 400, 200)), 0.2);
    // The square symbol covers at most 20 of the 30 mm, hence the lower bound of 0.1.
    EXPECT_GT(dark(QRect(550, 250, 300, 200)), 0.1);
    EXPECT_EQ(dark(QRect(550, 50, 300, 100)), 0.0);  // the empty barcode left nothing
    // the QR code stays square: centred in its 30 x 20 mm box
    EXPECT_EQ(dark(QRect(552, 255, 40, 190)), 0.0);
}
