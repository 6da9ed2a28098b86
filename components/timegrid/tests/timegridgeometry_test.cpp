/*
 * Compares the grid's pixel arithmetic with fixed expected values: the hour scale of a day cell,
 * the edges of a bar, the rounding below both, and the duration text. The scale and bar tests run
 * tables of cases, so covering another width or time means adding a row. Only free functions are
 * called and nothing is shared between the tests, so their order does not matter.
 */
#include "components/timegrid/timegridgeometry.h"

#include <gtest/gtest.h>

namespace {

struct TickCase {
    int cellWidth;
    int step;
    std::vector<int> xs;            // empty: not checked beyond the count
    size_t count;
    std::vector<std::pair<int, QString>> labels;   // hour -> label of every labelled tick
};

TEST(TimeGridGeometry, HourScaleTicksAndLabels)
{
    // Together the widths reach each step: 80 gives 1, 40 gives 3, 20 gives 6, 6 gives 12 and 5
    // gives 0. 12 and 6 are the narrowest cells for their step, as 12 / 4 and 6 / 2 are exactly 3.
    const TickCase cases[] = {
        {20, 6, {5, 10, 15}, 3, {{12, QStringLiteral("12")}}},
        {40, 3, {5, 10, 15, 20, 25, 30, 35}, 7,
         {{6, QStringLiteral("6")}, {12, QStringLiteral("12")}, {18, QStringLiteral("6")}}},
        {80, 1, {}, 23,
         {{3, QStringLiteral("3")}, {6, QStringLiteral("6")}, {9, QStringLiteral("9")}, {12, QStringLiteral("12")},
          {15, QStringLiteral("3")}, {18, QStringLiteral("6")}, {21, QStringLiteral("9")}}},
        {5, 0, {}, 0, {}},
        {0, 0, {}, 0, {}},
        {12, 6, {3, 6, 9}, 3, {}},     // 12 / 4 = 3: six-hour ticks, no label (12 is not above 15)
        {6, 12, {3}, 1, {}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.cellWidth);
        EXPECT_EQ(timeGridTickStep(c.cellWidth), c.step);
        const std::vector<TimeGridTick> ticks = timeGridTicks(c.cellWidth);
        // A wrong count ends the test here, so the indexing below cannot run past the ticks.
        ASSERT_EQ(ticks.size(), c.count);
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_EQ(ticks[i].x, c.xs[i]);
        std::vector<std::pair<int, QString>> labels;
        for (const TimeGridTick& tick : ticks) {
            // Cases with step 0 expect no ticks, so this modulo is not reached with a zero
            // divisor.
            EXPECT_EQ(tick.hour % c.step, 0);
            EXPECT_LT(tick.x, c.cellWidth);
            if (!tick.label.isEmpty())
                labels.emplace_back(tick.hour, tick.label);
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(TimeGridGeometry, WideCellsLabelEveryHour)
{
    // 240 / 24 is 10 pixels per hour, so hour h sits at 10 * h with index h - 1. Hour 24 would
    // land on the cell's edge and is left out.
    const std::vector<TimeGridTick> ticks = timeGridTicks(240);
    ASSERT_EQ(ticks.size(), 23u);
    EXPECT_EQ(ticks.front().x, 10);
    EXPECT_EQ(ticks.front().label, QStringLiteral("1"));
    EXPECT_EQ(ticks[12].label, QStringLiteral("1"));   // 13 o'clock
    EXPECT_EQ(ticks.back().label, QStringLiteral("11"));
    EXPECT_EQ(ticks.back().x, 230);
}

TEST(TimeGridGeometry, BarEdgesAlongTheDay)
{
    // In a 20-pixel cell one pixel is 72 minutes: 14:00 is 840 / 72 = 11.67, plus 101 and 1 makes
    // 113.67, so 114.
    struct Case {
        QTime start, end;
        int cellLeft, cellWidth;
        int left, right;
    } cases[] = {
        {QTime(6, 0), QTime(14, 0), 101, 20, 106, 114},
        {QTime(0, 0), QTime(12, 0), 101, 20, 102, 112},    // left edge on the cell's edge moves in
        {QTime(0, 0), QTime(23, 59), 101, 20, 102, 122},
        {QTime(12, 0), QTime(23, 0), 121, 20, 131, 140},   // right edge on the cell's edge moves in
        {QTime(6, 0, 59), QTime(14, 0, 59), 101, 20, 106, 114},   // seconds do not count
        {QTime(7, 30), QTime(9, 45), 100, 1440, 550, 686},
        {QTime(3, 0), QTime(3, 0), 0, 80, 10, 11},
    };
    for (const Case& c : cases) {
        const TimeGridBarEdges edges = timeGridBarEdges(c.start, c.end, c.cellLeft, c.cellWidth);
        EXPECT_EQ(edges.left, c.left) << c.start.toString().toStdString();
        EXPECT_EQ(edges.right, c.right) << c.end.toString().toStdString();
    }
}

TEST(TimeGridGeometry, RoundingIsHalfToEven)
{
    EXPECT_EQ(timeGridRound(2.5), 2);
    EXPECT_EQ(timeGridRound(3.5), 4);
    // The floor is -1, which is odd, so the half goes up to 0.
    EXPECT_EQ(timeGridRound(-0.5), 0);
    EXPECT_EQ(timeGridRound(2.4999), 2);
    EXPECT_EQ(timeGridRound(7.51), 8);
    // 04:30 in a 20-pixel cell: 3.75 pixels; 01:30: 1.25
    EXPECT_EQ(timeGridBarEdges(QTime(1, 48), QTime(2, 24), 0, 20).left, 2);   // 1.5 -> 2
    EXPECT_EQ(timeGridBarEdges(QTime(3, 36), QTime(4, 0), 0, 20).left, 3);   // 3.0
}

TEST(TimeGridGeometry, DurationText)
{
    const QDate d(2024, 3, 31);   // a daylight-saving change does not shorten the bar
    EXPECT_EQ(timeGridDurationText(QDateTime(d, QTime(6, 0)), QDateTime(d, QTime(14, 0))), QStringLiteral("08,00"));
    EXPECT_EQ(timeGridDurationText(QDateTime(d, QTime(1, 0)), QDateTime(d, QTime(5, 30))), QStringLiteral("04,30"));
    // One day of 86400 seconds less 79500 between the times of day leaves 6900, which is 1 hour
    // 55.
    EXPECT_EQ(timeGridDurationText(QDateTime(d, QTime(22, 10)), QDateTime(d.addDays(1), QTime(0, 5))),
              QStringLiteral("01,55"));
}

} // namespace
