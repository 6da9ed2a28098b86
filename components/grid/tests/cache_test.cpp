/*
 * Runs the grid against small in-memory datasets and checks its cached rows, its record pointer,
 * its events and its columns. Binding takes the rows from the dataset into the data link's Nodes
 * and Cells; the grid's accessors then address them by display index, the link's by record number,
 * and both share the link's current row. Tests that watch or limit the filling set their handlers
 * and limits before bind(). Some tests do without binding and fill a bare grid through the link or
 * only work on its columns. Each test builds its own grids, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "components/util/errors.h"
#include "gridfixture.h"
#include "platform/db/field.h"
#include "platform/text/format.h"
#include "platform/vcl/scriptedmessages.h"

using namespace mv::comp;
using gridtest::GridOnData;
using gridtest::Row;

namespace {

// Tests rely on the positions as well as the values: rows 0 and 2 are in group A, rows 1 and 4 in
// group B, row 2 has a null date, and MENGE adds up to 9.
std::vector<Row> fiveRows()
{
    return {
        {QStringLiteral("Müller"), QDate(2024, 3, 1), 12.5, 3, QStringLiteral("A")},
        {QStringLiteral("Bauer"), QDate(2024, 1, 15), 1234.56, -7, QStringLiteral("B")},
        {QStringLiteral("Zeller"), QDate(), 0, 0, QStringLiteral("A")},
        {QStringLiteral("Anton"), QDate(2023, 12, 24), 99.99, 12, QStringLiteral("C")},
        {QStringLiteral("Ärmel"), QDate(2024, 2, 29), 5, 1, QStringLiteral("B")},
    };
}

// Gives the message of a ComponentError, or an empty text when the call went through, so a missing
// exception shows up as a failed text comparison. Exceptions of other types pass on to the test.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ComponentError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(GridCache, FillsFromTheDataSetAndReadsTypedValues)
{
    GridOnData g(fiveRows());
    g.bind();
    TwowDBGrid& grid = *g.grid;
    ASSERT_EQ(grid.Count(), 5);
    EXPECT_EQ(grid.DataLink().RecordCount(), 5);
    EXPECT_EQ(g.column("BETRAG")->FieldType, mv::db::FieldType::BCD);
    EXPECT_EQ(grid.GetAsString(QStringLiteral("NAME")), QStringLiteral("Müller"));
    // Column names are matched without regard to case or surrounding blanks.
    EXPECT_EQ(grid.GetAsString(QStringLiteral(" name ")), QStringLiteral("Müller"));
    EXPECT_EQ(grid.GetAsString(QStringLiteral("BETRAG")), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(grid.GetAsFloat(QStringLiteral("BETRAG")), 12.5);
    EXPECT_EQ(grid.GetAsInteger(QStringLiteral("MENGE")), 3);
    EXPECT_EQ(grid.GetAsInteger(QStringLiteral("BETRAG")), 0);  // 12,5 is no integer text
    EXPECT_EQ(grid.GetAsDateTime(QStringLiteral("DATUM")), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_FALSE(grid.IsNull(QStringLiteral("DATUM")));
    // The ByIndex readers take their row from the argument; the current row stays at 0, which the
    // writes further down rely on when they read back without an index.
    EXPECT_EQ(grid.GetAsIntegerByIndex(1, QStringLiteral("MENGE")), -7);
    EXPECT_DOUBLE_EQ(grid.GetAsFloatByIndex(1, QStringLiteral("BETRAG")), 1234.56);
    EXPECT_TRUE(grid.IsNullByIndex(2, QStringLiteral("DATUM")));
    EXPECT_EQ(grid.GetAsStringByIndex(2, QStringLiteral("DATUM")), QString());
    EXPECT_FALSE(grid.GetAsDateTimeByIndex(2, QStringLiteral("DATUM")).isValid());
    // out of range
    EXPECT_EQ(grid.GetAsStringByIndex(99, QStringLiteral("NAME")), QString());
    // A row out of range reads as null without an exception, unlike an unknown column name, which
    // raises an error.
    EXPECT_TRUE(grid.IsNullByIndex(99, QStringLiteral("NAME")));

    // the grid's number reader takes "." as the decimal separator
    grid.SetAsStringByIndex(0, QStringLiteral("NAME"), QStringLiteral("1.234"));
    EXPECT_DOUBLE_EQ(grid.GetAsFloat(QStringLiteral("NAME")), 1.234);
    // Once a comma follows the dot, the text is no number for this reader and gives 0 instead of
    // 1234.5.
    grid.SetAsStringByIndex(0, QStringLiteral("NAME"), QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(grid.GetAsFloat(QStringLiteral("NAME")), 0);
    // A lone sign is treated differently from other unreadable texts: it raises ConvertError where
    // "1.234,5" quietly gave 0.
    grid.SetAsStringByIndex(0, QStringLiteral("NAME"), QStringLiteral("-"));
    EXPECT_THROW(grid.GetAsFloat(QStringLiteral("NAME")), ConvertError);
    grid.SetAsIntegerByIndex(0, QStringLiteral("MENGE"), 42);
    EXPECT_EQ(grid.GetAsInteger(QStringLiteral("MENGE")), 42);

    // the link's readers: dates as numbers, texts without a number as 0
    TwowDBGridDataLink& link = grid.DataLink();
    // The link's setters without a record number write to RecNo, so it has to point at a row
    // first.
    link.RecNo = 0;
    link.SetAsString(QStringLiteral("NAME"), QStringLiteral("24.12.2024"));
    EXPECT_DOUBLE_EQ(link.GetAsFloat(QStringLiteral("NAME")),
                     mv::text::toDayNumber(QDateTime(QDate(2024, 12, 24), QTime(0, 0))));
    link.SetAsString(QStringLiteral("NAME"), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(link.GetAsFloat(QStringLiteral("NAME")), 0);
    // This has the form of a date but names a day that February lacks, so it raises an error,
    // while "abc" counts as no number and gives 0.
    link.SetAsString(QStringLiteral("NAME"), QStringLiteral("31.02.2024"));
    EXPECT_THROW(link.GetAsFloat(QStringLiteral("NAME")), ConvertError);
    link.SetAsDateTime(QStringLiteral("DATUM"), QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    EXPECT_EQ(link.GetAsString(QStringLiteral("DATUM")), QStringLiteral("01.03.2024 12:00:00"));
    // In binary floating point the sum is 0.30000000000000004; the stored text must not show that
    // remainder.
    link.SetAsFloat(QStringLiteral("BETRAG"), 0.1 + 0.2);
    EXPECT_EQ(link.GetAsString(QStringLiteral("BETRAG")), QStringLiteral("0,3"));
    link.SetNull(QStringLiteral("BETRAG"));
    EXPECT_TRUE(link.IsNull(QStringLiteral("BETRAG")));
    EXPECT_TRUE(link.IsNullByRecNo(99, QStringLiteral("BETRAG")));
}

TEST(GridCache, MissingColumnsRaiseTheirCodedTexts)
{
    GridOnData g(fiveRows());
    g.bind();
    TwowDBGrid& grid = *g.grid;
    TwowDBGridDataLink& link = grid.DataLink();
    // With a valid current row the column name is the only thing wrong in the calls below, so the
    // error can't come from a missing row.
    link.RecNo = 0;
    const QString k = QStringLiteral("KUNDE");
    // Pairs the code expected in the message with the call that must raise it. Grid and link share
    // codes for the same kind of access, and a code can cover several variants: 004 stands for
    // reading text both from the current row and by record number, while writing text has 008 and
    // 009 for the two.
    const struct {
        const char* code;
        std::function<void()> call;
    } cases[] = {
        {"003", [&] { grid.IsNull(k); }},
        {"003", [&] { link.IsNull(k); }},
        {"004", [&] { grid.GetAsString(k); }},
        {"004", [&] { link.GetAsStringByRecNo(0, k); }},
        {"005", [&] { grid.GetAsInteger(k); }},
        {"006", [&] { grid.GetAsFloat(k); }},
        {"007", [&] { grid.GetAsDateTime(k); }},
        {"008", [&] { grid.SetAsString(k, QStringLiteral("x")); }},
        {"008", [&] { link.SetAsString(k, QStringLiteral("x")); }},
        {"009", [&] { grid.SetAsStringByIndex(0, k, QStringLiteral("x")); }},
        {"009", [&] { link.SetAsStringByRecNo(0, k, QStringLiteral("x")); }},
        {"010", [&] { grid.SetAsIntegerByIndex(0, k, 1); }},
        {"010", [&] { link.SetAsInteger(k, 1); }},
        {"012", [&] { link.SetAsFloat(k, 1); }},
        {"013", [&] { link.SetAsFloatByRecNo(0, k, 1); }},
        {"014", [&] { link.SetAsDateTime(k, QDateTime()); }},
        {"015", [&] { link.SetAsDateTimeByRecNo(0, k, QDateTime()); }},
        {"016", [&] { link.SetNull(k); }},
        {"018", [&] { link.SetCellColors(k, clRed, clBlack, 0); }},
        {"019", [&] { link.SetCellSelectedColors(k, clRed, clBlack, 0); }},
        {"020", [&] { link.SetCellColorsByRecNo(0, k, clRed, clBlack, 0); }},
    };
    // The text is the same for all cases apart from the code, and the code is added to the failure
    // output because the loop hides which call went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.call), QStringLiteral("wowDBGrid(%1): Feldname/Spaltenname \"KUNDE\" nicht vorhanden")
                                       .arg(QString::fromLatin1(c.code)))
            << c.code;
    // nothing was changed by the refused setters
    EXPECT_EQ(link.GetAsStringByRecNo(0, QStringLiteral("NAME")), QStringLiteral("Müller"));
}

TEST(GridCache, RecordPointerAndNavigation)
{
    GridOnData g(fiveRows());
    g.bind();
    TwowDBGrid& grid = *g.grid;
    TwowDBGridDataLink& link = grid.DataLink();
    link.SetRecNo(2);
    // Dataset records count from 1 and link rows from 0, so row 2 is record 3.
    EXPECT_EQ(g.data->recNo(), 3);  // the dataset follows the row
    // A negative number moves nothing: the pointer stays on row 2, but both end flags are raised.
    link.SetRecNo(-1);
    EXPECT_TRUE(link.EOF_);
    EXPECT_TRUE(link.BOF);
    EXPECT_EQ(link.RecNo, 2);
    // One past the end is cut back to the last row, 5 becoming 4, and EOF_ is set.
    link.SetRecNo(link.RecordCount());
    EXPECT_EQ(link.RecNo, 4);
    EXPECT_TRUE(link.EOF_);

    grid.Last();
    EXPECT_EQ(grid.Index(), 4);
    // Next() on the last row keeps the index and only raises EOF_, which is what ends a loop that
    // runs until EOF_.
    grid.Next();
    EXPECT_TRUE(grid.EOF_());
    EXPECT_EQ(grid.Index(), 4);
    grid.First();
    // Prior() on the first row works the same way with BOF. The row stays 0, so the Next() that
    // follows lands on row 1, Bauer.
    grid.Prior();
    EXPECT_TRUE(grid.BOF());
    grid.Next();
    EXPECT_EQ(grid.GetAsString(QStringLiteral("NAME")), QStringLiteral("Bauer"));

    // OnChange after a refresh when the highlighted position moved
    int changes = 0;
    grid.OnChange = [&](TwowCustomDBGrid&) { ++changes; };
    grid.SetIndex(3);
    // The second call names the row already current and must not raise OnChange again, hence one
    // change in all.
    grid.SetIndex(3);
    EXPECT_EQ(changes, 1);

    // Locate: both names must match; the display order decides
    EXPECT_TRUE(grid.Locate(QStringLiteral("GRUPPE,MENGE"), QVariantList{QStringLiteral("B"), 1}));
    // Row 1 is in group B too, but its MENGE is -7; only row 4 has both B and 1.
    EXPECT_EQ(grid.GetAsString(QStringLiteral("NAME")), QStringLiteral("Ärmel"));
    EXPECT_FALSE(grid.Locate(QStringLiteral("GRUPPE,MENGE"), QVariantList{QStringLiteral("B"), 2}));
    // A search without a match leaves the current row where the last successful one put it.
    EXPECT_EQ(grid.Index(), 4);
    EXPECT_TRUE(grid.Locate(QStringLiteral("GRUPPE"), QStringLiteral("A")));
    EXPECT_EQ(grid.Index(), 0);
    // Müller and Zeller are both in group A. Sorted by descending name Zeller comes first, so the
    // same search now stops at a different record.
    grid.SortBy(QStringLiteral("-NAME"));
    EXPECT_TRUE(grid.Locate(QStringLiteral("GRUPPE"), QStringLiteral("A")));
    EXPECT_EQ(grid.GetAsString(QStringLiteral("NAME")), QStringLiteral("Zeller"));
}

TEST(GridCache, MaxRecordsEmptyAndClosedDataSets)
{
    GridOnData g(fiveRows());
    // Set before binding, the limit already applies while the rows are read: two of five arrive,
    // and OnAddData runs once for each.
    g.grid->SetMaxRecords(2);
    int added = 0;
    g.grid->OnAddData = [&](TwowCustomDBGrid&) { ++added; };
    g.bind();
    EXPECT_EQ(g.grid->Count(), 2);
    EXPECT_EQ(added, 2);
    // -1 lifts the limit, and the remaining rows come in without another bind().
    g.grid->SetMaxRecords(-1);
    EXPECT_EQ(g.grid->Count(), 5);

    GridOnData empty({});
    int emptyAdded = 0;
    empty.grid->OnAddData = [&](TwowCustomDBGrid&) { ++emptyAdded; };
    empty.bind();
    EXPECT_EQ(empty.grid->Count(), 0);
    EXPECT_EQ(emptyAdded, 0);

    // without a cache, closing the dataset empties it; values come from the dataset
    GridOnData live(fiveRows());
    // The cache is switched off before binding, so the rows are never taken in as copies.
    live.grid->SetDataCache(false);
    live.bind();
    EXPECT_EQ(live.grid->Count(), 5);
    EXPECT_EQ(live.grid->GetAsStringByIndex(3, QStringLiteral("NAME")), QStringLiteral("Anton"));
    live.data->close();
    EXPECT_EQ(live.grid->Count(), 0);
}

TEST(GridCache, FollowsAppendedRowsAndADataSetOpenedAnew)
{
    GridOnData g(fiveRows());
    g.bind();
    ASSERT_EQ(g.grid->Count(), 5);
    // a row appended and posted shows at once
    g.data->append();
    g.data->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Zeno"));
    g.data->post();
    EXPECT_EQ(g.grid->Count(), 6);
    EXPECT_TRUE(g.names().contains(QStringLiteral("Zeno")));

    // the dataset opened anew with other rows (the next document loaded):
    // the grid shows those, not the former ones
    auto andere = gridtest::makeDataSet({{QStringLiteral("Xaver"), QDate(), 1, 1, QStringLiteral("A")}});
    g.data->close();
    g.data->loadFromDataSet(*andere);
    EXPECT_EQ(g.grid->Count(), 1);
    EXPECT_EQ(g.names(), QStringList{QStringLiteral("Xaver")});
    // and one of the same count with other values
    auto dritte = gridtest::makeDataSet({{QStringLiteral("Yvonne"), QDate(), 2, 2, QStringLiteral("B")}});
    // Old and new dataset both hold one row, so comparing record counts would not reveal the
    // change; the values have to be read again.
    g.data->close();
    g.data->loadFromDataSet(*dritte);
    EXPECT_EQ(g.names(), QStringList{QStringLiteral("Yvonne")});
}

TEST(GridCache, SelectionMarksAndEvents)
{
    GridOnData g(fiveRows());
    g.bind();
    TwowDBGrid& grid = *g.grid;
    TwowDBGridDataLink& link = grid.DataLink();
    QStringList log;
    bool refuse = false;
    // OnSelectChange runs before the change and can refuse it through accept; OnSelect follows
    // only once the selection has really changed.
    grid.OnSelectChange = [&](TwowCustomDBGrid&, int row, bool v, bool& accept) {
        log << QStringLiteral("ask %1 %2").arg(row).arg(v);
        accept = !refuse;
    };
    grid.OnSelect = [&](TwowCustomDBGrid&, int row, bool v) { log << QStringLiteral("sel %1 %2").arg(row).arg(v); };
    link.SelectRecord(1, true, false);
    link.SelectRecord(1, true, false);  // already set: no event
    refuse = true;
    link.SelectRecord(2, true, false);
    // Row 1 is asked about and selected, its repetition leaves no trace, and row 2 is asked about
    // but refused, so it has no "sel" entry.
    EXPECT_EQ(log, (QStringList{"ask 1 1", "sel 1 1", "ask 2 1"}));
    EXPECT_EQ(grid.SelectedCount(), 1);
    refuse = false;
    grid.SelectAll();
    EXPECT_EQ(grid.SelectedCount(), 5);
    grid.SelectNone();
    EXPECT_EQ(grid.SelectedCount(), 0);
    link.SelectRecord(3, true, false);
    EXPECT_TRUE(grid.FindFirstSelected());
    EXPECT_EQ(grid.Index(), 3);
    // The search goes on from the row just found. Row 3 is the only one selected, so there is
    // nothing further to find.
    EXPECT_FALSE(grid.FindNextSelected());

    // marks ask OnMarkupChange with the current row number
    int askedRecNo = -2;
    grid.OnMarkupChange = [&](TwowCustomDBGrid&, int recNo, bool, bool& accept) {
        askedRecNo = recNo;
        accept = true;
    };
    link.RecNo = 1;
    link.MarkRecord(4, true);
    EXPECT_EQ(askedRecNo, 1);
    EXPECT_EQ(link.MarkedCount(), 1);
    // The mark itself goes to the row passed in, 4, although the event was told the current row,
    // 1.
    EXPECT_TRUE(link.Nodes[4].Marked);

    // colours per row and cell
    link.RecNo = 0;
    link.SetRowColors(clYellow, clRed, fsBold);
    link.SetCellFont(QStringLiteral("NAME"), clBlue, fsItalic);
    // Tells two cases apart: -2 when the cell has no style at all, and -1 when it has a style
    // without a colour.
    auto color = [&](int row, int column) {
        const TwowCellStyle* s = link.CellStyle(row, column);
        return s ? s->Color : TColor(-2);
    };
    ASSERT_NE(link.Nodes[0].Style(), nullptr);
    EXPECT_TRUE(link.Nodes[0].Style()->ColorSet);
    EXPECT_EQ(color(0, 1), clYellow);
    // The cell's own style replaces the row's as a whole. NAME was given only a font, so it
    // reports no background instead of taking the row's yellow.
    EXPECT_EQ(color(0, 0), -1);
    EXPECT_EQ(link.CellStyle(0, 0)->FontStyle, fsItalic);
    EXPECT_EQ(link.CellStyle(1, 1), nullptr);
    // a column added later takes the row's colours
    grid.Columns().Add()->SetName(QStringLiteral("NEU"));
    // Cells holds one entry per column, so a column added after the rows must get its own, with
    // null for the rows already there.
    EXPECT_EQ(link.Cells.size(), 6u);
    EXPECT_TRUE(link.CellIsNull(0, 5));
    EXPECT_EQ(color(0, 5), clYellow);
}

TEST(GridCache, RowsByCodeLoadMergeAppendDelete)
{
    TwowDBGrid grid;
    // The grid has no data source here, and the dataset's fields without a column of the same name
    // are left out.
    for (const char* n : {"NAME", "MENGE"})
        grid.Columns().Add()->SetFieldName(QString::fromLatin1(n));
    auto q = gridtest::makeDataSet({{QStringLiteral("A"), QDate(), 1, 1, QString()},
                                    {QStringLiteral("B"), QDate(), 2, 2, QString()}});
    TwowDBGridDataLink& link = grid.DataLink();
    link.LoadFromQuery(*q);
    EXPECT_EQ(grid.Count(), 2);
    EXPECT_EQ(link.Nodes[1].RecNo, 1);
    EXPECT_EQ(link.GetAsStringByRecNo(1, QStringLiteral("MENGE")), QStringLiteral("2"));

    auto merge = gridtest::makeDataSet({{QStringLiteral("B"), QDate(), 2, 20, QString()},
                                        {QStringLiteral("C"), QDate(), 3, 3, QString()}});
    // NAME is the key: B is found and its MENGE goes from 2 to 20, C is not found and becomes a
    // new row at the end, and A, which the merged data lacks, stays.
    link.MergeFromQuery(*merge, QStringLiteral("NAME"));
    ASSERT_EQ(grid.Count(), 3);
    EXPECT_EQ(link.GetAsStringByRecNo(0, QStringLiteral("MENGE")), QStringLiteral("1"));
    EXPECT_EQ(link.GetAsStringByRecNo(1, QStringLiteral("MENGE")), QStringLiteral("20"));
    EXPECT_EQ(link.GetAsStringByRecNo(2, QStringLiteral("NAME")), QStringLiteral("C"));
    EXPECT_EQ(link.Order.back(), 2);

    // Append() returns the new row's number and makes it current, so the SetAsString() after the
    // null check writes to row 3.
    const int row = link.Append();
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(link.IsNullByRecNo(3, QStringLiteral("NAME")));
    link.SetAsString(QStringLiteral("NAME"), QStringLiteral("D"));
    // The row takes ownership of the object. A QPointer clears itself when its object is
    // destroyed, which lets the test see that deleting the row deleted the object too.
    link.Nodes[1].SetRowObject(new QObject());
    QPointer<QObject> attached = link.Nodes[1].RowObject();
    EXPECT_EQ(link.DeleteRecord(1), 0);
    EXPECT_TRUE(attached.isNull());  // the row's object went with it
    EXPECT_EQ(grid.Count(), 3);
    // The rows behind the deleted one move up and are renumbered: D goes from 3 to 2, and its node
    // must say so.
    EXPECT_EQ(link.Nodes[2].RecNo, 2);
    EXPECT_EQ(link.GetAsStringByRecNo(2, QStringLiteral("NAME")), QStringLiteral("D"));
    // A record number out of range is reported by -1, with no exception and no row lost.
    EXPECT_EQ(link.DeleteRecord(9), -1);
}

TEST(GridCache, UpdateCycleReappliesOnlyAtTheOutermostEnd)
{
    GridOnData g(fiveRows());
    g.bind();
    TwowDBGrid& grid = *g.grid;
    int paints = 0;
    grid.OnAfterPaint = [&](TwowCustomDBGrid&) { ++paints; };
    grid.SetOptions(grid.Options() | FooterVisible);
    g.column("MENGE")->FooterData = TwowDBGridCalculate::wowCalculateSum;
    // The calls nest, so each BeginUpdate() needs its own EndUpdate(); the first of these closes
    // only the inner level.
    grid.BeginUpdate(true);
    grid.BeginUpdate(false);
    grid.SortBy(QStringLiteral("+NAME"));
    grid.DataLink().SetAsStringByRecNo(0, QStringLiteral("MENGE"), QStringLiteral("100"));
    grid.EndUpdate();
    // inner end: the list sort and the footer, no painting
    EXPECT_EQ(g.column("MENGE")->FooterValue(), QStringLiteral("106"));
    // grab() renders the widget at once, so the paint counter can be read without waiting for an
    // event loop.
    grid.grab();
    EXPECT_EQ(paints, 0);
    grid.EndUpdate();
    grid.grab();
    EXPECT_EQ(paints, 1);
}

TEST(GridColumns, NamesWidthsAndOrder)
{
    // Collects the texts the columns and the grid report to the user, so the test can compare
    // them.
    mv::vcl::ScriptedMessages messages;
    TwowDBGrid grid;
    TwowDBGridColumn* a = grid.Columns().Add();
    TwowDBGridColumn* b = grid.Columns().Add();
    EXPECT_EQ(a->Name(), QStringLiteral("Column0"));
    // An empty name is not accepted; the column keeps its default name, built from its index.
    a->SetName(QString());
    EXPECT_EQ(a->Name(), QStringLiteral("Column0"));
    a->SetName(QStringLiteral("KUNDE"));
    // A name already in use is refused with a message, and the column keeps the one it had.
    b->SetName(QStringLiteral("KUNDE"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Name ist bereits vorhanden - bitte anderen Namen wählen")});
    EXPECT_EQ(b->Name(), QStringLiteral("Column1"));
    a->SetFieldName(QStringLiteral("KUNDE"));
    // The name follows the field as long as both are equal. Column a was KUNDE in both and turns
    // into KDNR; b was named ANDERS, which differs from its field, and keeps that name.
    a->SetFieldName(QStringLiteral("KDNR"));
    EXPECT_EQ(a->Name(), QStringLiteral("KDNR"));
    b->SetName(QStringLiteral("ANDERS"));
    b->SetFieldName(QStringLiteral("X"));
    b->SetFieldName(QStringLiteral("Y"));
    EXPECT_EQ(b->Name(), QStringLiteral("ANDERS"));
    EXPECT_EQ(grid.Columns().ColumnByName(QStringLiteral(" kdnr ")), a);

    a->SetMinWidth(20);
    // A width below the minimum is raised to it, 5 to 20, without a message, whereas a maximum
    // below the minimum is reported.
    a->SetWidth(5);
    EXPECT_EQ(a->Width(), 20);
    messages.clear();
    a->SetMaxWidth(10);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Mindestbreite der Spalte ist größer als Maximalbreite")});
    EXPECT_EQ(a->CheckBoxInfo.ValueChecked, QStringLiteral("J"));

    TwowDBGridColumn* c = grid.Columns().Add();
    a->SortID = 3;
    b->SortID = 1;
    c->SortID = 2;
    grid.Columns().OrderBySortID();
    // DisplayOrder lists column indexes by rising SortID: b (1), c (2), a (3) gives 1, 2, 0.
    EXPECT_EQ(grid.Columns().DisplayOrder, (std::vector<int>{1, 2, 0}));

    a->TreeInfo.SetEnabled(true);
    grid.SetMaxRecords(5);  // refused with a tree
    EXPECT_EQ(grid.MaxRecords(), -1);
    // Only one column can carry the tree, so enabling it on b switches it off on a.
    b->TreeInfo.SetEnabled(true);
    EXPECT_FALSE(a->TreeInfo.Enabled());
    messages.clear();
    // The tree on b is still enabled, so grouping is refused and the group field stays empty.
    grid.SetGroupField(QStringLiteral("ANDERS"));
    EXPECT_TRUE(grid.GroupField().isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("In Baumdarstellung ist keine Blockbildung möglich")});
    messages.clear();
    grid.SetSynchronize(&grid);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("wowDBGrid darf nicht mit sich selbst synchronisiert werden")});
    EXPECT_EQ(grid.Synchronize(), nullptr);
    EXPECT_EQ(grid.className(), QStringLiteral("TwowDBGrid"));
}

TEST(GridColumns, AssignCopiesColumnsAndSettings)
{
    GridOnData g(fiveRows());
    g.bind();
    g.column("NAME")->SetTitle(QStringLiteral("Kunde"));
    g.grid->SetFixedColumns(1);
    g.grid->KeyField = QStringLiteral("MENGE");
    TwowDBGrid copy;
    // Takes over the columns with their titles as well as grid settings such as the fixed columns
    // and the key field.
    copy.Assign(*g.grid);
    EXPECT_EQ(copy.Columns().Count(), 5);
    EXPECT_EQ(copy.Columns().ColumnByName(QStringLiteral("NAME"))->Title(), QStringLiteral("Kunde"));
    EXPECT_EQ(copy.FixedColumns(), 1);
    EXPECT_EQ(copy.KeyField, QStringLiteral("MENGE"));
    EXPECT_EQ(copy.Count(), 5);  // on the same data source
    EXPECT_EQ(copy.GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("Bauer"));
}

TEST(GridCache, FollowerGridAndSelectionFollowingTheCursor)
{
    GridOnData leader(fiveRows());
    GridOnData follower(fiveRows());
    leader.bind();
    follower.bind();
    follower.grid->SynchronizeRole = TwowSyncRoles::wowSyncSlave;
    leader.grid->SetSynchronize(follower.grid.get());
    leader.grid->SortBy(QStringLiteral("+NAME"));
    leader.grid->SetIndex(3);
    // Sorting and moving were done on the leader alone; this call carries both its row order and
    // its current row over to the follower.
    leader.grid->SyncFollower();
    EXPECT_EQ(follower.names(), leader.names());
    EXPECT_EQ(follower.grid->Index(), 3);

    leader.grid->SetOptions(leader.grid->Options() | SelectionFollowsCursor);
    leader.grid->grab();
    EXPECT_TRUE(leader.grid->GetSelected());
    leader.grid->SetIndex(1);
    leader.grid->grab();
    // Moving the cursor moves the selection along instead of adding to it: after going from 3 to 1
    // only one row is selected.
    EXPECT_EQ(leader.grid->SelectedCount(), 1);
    EXPECT_TRUE(leader.grid->GetSelected());
}
