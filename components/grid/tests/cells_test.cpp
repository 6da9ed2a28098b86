/*
 * Checks that the grid's compact cell storage gives back what went in and does not grow without
 * need. A query over constant rows supplies each kind of value, including extremes and nulls, and
 * reaches the grid by binding, by loading or by merging; the cells are then compared with the
 * texts of the query's own fields, and the sort order with the values. The other tests write
 * texts, delete rows and scroll through 3000 rows to see that replaced texts and drawing data are
 * dropped while colours and values stay with their rows.
 */
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "gridfixture.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "schema/testing/testdatabase.h"

using namespace mv::comp;

namespace {

using GridCells = mv::testing::DatabaseTest;

// These are the aliases of the select list in row(), in the same order, so each column finds its
// field by name.
const char* const kColumns[] = {"I", "S", "B", "N", "N4", "D", "F", "DT", "TM", "TS", "V", "K"};

// one row of every kind of value the cache packs, and texts
QString row(int key, const char* i, const char* s, const char* b, const char* n, const char* n4, const char* d,
            const char* f, const char* dt, const char* tm, const char* ts, const char* v)
{
    // The values arrive as SQL literals, quotes included, so "null" gives a real null; the casts
    // keep a column's type the same in each row of the union. The first arg() call fills %1 to %11
    // together, which leaves %12 for the key.
    return QStringLiteral("select cast(%1 as integer) as I, cast(%2 as smallint) as S, cast(%3 as bigint) as B, "
                          "cast(%4 as numeric(15,2)) as N, cast(%5 as numeric(18,4)) as N4, "
                          "cast(%6 as double precision) as D, cast(%7 as float) as F, cast(%8 as date) as DT, "
                          "cast(%9 as time) as TM, cast(%10 as timestamp) as TS, cast(%11 as varchar(20)) as V, "
                          "%12 as K from RDB$DATABASE")
        .arg(QLatin1String(i), QLatin1String(s), QLatin1String(b), QLatin1String(n), QLatin1String(n4),
             QLatin1String(d), QLatin1String(f), QLatin1String(dt), QLatin1String(tm), QLatin1String(ts),
             QString::fromUtf8(v))
        .arg(key);
}

QString valuesSql()
{
    // Row 4 is null apart from its key, and row 5 goes to the upper limits. Its 9007199254740993
    // is 2^53 + 1, which a double can't hold, so a detour through floating point would change the
    // last digit.
    const QStringList rows = {
        row(1, "1", "2", "3", "1.25", "1.5", "0.1", "2.5", "'2024-02-29'", "'08:15:30'", "'2024-02-29 08:15:30.1234'",
            "'Alpha'"),
        row(2, "-7", "-1", "-9223372036854775807", "-1234567.05", "-0.0001", "-1e300", "-3.75", "'1899-12-30'",
            "'00:00:00'", "'1900-01-01 00:00:00'", "''"),
        row(3, "0", "0", "0", "0", "12345678901234.5678", "0", "0", "'2099-12-31'", "'23:59:59.9999'",
            "'2099-12-31 23:59:59.999'", "'Ärmel'"),
        row(4, "null", "null", "null", "null", "null", "null", "null", "null", "null", "null", "null"),
        row(5, "2147483647", "32767", "9007199254740993", "9999999999999.99", "99999999999999.9999",
            "1e308", "1e-5", "'0001-01-01'", "'12:00:00'", "'2026-12-16 17:45:00'", "'Alpha'"),
    };
    // The twelfth column is K, so record r of the query holds key r; the merge test counts on
    // that.
    return rows.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 12");
}

void addColumns(TwowDBGrid& grid)
{
    for (const char* c : kColumns)
        grid.Columns().Add()->SetFieldName(QString::fromLatin1(c));
}

// every cell reads as its field's text (and null flag) on the record
void expectFieldTexts(TwowDBGrid& grid, mv::db::Query& q)
{
    ASSERT_EQ(grid.Count(), q.recordCount());
    const TwowDBGridDataLink& link = grid.DataLink();
    for (int r = 0; r < grid.Count(); ++r) {
        // The query counts records from 1, the link from 0. The field is fetched after the move,
        // so both sides read the same record.
        q.setRecNo(r + 1);
        for (const char* c : kColumns) {
            const QString name = QString::fromLatin1(c);
            const mv::db::Field& f = q.fieldByName(name);
            const int column = link.ColumnIndexOfName(name);
            EXPECT_EQ(link.GetAsStringByRecNo(r, name), f.asString()) << c << " row " << r;
            EXPECT_EQ(link.CellIsNull(r, column), f.isNull()) << c << " row " << r;
        }
    }
}

// the K values in display order
QList<int> keys(TwowDBGrid& grid)
{
    QList<int> k;
    for (int i = 0; i < grid.Count(); ++i)
        k << grid.GetAsIntegerByIndex(i, QStringLiteral("K"));
    return k;
}

} // namespace

