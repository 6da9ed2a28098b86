#pragma once
// Pixel arithmetic of the time grid: areas, the hour scale of a day cell and
// the horizontal edges of a time bar. Pure functions, shared by painting and
// hit-testing.
#include <QDateTime>
#include <QRect>
#include <QString>
#include <vector>

// An area as the grid records it: left and top inclusive, right and bottom
// exclusive. (-1, -1, -1, -1) is "no area".
struct TimeGridRect {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;

    static TimeGridRect none() { return {}; }
    bool isNone() const { return left == -1 && top == -1 && right == -1 && bottom == -1; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const TimeGridRect&) const = default;
};

// Rounds half to even, as the grid's pixel positions do.
int timeGridRound(double value);

// One tick of the hour scale: x from the cell's left edge, the hour it marks
// and, when labelled, the label text (empty otherwise).
struct TimeGridTick {
    int x = 0;
    int hour = 0;
    QString label;
};

// Hours between ticks for a cell width: 1, 3, 6 or 12; 0 for no ticks.
int timeGridTickStep(int cellWidth);
// The ticks of one day cell of that width (at most 24).
std::vector<TimeGridTick> timeGridTicks(int cellWidth);

// Horizontal edges of a time bar in a day cell [cellLeft, cellLeft + cellWidth):
// only the time of day of start and end counts (hours and minutes).
struct TimeGridBarEdges {
    int left = 0;
    int right = 0;
};
TimeGridBarEdges timeGridBarEdges(const QTime& start, const QTime& end, int cellLeft, int cellWidth);

// The duration text of a bar, "hh,mm" (hours of the day part of end - start).
QString timeGridDurationText(const QDateTime& start, const QDateTime& end);
