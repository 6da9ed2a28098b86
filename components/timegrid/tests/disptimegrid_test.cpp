#include "components/timegrid/disptimegrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TimeGridTest : public ::testing::Test {
protected:
    // A size set before showing reaches the widget with its first events, so the queue is drained
    // before a test reads ClientWidth.
    void SetUp() override
    {
        grid = std::make_unique<TDispTimeGrid>();
        grid->setObjectName(QStringLiteral("TimeGrid"));
        grid->SetDate(day0);
        grid->resize(600, 320);
        grid->show();
        QApplication::processEvents();
    }

    // widget coordinates of a point of the client area
    QPoint widgetPos(int x, int y) const { return QPoint(x, y) + grid->contentsRect().topLeft(); }
    QPoint centreOf(const TimeGridRect& area) const
    {
        return widgetPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }
    // Lays out first, because the cell's Area may be missing or stale after rows were added,
    // folded or scrolled.
    QPoint centreOf(TSTimeGridCell* cell)
    {
        grid->UpdateLayout();
        return centreOf(cell->Area());
    }
    // `day` counts from the grid's current Date, not from day0: after SetDate(day0 + 1) index 1 is
    // day0 + 2.
    TSTimeGridCell* cell(int row, int item, int day) const
    {
        return grid->Rows().GetRow(row)->GetItem(item)->GetCell(day);
    }
    // Presses at the middle of the cell, its noon. A bar covering that spot takes the click
    // instead of the cell unless OnBeforeSelectTime refuses it.
    void click(TSTimeGridCell* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(grid.get(), Qt::LeftButton, modifiers, centreOf(target));
    }
    // rows with the given numbers of item lines
    void addRows(std::initializer_list<int> itemCounts)
    {
        // A new row already has one item line, so the inner loop starts at 1: a count of 3 adds
        // two more.
        int n = 0;
        for (int items : itemCounts) {
            TSTimeGridRow* row = grid->Rows().Add(nullptr, QStringLiteral("Kostenstelle %1").arg(++n));
            for (int i = 1; i < items; ++i)
                row->AddItem();
        }
    }
    // Days count from day0, so results stay comparable after the Date has moved. The set hides
    // order and duplicates; Count() shows those.
    std::set<std::tuple<int, int, int>> selectedCells() const
    {
        std::set<std::tuple<int, int, int>> cells;
        for (int i = 0; i < grid->Selection().Count(); ++i) {
            const TimeGridSelectionEntry e = grid->Selection().GetItem(i);
            cells.emplace(e.Row->Index(), e.Item->Index(), int(day0.daysTo(e.Date)));
        }
        return cells;
    }

    // A Monday, so day indexes 5 and 6 are a weekend.
    const QDate day0{2024, 1, 15};
    std::unique_ptr<TDispTimeGrid> grid;
};