// numbers, dates and times kept packed read as the texts their fields give,
// for rows the bound dataset fills and rows loaded by code, and sort by
// their values
TEST_F(GridCells, PackedValuesReadAsTheirFieldsTexts)
{
    mv::db::Query q(m_db.get(), m_tr.get());
    q.setSql(valuesSql());
    q.open();
    {
        SCOPED_TRACE("bound dataset");
        mv::db::DataSource source;
        source.setDataSet(&q);
        TwowDBGrid grid;
        addColumns(grid);
        grid.SetDataSource(&source);
        expectFieldTexts(grid, q);
        grid.SetDataSource(nullptr);
    }
    {
        SCOPED_TRACE("loaded from the query");
        TwowDBGrid grid;
        addColumns(grid);
        grid.DataLink().LoadFromQuery(q);
        expectFieldTexts(grid, q);

        struct Sort {
            const char* by;
            QList<int> order;  // the keys of the rows with a value
        };
        // The orders are those of the values, not the texts. For +DT, key 2 (30.12.1899) precedes
        // key 1 (29.02.2024), although a day-first text would sort the other way round.
        const Sort sorts[] = {
            {"+B", {2, 3, 1, 5}},  {"-N", {5, 1, 3, 2}},  {"+N4", {2, 1, 3, 5}}, {"-D", {5, 1, 3, 2}},
            {"+DT", {5, 2, 1, 3}}, {"+TM", {2, 1, 5, 3}}, {"-TS", {3, 5, 1, 2}},
        };
        for (const Sort& s : sorts) {
            grid.SortBy(QString::fromLatin1(s.by));
            QList<int> withValue = keys(grid);
            // Key 4 is the null row. It is taken out, so the test leaves open whether nulls sort
            // first or last.
            withValue.removeAll(4);
            EXPECT_EQ(withValue, s.order) << s.by;
        }
    }
    {
        SCOPED_TRACE("merged after a row set by code");
        TwowDBGrid grid;
        addColumns(grid);
        TwowDBGridDataLink& link = grid.DataLink();
        // Column N holds a text set by code before the merge brings in packed values, so one
        // column has to handle both. Key 0 matches no query row, so the five merged rows are added
        // behind it.
        link.Append();
        link.SetAsString(QStringLiteral("N"), QStringLiteral("12,5"));
        link.SetAsString(QStringLiteral("K"), QStringLiteral("0"));
        link.MergeFromQuery(q, QStringLiteral("K"));
        ASSERT_EQ(grid.Count(), 6);
        EXPECT_EQ(link.GetAsStringByRecNo(0, QStringLiteral("N")), QStringLiteral("12,5"));
        for (int r = 1; r < 6; ++r) {
            // Row 0 is the one set by code, so grid row r lines up with the query's record r
            // without an offset.
            q.setRecNo(r);
            EXPECT_EQ(link.GetAsStringByRecNo(r, QStringLiteral("N")), q.fieldByName(QStringLiteral("N")).asString());
            EXPECT_EQ(link.GetAsStringByRecNo(r, QStringLiteral("TS")), q.fieldByName(QStringLiteral("TS")).asString());
        }
        grid.SortBy(QStringLiteral("+N"));
        QList<int> withValue = keys(grid);
        withValue.removeAll(4);
        // The text "12,5" sorts as the number 12.5, between 1.25 of key 1 and 9999999999999.99 of
        // key 5.
        EXPECT_EQ(withValue, (QList<int>{2, 3, 1, 0, 5}));
    }
}

// texts set by code again and again do not pile up in the column's list of
// texts, and rows deleted take their texts and colours along
TEST_F(GridCells, TextsSetByCodeAndDeletedRowsStayInStep)
{
    TwowDBGrid grid;
    grid.Columns().Add()->SetName(QStringLiteral("NAME"));
    grid.Columns().Add()->SetName(QStringLiteral("NR"));
    TwowDBGridDataLink& link = grid.DataLink();
    const int rows = 3000;
    for (int i = 0; i < rows; ++i) {
        link.Append();
        link.SetAsString(QStringLiteral("NR"), QString::number(i));
    }
    const int name = link.ColumnIndexOfName(QStringLiteral("NAME"));
    for (int round = 0; round < 5; ++round)
        for (int i = 0; i < rows; ++i)
            link.SetAsStringByRecNo(i, QStringLiteral("NAME"), QStringLiteral("Runde %1 Zeile %2").arg(round).arg(i));
    // Five rounds write 15000 texts into 3000 cells. The limit of 9000 permits some leftovers but
    // not one entry per write, so replaced texts must be cleared out along the way.
    EXPECT_LE(link.Cells[size_t(name)].textEntries(), size_t(3 * rows));
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(link.GetAsStringByRecNo(i, QStringLiteral("NAME")), QStringLiteral("Runde 4 Zeile %1").arg(i));

    link.SetCellColorsByRecNo(10, QStringLiteral("NAME"), clYellow, clBlack, 0);
    link.SetCellColorsByRecNo(20, QStringLiteral("NR"), clRed, clBlack, 0);
    link.SetNull(QStringLiteral("NAME"));  // the current row: the last appended
    // Rows 5, 6 and 7 go, and the rows behind them move up by three: the former row 8 is now 5,
    // the colours of rows 10 and 20 are found at 7 and 17, and the null of row 2999 is at 2996.
    link.DeleteRows(5, 3);
    EXPECT_EQ(link.RecordCount(), rows - 3);
    EXPECT_EQ(link.GetAsStringByRecNo(4, QStringLiteral("NR")), QStringLiteral("4"));
    EXPECT_EQ(link.GetAsStringByRecNo(5, QStringLiteral("NR")), QStringLiteral("8"));
    EXPECT_EQ(link.GetAsStringByRecNo(5, QStringLiteral("NAME")), QStringLiteral("Runde 4 Zeile 8"));
    EXPECT_EQ(link.CellColor(7, name), clYellow);
    // The former row 13 now stands at this place and must not inherit the colour that was here
    // before.
    EXPECT_EQ(link.CellColor(10, name), -1);
    EXPECT_EQ(link.CellColor(17, link.ColumnIndexOfName(QStringLiteral("NR"))), clRed);
    EXPECT_TRUE(link.IsNullByRecNo(rows - 4, QStringLiteral("NAME")));
    EXPECT_FALSE(link.IsNullByRecNo(rows - 5, QStringLiteral("NAME")));
}

// what a row keeps for its drawing (hit rectangles, check boxes) goes when
// it scrolls out of sight: scrolling through a long list costs no memory
// per row passed; colours set by code stay
TEST(GridCellsDrawn, RowsScrolledPastKeepNothingOfTheirDrawing)
{
    std::vector<gridtest::Row> rows;
    // The remainder keeps the day between 1 and 28, and MENGE alternates between 0 and 1.
    for (int i = 0; i < 3000; ++i)
        rows.push_back({QStringLiteral("Kunde %1").arg(i), QDate(2024, 1, 1 + i % 28), i * 1.5, i % 2,
                        QStringLiteral("A")});
    gridtest::GridOnData g(rows);
    g.column("MENGE")->SetDisplayType(TwowDBGridDisplay::wowColumnCheckBox);
    g.bind();
    TwowDBGridDataLink& link = g.grid->DataLink();
    const int menge = link.ColumnIndexOfName(QStringLiteral("MENGE"));
    const int name = link.ColumnIndexOfName(QStringLiteral("NAME"));
    link.SetCellColorsByRecNo(1, QStringLiteral("NAME"), clYellow, clBlack, 0);
    // Hit rectangles and check box rectangles come from drawing, so the grid must be rendered
    // before they can be read.
    g.grid->grab();
    const TwowCellStyle* drawn = link.CellStyle(0, menge);
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->CheckRect.isNull());
    EXPECT_GE(link.Nodes[0].HitRect(HitRow).left(), 0);
    for (int step = 0; step < 40; ++step) {
        // Steps of 80 would reach 3120, so the index is capped at the last row, 2999, and the loop
        // ends with the bottom of the list in view.
        g.grid->SetIndex(std::min(step * 80, 2999));
        g.grid->grab();
    }
    int keeping = 0;
    // Rows from 2900 on are left out because they may still be in view. Row 1 has a colour in
    // NAME, which this count does not look at, so it does not add to the total.
    for (int r = 0; r < 2900; ++r)
        if (link.Nodes[size_t(r)].Style() || link.CellStyle(r, menge))
            ++keeping;
    EXPECT_LE(keeping, 60);
    EXPECT_EQ(link.CellColor(1, name), clYellow);
    const int last = link.RecNoOfIndex(2999);
    EXPECT_GE(link.Nodes[size_t(last)].HitRect(HitRow).left(), 0);
    // The style is asked for again here, as pointers taken before scrolling, such as drawn, may
    // refer to styles that have since been dropped.
    ASSERT_NE(link.CellStyle(last, menge), nullptr);
    EXPECT_FALSE(link.CellStyle(last, menge)->CheckRect.isNull());
}