TEST_F(TimeGridTest, StartValuesAsConstructed)
{
    TDispTimeGrid fresh;
    EXPECT_EQ(fresh.className(), QStringLiteral("TDispTimeGrid"));
    EXPECT_EQ(fresh.CellWidth(), 20);
    EXPECT_EQ(fresh.RowHeight(), 30);
    EXPECT_EQ(fresh.TextWidth(), 101);
    EXPECT_EQ(fresh.TimeColor(), QColor(0, 255, 0));
    EXPECT_EQ(fresh.TimeFontColor(), QColor(Qt::white));
    EXPECT_EQ(fresh.Date(), QDate::currentDate());
    EXPECT_FALSE(fresh.TimeTextVisible());
    EXPECT_FALSE(fresh.TimeScaleVisible());
    EXPECT_EQ(fresh.GridLineStyle().Style(), Qt::SolidLine);
    EXPECT_EQ(fresh.GridLineStyle().Width(), 1);
    EXPECT_EQ(fresh.GridLineStyle().Color(), QColor(Qt::black));
    EXPECT_EQ(fresh.size(), QSize(200, 200));
    EXPECT_EQ(fresh.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(fresh.TopRow(), 0);
    EXPECT_EQ(fresh.SelectedTime(), nullptr);
}

TEST_F(TimeGridTest, RowsItemsAndCellsAreLaidOutFromTheCaptionColumn)
{
    addRows({1, 2});
    TSTimeGridRow* first = grid->Rows().GetRow(0);
    TSTimeGridRow* second = grid->Rows().GetRow(1);
    EXPECT_EQ(first->Height(), 30);
    EXPECT_EQ(second->Height(), 60);
    EXPECT_EQ(first->Caption(), QStringLiteral("Kostenstelle 1"));
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(first->UserData2(), -1);
    // One cell more than the whole days covers the strip left at the right edge. With a client
    // width of 598, (598 - 101) / 20 gives 24 whole days and 25 cells.
    const int cells = grid->VisibleDayCount() + 1;
    EXPECT_EQ(grid->VisibleDayCount(), (grid->ClientWidth() - 101) / 20);
    EXPECT_EQ(first->GetItem(0)->CellCount(), cells);
    EXPECT_EQ(second->GetItem(1)->CellCount(), cells);

    grid->UpdateLayout();
    EXPECT_EQ(first->CaptionArea(), (TimeGridRect{0, 0, 101, 30}));
    EXPECT_EQ(first->CellsArea(), (TimeGridRect{101, 0, grid->ClientWidth(), 30}));
    // The second row starts at 30, so its second line starts at 30 + 30 = 60; that line's cell 2
    // starts at 101 + 2 * 20 = 141.
    EXPECT_EQ(second->GetItem(1)->Area(), (TimeGridRect{101, 60, grid->ClientWidth(), 90}));
    EXPECT_EQ(second->GetItem(1)->GetCell(2)->Area(), (TimeGridRect{141, 60, 161, 90}));
    EXPECT_EQ(second->GetItem(1)->GetCell(2)->GetDate(), day0.addDays(2));
    EXPECT_EQ(second->GetItem(1)->GetCell(2)->RowIndex(), 1);
    EXPECT_EQ(second->GetItem(1)->CellOfDate(day0.addDays(2)), second->GetItem(1)->GetCell(2));
    EXPECT_EQ(second->GetItem(1)->CellOfDate(day0.addDays(-1)), nullptr);
    EXPECT_EQ(second->GetItem(1)->CellOfDate(day0.addDays(cells)), nullptr);

    // x 50 lies in the caption column, where a row is found but no cell; x 150 is cell (150 - 101)
    // / 20 = 2. The second row spans y 30 to 89, so 95 misses.
    EXPECT_EQ(grid->RowAt(50, 45), second);
    EXPECT_EQ(grid->ItemAt(150, 45), second->GetItem(0));
    EXPECT_EQ(grid->CellAt(150, 75), second->GetItem(1)->GetCell(2));
    EXPECT_EQ(grid->CellAt(50, 75), nullptr);
    EXPECT_EQ(grid->RowAt(50, 95), nullptr);
}

TEST_F(TimeGridTest, CellCountFollowsWidthAndCellWidth)
{
    addRows({2});
    TSTimeGridItem* item = grid->Rows().GetRow(0)->GetItem(1);
    grid->resize(1000, 320);
    QApplication::processEvents();
    EXPECT_EQ(item->CellCount(), grid->VisibleDayCount() + 1);
    grid->SetCellWidth(40);
    EXPECT_EQ(grid->VisibleDayCount(), (grid->ClientWidth() - 101) / 40);
    EXPECT_EQ(item->CellCount(), grid->VisibleDayCount() + 1);
    grid->SetCellWidth(0);   // no adjustment and no division
    EXPECT_EQ(grid->VisibleDayCount(), 0);
    // The cells are still those of width 40, because width 0 left them alone; VisibleDayCount
    // reports 0 meanwhile.
    EXPECT_EQ(item->CellCount(), (grid->ClientWidth() - 101) / 40 + 1);
}

TEST_F(TimeGridTest, BarFromSixToFourteenInTheFirstCell)
{
    addRows({1});
    TSTimeGridItem* item = grid->Rows().GetRow(0)->GetItem(0);
    // The first call for a day creates its list; the second must return the same object, or
    // entries added through the first pointer would be lost to later callers.
    TsTimeGridTimes* times = item->TimesOfDate(day0);
    EXPECT_EQ(item->TimesOfDate(day0), times);   // created once
    // The key is the day count from 30 December 1899 as text: 1 January 2008 is 39448, and 90 days
    // later is 39538.
    EXPECT_EQ(TSTimeGridItem::TimesKey(QDate(2008, 3, 31)), QStringLiteral("39538"));
    TSTimeGridTime* time = times->Add(QDateTime(day0, QTime(6, 0)), QDateTime(day0, QTime(14, 0)));
    EXPECT_EQ(time->Color(), QColor(0, 255, 0));
    EXPECT_EQ(time->GetCell(), item->GetCell(0));

    const QImage image = grid->grab().toImage();   // paints and lays out
    // 24 hours share 20 pixels: 06:00 lies 5 in, at 101 + 5 = 106; 14:00 lies 11.67 in, taken as
    // 12, and the exclusive right edge is one further, 101 + 12 + 1 = 114.
    EXPECT_EQ(time->Area(), (TimeGridRect{106, 1, 114, 29}));
    const QPoint origin = grid->contentsRect().topLeft();
    EXPECT_EQ(image.pixelColor(origin + QPoint(106, 15)), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(origin + QPoint(113, 15)), QColor(0, 255, 0));
    EXPECT_NE(image.pixelColor(origin + QPoint(105, 15)), QColor(0, 255, 0));
    EXPECT_NE(image.pixelColor(origin + QPoint(114, 15)), QColor(0, 255, 0));

    grid->SetTimeScaleVisible(true);   // the bar takes the upper half
    grid->UpdateLayout();
    EXPECT_EQ(time->Area(), (TimeGridRect{106, 1, 114, 14}));
    EXPECT_EQ(time->SpanRect(), (TimeGridRect{101, 0, 121, 30}));
}

TEST_F(TimeGridTest, EntriesOfOtherDaysDrawInTheirOwnCellOnly)
{
    addRows({1});
    TSTimeGridItem* item = grid->Rows().GetRow(0)->GetItem(0);
    // only the time of day counts: a time-only value draws in the list's day
    TSTimeGridTime* time = item->TimesOfDate(day0.addDays(3))->Add(QDateTime(QDate(1899, 12, 30), QTime(12, 0)),
                                                                   QDateTime(QDate(1899, 12, 30), QTime(18, 0)));
    grid->UpdateLayout();
    // Day 3 starts at 101 + 3 * 20 = 161; 12:00 adds 10 and 18:00 adds 15 plus the exclusive edge,
    // giving 171 and 177.
    EXPECT_EQ(time->Area(), (TimeGridRect{171, 1, 177, 29}));
    EXPECT_EQ(time->GetCell(), item->GetCell(3));
    EXPECT_EQ(grid->TimeAt(173, 10), time);
    EXPECT_EQ(grid->TimeAt(133, 10), nullptr);
    // a day before the grid's Date has no cell
    TSTimeGridTime* early = item->TimesOfDate(day0.addDays(-1))->Add(QDateTime(day0, QTime(1, 0)), QDateTime(day0, QTime(2, 0)));
    // The list accepts the entry all the same; callers must expect a null cell for such days.
    EXPECT_EQ(early->GetCell(), nullptr);
}

TEST_F(TimeGridTest, TimeHitTestWidensTheBarAndPrefersTheLastEntry)
{
    addRows({1});
    TsTimeGridTimes* times = grid->Rows().GetRow(0)->GetItem(0)->TimesOfDate(day0);
    TSTimeGridTime* first = times->Add(QDateTime(day0, QTime(6, 0)), QDateTime(day0, QTime(14, 0)));
    TSTimeGridTime* second = times->Add(QDateTime(day0, QTime(12, 0)), QDateTime(day0, QTime(18, 0)));
    grid->UpdateLayout();
    EXPECT_EQ(first->Area().left, 106);
    // The widening applies to x alone: 106 - 2 = 104 still hits. The second bar's last pixel is
    // 116, so 118 hits and 119 misses, while y 29, the exclusive bottom, misses.
    EXPECT_EQ(grid->TimeAt(104, 10), first);    // two pixels to the left
    EXPECT_EQ(grid->TimeAt(103, 10), nullptr);
    // The first bar covers 106 to 113 and the second starts at 101 + 10 = 111, so 112 lies in
    // both. The entry added last wins.
    EXPECT_EQ(grid->TimeAt(112, 10), second);   // both: the last one
    EXPECT_EQ(second->Area().right, 117);
    EXPECT_EQ(grid->TimeAt(118, 10), second);   // two pixels to the right
    EXPECT_EQ(grid->TimeAt(119, 10), nullptr);
    EXPECT_EQ(grid->TimeAt(110, 29), nullptr);  // below the bar
    const TimeGridElement element = grid->ElementAt(112, 10);
    EXPECT_EQ(element.Time, second);
    EXPECT_EQ(grid->ElementAt(125, 10).Cell, grid->Rows().GetRow(0)->GetItem(0)->GetCell(1));
}

TEST_F(TimeGridTest, ClickSelectsOneCellAndSetsTheAnchor)
{
    addRows({2, 1});
    std::vector<QDate> selected;
    grid->OnSelectCell = [&](TDispTimeGrid*, const QDate& d, TSTimeGridRow*, TSTimeGridItem*) { selected.push_back(d); };
    click(cell(0, 1, 2));
    click(cell(1, 0, 4));
    EXPECT_EQ(selectedCells(), (std::set<std::tuple<int, int, int>>{{1, 0, 4}}));
    EXPECT_EQ(grid->Selection().Anchor().Date, day0.addDays(4));
    EXPECT_EQ(grid->Selection().Anchor().Row, grid->Rows().GetRow(1));
    EXPECT_EQ(selected, (std::vector<QDate>{day0.addDays(2), day0.addDays(4)}));
    EXPECT_TRUE(cell(1, 0, 4)->GetSelected());
    EXPECT_FALSE(cell(0, 1, 2)->GetSelected());
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(TimeGridTest, ShiftClickSelectsTheBlockBetweenAnchorAndClick)
{
    addRows({3, 2, 3});
    using Cells = std::set<std::tuple<int, int, int>>;
    auto block = [](int firstDay, int lastDay, std::vector<std::pair<int, int>> rowItems) {
        Cells cells;
        for (auto [row, item] : rowItems)
            for (int d = firstDay; d <= lastDay; ++d)
                cells.emplace(row, item, d);
        return cells;
    };
    // anchor and clicked are row, item line and day. With rows of 3, 2 and 3 lines, "down" covers
    // 2 + 2 + 2 lines over 4 days, 24 cells; "up" covers 1 + 2 + 1 lines over 3 days, 12 cells;
    // "one row" has 3 lines over 3 days, 9 cells.
    struct Case {
        const char* name;
        std::tuple<int, int, int> anchor, clicked;
        Cells expected;
    } cases[] = {
        // two rows lower, three days later: from the anchor's item to the end
        // of the first row, all of the middle row, up to the clicked item
        {"down", {0, 1, 1}, {2, 1, 4}, block(1, 4, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}})},
        // clicked above the anchor: the clicked cell starts the block
        {"up", {2, 0, 5}, {0, 2, 3}, block(3, 5, {{0, 2}, {1, 0}, {1, 1}, {2, 0}})},
        // one row: the items between both, inclusive
        {"one row", {2, 2, 2}, {2, 0, 0}, block(0, 2, {{2, 0}, {2, 1}, {2, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(cell(std::get<0>(c.anchor), std::get<1>(c.anchor), std::get<2>(c.anchor)));
        click(cell(std::get<0>(c.clicked), std::get<1>(c.clicked), std::get<2>(c.clicked)), Qt::ShiftModifier);
        EXPECT_EQ(selectedCells(), c.expected);
        // selectedCells() is a set; comparing Count() as well proves that no cell was entered
        // twice.
        EXPECT_EQ(grid->Selection().Count(), int(c.expected.size()));
        // the anchor stays
        EXPECT_EQ(grid->Selection().Anchor().Date, day0.addDays(std::get<2>(c.anchor)));
    }
    // rows come one after the other in the selection order (row keys of a marked period)
    click(cell(0, 1, 1));
    click(cell(2, 1, 4), Qt::ShiftModifier);
    int lastRow = 0;
    for (int i = 0; i < grid->Selection().Count(); ++i) {
        const int row = grid->Selection().GetItem(i).Row->Index();
        EXPECT_GE(row, lastRow);
        lastRow = row;
    }
}

TEST_F(TimeGridTest, CtrlClickAddsAndMovesTheAnchor)
{
    addRows({1, 1});
    click(cell(0, 0, 1));
    click(cell(1, 0, 3), Qt::ControlModifier);
    EXPECT_EQ(grid->Selection().Count(), 2);
    // on an already selected cell: the selection stays, the anchor moves
    click(cell(0, 0, 1), Qt::ControlModifier);
    EXPECT_EQ(grid->Selection().Count(), 2);
    EXPECT_EQ(grid->Selection().Anchor().Date, day0.addDays(1));
    EXPECT_EQ(grid->Selection().Anchor().Row, grid->Rows().GetRow(0));
    // without an anchor a Ctrl- or Shift-click selects the single cell
    grid->Selection().ClearAnchor();
    grid->Selection().Clear();
    click(cell(1, 0, 2), Qt::ShiftModifier);
    EXPECT_EQ(selectedCells(), (std::set<std::tuple<int, int, int>>{{1, 0, 2}}));
}

TEST_F(TimeGridTest, RefusedCellsStayOutButTheAnchorMoves)
{
    addRows({1});
    grid->OnBeforeSelectCell = [&](TDispTimeGrid*, const QDate& d, TSTimeGridRow*, TSTimeGridItem*, bool& can) {
        can = d.dayOfWeek() < 6;   // no weekends
    };
    // 20 and 21 January 2024 are Saturday and Sunday
    click(cell(0, 0, 5));
    EXPECT_EQ(grid->Selection().Count(), 0);
    // The anchor is set although its cell was refused, so a later Shift-click can still start
    // there.
    EXPECT_EQ(grid->Selection().Anchor().Date, QDate(2024, 1, 20));
    click(cell(0, 0, 7), Qt::ShiftModifier);
    // The block runs from Saturday to Monday, days 5 to 7; the handler drops the first two and
    // leaves Monday, 22 January.
    EXPECT_EQ(selectedCells(), (std::set<std::tuple<int, int, int>>{{0, 0, 7}}));
    EXPECT_EQ(grid->Selection().Add(grid->Rows().GetRow(0), grid->Rows().GetRow(0)->GetItem(0), day0.addDays(6)), -1);
    // an entry already present returns its index without asking again
    int asked = 0;
    grid->OnBeforeSelectCell = [&](TDispTimeGrid*, const QDate&, TSTimeGridRow*, TSTimeGridItem*, bool&) { ++asked; };
    EXPECT_EQ(grid->Selection().AddCell(cell(0, 0, 7)), 0);
    EXPECT_EQ(asked, 0);
}

TEST_F(TimeGridTest, ArrowKeysMoveTheAnchorAndScrollTheDate)
{
    addRows({2});
    int before = 0, after = 0;
    grid->OnBeforeDateChange = [&](TDispTimeGrid*) { ++before; };
    grid->OnDateChange = [&](TDispTimeGrid*) { ++after; };
    // Index of the last whole visible day. One step right leaves the visible days, so the grid
    // must move its Date: with 24 whole days the anchor goes from 23 to 24 and the Date by one
    // day.
    const int last = grid->VisibleDayCount() - 1;
    click(cell(0, 1, last));
    QTest::keyClick(grid.get(), Qt::Key_Right);
    EXPECT_EQ(grid->Date(), day0.addDays(1));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(grid->Selection().Count(), 1);
    const TimeGridSelectionEntry entry = grid->Selection().GetItem(0);
    EXPECT_EQ(entry.Date, day0.addDays(last + 1));
    EXPECT_EQ(entry.Item, grid->Rows().GetRow(0)->GetItem(1));
    EXPECT_EQ(grid->Selection().Anchor().Date, day0.addDays(last + 1));

    // Left inside the shown days keeps the Date
    QTest::keyClick(grid.get(), Qt::Key_Left);
    // The anchor goes back to day `last`, which is index last - 1 counted from the new Date and so
    // still visible.
    EXPECT_EQ(grid->Date(), day0.addDays(1));
    EXPECT_EQ(grid->Selection().GetItem(0).Date, day0.addDays(last));
    // Left from the first shown day moves the Date back
    click(grid->Rows().GetRow(0)->GetItem(0)->GetCell(0));
    // Cell 0 now shows day0 + 1; one day to the left lies before the Date, so the Date steps back
    // to day0.
    QTest::keyClick(grid.get(), Qt::Key_Left);
    EXPECT_EQ(grid->Date(), day0);
    EXPECT_EQ(grid->Selection().GetItem(0).Date, day0);
    // other keys reselect the anchor cell alone; held modifiers do nothing
    click(cell(0, 0, 3));
    click(cell(0, 0, 5), Qt::ControlModifier);
    QTest::keyClick(grid.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection().Count(), 2);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    // Down does not change the row. It leaves the anchor's cell, the last one clicked, as the
    // single selection.
    EXPECT_EQ(selectedCells(), (std::set<std::tuple<int, int, int>>{{0, 0, 5}}));
}

TEST_F(TimeGridTest, KeysWithoutAnAnchorDoNothing)
{
    addRows({1});
    QTest::keyClick(grid.get(), Qt::Key_Right);
    EXPECT_EQ(grid->Date(), day0);
    EXPECT_EQ(grid->Selection().Count(), 0);
}

TEST_F(TimeGridTest, SetDateKeepsTheSelectedDays)
{
    addRows({1});
    int events = 0;
    grid->OnDateChange = [&](TDispTimeGrid*) { ++events; };
    click(cell(0, 0, 2));
    grid->SetDate(day0);   // unchanged: no event
    EXPECT_EQ(events, 0);
    grid->SetDate(day0.addDays(1));
    EXPECT_EQ(events, 1);
    // The selection stores dates, not cell indexes: day0 + 2 stays selected and is now shown by
    // cell 1, because the Date moved by one.
    EXPECT_EQ(grid->Selection().GetItem(0).Date, day0.addDays(2));
    EXPECT_TRUE(cell(0, 0, 1)->GetSelected());
    EXPECT_FALSE(cell(0, 0, 2)->GetSelected());
}

TEST_F(TimeGridTest, ClickOnABarSelectsTheEntry)
{
    addRows({1});
    TSTimeGridItem* item = grid->Rows().GetRow(0)->GetItem(0);
    // From 00:00 to 23:00 the bar fills nearly the whole cell of day 1, so the middle of that cell
    // lies on it as well. The day comes from the list; the day0 in the values does not matter.
    TSTimeGridTime* bar = item->TimesOfDate(day0.addDays(1))->Add(QDateTime(day0, QTime(0, 0)), QDateTime(day0, QTime(23, 0)));
    TSTimeGridTime* selectedByEvent = nullptr;
    bool refuse = false;
    grid->OnBeforeSelectTime = [&](TDispTimeGrid*, TSTimeGridTime*, bool& can) { can = !refuse; };
    grid->OnSelectTime = [&](TDispTimeGrid*, TSTimeGridTime* t) { selectedByEvent = t; };
    int downs = 0;
    grid->OnMouseDown = [&](TDispTimeGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    grid->UpdateLayout();
    click(cell(0, 0, 3));
    QTest::mouseClick(grid.get(), Qt::LeftButton, Qt::NoModifier, centreOf(bar->Area()));
    EXPECT_EQ(selectedByEvent, bar);
    EXPECT_EQ(grid->SelectedTime(), bar);
    EXPECT_TRUE(bar->Selected());
    EXPECT_EQ(selectedCells(), (std::set<std::tuple<int, int, int>>{{0, 0, 3}}));   // cells unchanged
    // a click elsewhere deselects it
    click(cell(0, 0, 4));
    EXPECT_EQ(grid->SelectedTime(), nullptr);
    EXPECT_FALSE(bar->Selected());
    // refused: the cell under the bar is clicked instead
    refuse = true;
    selectedByEvent = nullptr;
    // The refused bar lets the press through, so day 1 becomes the selected cell and no
    // OnSelectTime follows.
    QTest::mouseClick(grid.get(), Qt::LeftButton, Qt::NoModifier, centreOf(bar->Area()));
    EXPECT_EQ(selectedByEvent, nullptr);
    EXPECT_EQ(selectedCells(), (std::set<std::tuple<int, int, int>>{{0, 0, 1}}));
    // OnMouseDown came for each of the four presses: two on cells, two on the bar, whether or not
    // the bar accepted.
    EXPECT_EQ(downs, 4);
    // selecting another entry directly deselects the previous one
    TSTimeGridTime* other = item->TimesOfDate(day0.addDays(2))->Add(QDateTime(day0, QTime(8, 0)), QDateTime(day0, QTime(9, 0)));
    bar->SetSelected(true);
    other->SetSelected(true);
    EXPECT_FALSE(bar->Selected());
    EXPECT_EQ(grid->SelectedTime(), other);
    // ClearTimes must drop the grid's SelectedTime along with the entries, or it would go on
    // naming an entry that is gone.
    grid->ClearTimes();
    EXPECT_EQ(grid->SelectedTime(), nullptr);
    EXPECT_EQ(item->TimesOfDate(day0.addDays(1))->Count(), 0);
    EXPECT_EQ(item->FindTimes(day0.addDays(1)), item->TimesOfDate(day0.addDays(1)));   // the lists stay
}

TEST_F(TimeGridTest, DoubleClicks)
{
    addRows({1});
    TSTimeGridRow* parent = grid->Rows().GetRow(0);
    TSTimeGridRow* child = grid->Rows().Add(parent, QStringLiteral("Teil"));
    TSTimeGridTime* bar = parent->GetItem(0)->TimesOfDate(day0)->Add(QDateTime(day0, QTime(6, 0)), QDateTime(day0, QTime(18, 0)));
    TSTimeGridTime* dblTime = nullptr;
    TSTimeGridRow* dblRow = nullptr;
    grid->OnTimeDblClick = [&](TDispTimeGrid*, TSTimeGridTime* t) { dblTime = t; };
    grid->OnRowDblClick = [&](TDispTimeGrid*, TSTimeGridRow* r) { dblRow = r; };
    grid->UpdateLayout();
    QTest::mouseDClick(grid.get(), Qt::LeftButton, Qt::NoModifier, centreOf(bar->Area()));
    EXPECT_EQ(dblTime, bar);
    EXPECT_EQ(dblRow, nullptr);
    // x 200 is in cell (200 - 101) / 20 = 4, clear of the bar, which ends at 117, so the row
    // reports the double click.
    QTest::mouseDClick(grid.get(), Qt::LeftButton, Qt::NoModifier, widgetPos(200, 15));
    EXPECT_EQ(dblRow, parent);
    // on the caption: the row folds its children
    QTest::mouseDClick(grid.get(), Qt::LeftButton, Qt::NoModifier, widgetPos(50, 15));
    // x 50 is in the caption column. A double click there toggles Expanded, so the second one
    // shows the child again.
    EXPECT_FALSE(parent->Expanded());
    EXPECT_FALSE(child->Visible());
    QTest::mouseDClick(grid.get(), Qt::LeftButton, Qt::NoModifier, widgetPos(50, 15));
    EXPECT_TRUE(child->Visible());
}

TEST_F(TimeGridTest, CollapsingHidesTheChildren)
{
    TSTimeGridRows& rows = grid->Rows();
    TSTimeGridRow* parent = rows.Add(nullptr, QStringLiteral("Fertigung"));
    TSTimeGridRow* child1 = rows.Add(parent, QStringLiteral("Laser"));
    TSTimeGridRow* grandchild = rows.Add(child1, QStringLiteral("Laser 2"));
    TSTimeGridRow* child2 = rows.Add(parent, QStringLiteral("Kanten"));
    TSTimeGridRow* other = rows.Add(nullptr, QStringLiteral("Versand"));
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_TRUE(parent->HasChildren());
    EXPECT_FALSE(child2->HasChildren());
    child1->SetExpanded(false);
    EXPECT_FALSE(grandchild->Visible());
    child1->SetExpanded(true);

    parent->SetExpanded(false);
    for (TSTimeGridRow* row : {child1, grandchild, child2})
        EXPECT_FALSE(row->Visible());
    // Visibility depends on the ancestors while Expanded is each row's own, so reopening parent
    // restores the tree as it was.
    EXPECT_TRUE(child1->Expanded());   // own flags stay
    grid->UpdateLayout();
    // Hidden rows get empty areas and take no height; that is why other moves up to y 30, right
    // below parent.
    EXPECT_TRUE(child1->CaptionArea().isNone());
    EXPECT_TRUE(grandchild->CellsArea().isNone());
    EXPECT_EQ(other->CaptionArea(), (TimeGridRect{0, 30, 101, 60}));
    EXPECT_EQ(grid->RowAt(50, 45), other);

    parent->SetExpanded(true);
    for (TSTimeGridRow* row : {child1, grandchild, child2})
        EXPECT_TRUE(row->Visible());
    grid->UpdateLayout();
    EXPECT_EQ(other->CaptionArea().top, 120);
    // a row added below a collapsed parent starts hidden
    child2->SetExpanded(false);
    TSTimeGridRow* late = rows.Add(child2, QStringLiteral("Kanten 2"));
    EXPECT_FALSE(late->Visible());
}

TEST_F(TimeGridTest, ScrollingByLinesPagesAndThumb)
{
    for (int i = 0; i < 10; ++i)
        grid->Rows().Add(nullptr, QString::number(i));
    grid->resize(600, 100 + 2);   // client height 100
    QApplication::processEvents();
    ASSERT_EQ(grid->ClientHeight(), 100);
    grid->Scroll(TimeGridScrollCode::LineUp);
    EXPECT_EQ(grid->TopRow(), 0);
    grid->Scroll(TimeGridScrollCode::PageDown);   // 30 + 30 + 30 + 30 > 100 at row 3
    // Rows 0 to 2 need 90 pixels and fit, row 3 would need 120 of 100, so the first row that does
    // not fit becomes the top row.
    EXPECT_EQ(grid->TopRow(), 3);
    grid->Scroll(TimeGridScrollCode::ThumbTrack, 9);
    EXPECT_EQ(grid->TopRow(), 9);
    grid->Scroll(TimeGridScrollCode::LineDown);
    EXPECT_EQ(grid->TopRow(), 9);
    grid->Scroll(TimeGridScrollCode::PageUp);     // rows 9, 8, 7, 6
    // Page up adds heights from the top row upwards: 9, 8 and 7 need 90, and row 6 passes 100 and
    // becomes the top row.
    EXPECT_EQ(grid->TopRow(), 6);
    grid->Scroll(TimeGridScrollCode::LineUp);
    EXPECT_EQ(grid->TopRow(), 5);
    grid->UpdateLayout();
    EXPECT_EQ(grid->Rows().GetRow(5)->CaptionArea().top, 0);
    EXPECT_TRUE(grid->Rows().GetRow(4)->CaptionArea().isNone());

    // page down when all remaining rows fit: the last row becomes the top row
    grid->resize(600, 400);
    QApplication::processEvents();
    grid->Scroll(TimeGridScrollCode::PageDown);
    // Rows 5 to 9 need 150 pixels, well within 400, so no row overflows and the last one is taken.
    EXPECT_EQ(grid->TopRow(), 9);
}

TEST_F(TimeGridTest, ClearedRowsFreeTheirSelectionAndKeepTheTopRow)
{
    addRows({1, 1, 1, 1, 1, 1, 1});
    // A selected entry, a selected cell, an anchor and a scrolled top row are set up first, so
    // that Clear() has to release references of each kind.
    TSTimeGridTime* bar = grid->Rows().GetRow(6)->GetItem(0)->TimesOfDate(day0)->Add(QDateTime(day0, QTime(6, 0)), QDateTime(day0, QTime(7, 0)));
    bar->SetSelected(true);
    click(cell(0, 0, 0));
    grid->SetTopRow(5);
    grid->Rows().Clear();
    EXPECT_EQ(grid->Rows().Count(), 0);
    EXPECT_EQ(grid->Selection().Count(), 0);
    EXPECT_FALSE(grid->Selection().HasAnchor());
    EXPECT_EQ(grid->SelectedTime(), nullptr);
    EXPECT_EQ(grid->TopRow(), 5);
    addRows({1, 1, 1});
    // Three rows are fewer than the kept top row 5 asks for, so the paint finds nothing to lay out
    // and must cope with it.
    grid->grab();
    EXPECT_TRUE(grid->Rows().GetRow(0)->CaptionArea().isNone());   // nothing drawn
    EXPECT_EQ(grid->RowAt(50, 10), nullptr);
    QTest::keyClick(grid.get(), Qt::Key_Right);   // no anchor: nothing
    grid->SetTopRow(1);
    grid->UpdateLayout();
    EXPECT_EQ(grid->Rows().GetRow(1)->CaptionArea(), (TimeGridRect{0, 0, 101, 30}));
}

TEST_F(TimeGridTest, HintsComeFromTheElementUnderThePoint)
{
    addRows({1});
    TSTimeGridItem* item = grid->Rows().GetRow(0)->GetItem(0);
    TSTimeGridTime* bar = item->TimesOfDate(day0)->Add(QDateTime(day0, QTime(6, 0)), QDateTime(day0, QTime(14, 0)));
    bar->SetUserData(7);
    // The frame covers days 2 and 3, so its hint area is 101 + 40 = 141 to 101 + 80 = 181 over the
    // full line height.
    TSTimeGridTimeFrame* frame = item->TimeFrames().Add(QDateTime(day0.addDays(2), QTime(0, 0)),
                                                        QDateTime(day0.addDays(3), QTime(23, 0)), Qt::yellow);
    grid->OnHintTime = [](TDispTimeGrid*, TSTimeGridTime* t, QString& hint) {
        // The text arrives empty, not with the previous hint, so a handler that sets nothing shows
        // nothing.
        EXPECT_TRUE(hint.isEmpty());
        hint = QStringLiteral("Eintrag %1").arg(t->UserData());
    };
    grid->OnHintTimeFrame = [&](TDispTimeGrid*, TSTimeGridTimeFrame* f, QString& hint) {
        EXPECT_EQ(f, frame);
        hint = QStringLiteral("Zeitrahmen");
    };
    grid->OnHintCell = [](TDispTimeGrid*, TSTimeGridCell* c, QString& hint) {
        if (c->Index() == 1)
            hint = QStringLiteral("Tag ") + c->GetDate().toString(QStringLiteral("dd.MM."));
    };
    grid->UpdateLayout();
    // The bar at 110 and the frame at 150 are answered before the cells beneath them; 125 lies on
    // day 1, which has neither.
    grid->ShowHintAt(110, 10);
    EXPECT_EQ(grid->Hint(), QStringLiteral("Eintrag 7"));
    EXPECT_EQ(grid->HintArea(), bar->Area());
    grid->ShowHintAt(150, 10);
    EXPECT_EQ(grid->Hint(), QStringLiteral("Zeitrahmen"));
    EXPECT_EQ(grid->HintArea(), (TimeGridRect{141, 0, 181, 30}));
    grid->ShowHintAt(125, 10);
    EXPECT_EQ(grid->Hint(), QStringLiteral("Tag 16.01."));
    EXPECT_EQ(grid->HintArea(), item->GetCell(1)->Area());
    grid->ShowHintAt(190, 10);   // the handler leaves the text empty
    EXPECT_EQ(grid->Hint(), QString());
    // The area is set to cell 4, (190 - 101) / 20, even though there is no text.
    EXPECT_EQ(grid->HintArea(), item->GetCell(4)->Area());
    // moving inside the hint area keeps it, leaving it clears it
    grid->ShowHintAt(110, 10);
    QTest::mouseMove(grid.get(), widgetPos(112, 12));
    EXPECT_EQ(grid->HintArea(), bar->Area());
    QTest::mouseMove(grid.get(), widgetPos(300, 12));
    EXPECT_TRUE(grid->HintArea().isNone());
}

TEST_F(TimeGridTest, ContextPopupCanBeKeptClosed)
{
    addRows({1});
    QMenu menu;
    menu.addAction(QStringLiteral("Kapazitäten eintragen"));
    grid->SetPopupMenu(&menu);
    QPoint asked;
    // The handler gets client coordinates, while the event carries widget coordinates that include
    // the frame. Setting handled keeps the menu shut.
    grid->OnContextPopup = [&](TDispTimeGrid*, const QPoint& pos, bool& handled) {
        asked = pos;
        handled = true;   // "Bitte zuerst Zeitraum markieren!"
    };
    QContextMenuEvent event(QContextMenuEvent::Mouse, widgetPos(150, 10), grid->mapToGlobal(widgetPos(150, 10)));
    QApplication::sendEvent(grid.get(), &event);
    EXPECT_EQ(asked, QPoint(150, 10));
    EXPECT_FALSE(menu.isVisible());
    grid->OnContextPopup = nullptr;
    QApplication::sendEvent(grid.get(), &event);
    // The menu opens without blocking: sendEvent has already returned while it is visible.
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST_F(TimeGridTest, TimeFramesColourTheirDays)
{
    addRows({1});
    TSTimeGridItem* item = grid->Rows().GetRow(0)->GetItem(0);
    item->TimeFrames().Add(QDateTime(day0.addDays(1), QTime(0, 0)), QDateTime(day0.addDays(2), QTime(12, 0)), QColor(255, 255, 0));
    // The frame ends on day 2 at 12:00, so midnight of that day is inside and midnight of day 3 is
    // not.
    EXPECT_NE(item->TimeFrames().FrameAt(QDateTime(day0.addDays(2), QTime(0, 0))), nullptr);
    EXPECT_EQ(item->TimeFrames().FrameAt(QDateTime(day0.addDays(3), QTime(0, 0))), nullptr);
    const QImage image = grid->grab().toImage();
    const QPoint origin = grid->contentsRect().topLeft();
    // 130, 150 and 170 lie in days 1, 2 and 3. Column 121 is the left edge of day 1, where the
    // grid line is drawn over the frame colour.
    EXPECT_EQ(image.pixelColor(origin + QPoint(130, 15)), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(origin + QPoint(150, 15)), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(origin + QPoint(170, 15)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(origin + QPoint(121, 15)), QColor(Qt::black));   // grid line
    // a selected day takes the selection colour over the frame
    grid->SetSelectionColor(QColor(0, 0, 200));
    click(cell(0, 0, 1));
    const QImage selected = grid->grab().toImage();
    EXPECT_EQ(selected.pixelColor(origin + QPoint(130, 15)), QColor(0, 0, 200));
}

TEST_F(TimeGridTest, DragOverAndDropGoToTheElement)
{
    addRows({1});
    TSTimeGridItem* item = grid->Rows().GetRow(0)->GetItem(0);
    TSTimeGridTime* bar = item->TimesOfDate(day0)->Add(QDateTime(day0, QTime(6, 0)), QDateTime(day0, QTime(14, 0)));
    grid->UpdateLayout();
    QMimeData data;
    data.setText(QStringLiteral("Zeitmodell 3"));
    // the drag enters the grid first: it becomes the drag's target
    QDragEnterEvent enter(widgetPos(150, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    auto moveAt = [&](QPoint client) {
        QDragMoveEvent move(widgetPos(client.x(), client.y()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &move);
        return move.isAccepted();
    };
    // only blocks take the drop
    TSTimeGridCell* overCell = nullptr;
    grid->OnDragOverCell = [&](TDispTimeGrid*, QObject*, TSTimeGridCell* c, int, int, TimeGridDragState, bool& accept) {
        overCell = c;
        accept = false;
    };
    // Without a handler for entries the drop is allowed by default; with OnDragOverCell set, its
    // `accept` decides.
    EXPECT_TRUE(moveAt(QPoint(110, 10)));    // over the bar: no handler, accepted
    EXPECT_FALSE(moveAt(QPoint(130, 10)));   // over a cell: refused by the handler
    EXPECT_EQ(overCell, item->GetCell(1));
    // The caption belongs to no element, so OnDragOver is asked instead; while that is unset the
    // answer is no, and a handler that leaves the flag alone accepts.
    EXPECT_FALSE(moveAt(QPoint(50, 10)));    // over the caption: no element, no handler
    grid->OnDragOver = [](TDispTimeGrid*, QObject*, int, int, TimeGridDragState, bool&) {};
    EXPECT_TRUE(moveAt(QPoint(50, 10)));

    TSTimeGridTime* dropped = nullptr;
    QString text;
    grid->OnDragDropTime = [&](TDispTimeGrid*, QObject*, TSTimeGridTime* t, int, int) { dropped = t; };
    QDropEvent drop(widgetPos(110, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.get(), &drop);
    EXPECT_EQ(dropped, bar);

    // the drag object of a drag started over an entry
    grid->OnStartDragTime = [](TDispTimeGrid*, TSTimeGridTime* t, QMimeData*& object) {
        object = new QMimeData;
        object->setText(t->Start().toString(QStringLiteral("hh:mm")));
    };
    std::unique_ptr<QMimeData> object(grid->CreateDragObject(110, 10));
    EXPECT_EQ(object->text(), QStringLiteral("06:00"));
    std::unique_ptr<QMimeData> plain(grid->CreateDragObject(130, 10));
    // Day 1 has no entry, so the grid makes its own object, marked with its private format.
    EXPECT_TRUE(plain->hasFormat(QStringLiteral("application/x-moltrevo-timegrid")));
}

TEST_F(TimeGridTest, PaintLockDefersRepaintingAndDestructionIsClean)
{
    // Locks are counted: after two BeginUpdate calls the first EndUpdate leaves 1 and repainting
    // still waits.
    grid->BeginUpdate();
    grid->BeginUpdate();
    addRows({2, 2});
    grid->ClearTimes();
    grid->EndUpdate();
    EXPECT_EQ(grid->UpdateLock(), 1);
    grid->EndUpdate();
    grid->EndUpdate();   // below 0 is taken as 0
    // The third EndUpdate has no partner; a count of -1 would make the next BeginUpdate come out
    // at 0 and lock nothing.
    EXPECT_EQ(grid->UpdateLock(), 0);
    click(cell(1, 1, 1));
    // Leaves a selected entry, a selected cell and an anchor in place, so that the grid is
    // destroyed while it still refers to rows it is about to free.
    grid->Rows().GetRow(1)->GetItem(1)->TimesOfDate(day0)->Add(QDateTime(day0, QTime(1, 0)), QDateTime(day0, QTime(2, 0)))->SetSelected(true);
    grid.reset();   // frees rows, entries and selection without touching freed rows
    SUCCEED();
}

} // namespace
