/*
 * Turns times of day into pixel positions and texts for one day cell. The cell width decides the
 * tick step, the step decides the tick positions, and the width again decides which ticks get a
 * label. Ticks and bar edges go through the same rounding. No state is kept between calls.
 */
#include "components/timegrid/timegridgeometry.h"

#include <cmath>

int timeGridRound(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return int(floor) + 1;
    if (diff < 0.5)
        return int(floor);
    // An exact half goes to the even neighbour. A negative odd floor leaves remainder -1, not 0,
    // so it also moves up: -0.5 gives 0.
    const int f = int(floor);
    return (f % 2 == 0) ? f : f + 1;
}

int timeGridTickStep(int cellWidth)
{
    // Takes the finest step that keeps ticks 3 pixels apart: 1 from 72 pixels, 3 from 24, 6 from
    // 12, 12 from 6.
    const double w = cellWidth;
    if (w / 24 >= 3)
        return 1;
    if (w / 8 >= 3)
        return 3;
    if (w / 4 >= 3)
        return 6;
    if (w / 2 >= 3)
        return 12;
    return 0;
}

namespace {

bool tickLabelled(int hour, int cellWidth)
{
    if (cellWidth > 200)
        return true;
    if (hour % 3 == 0 && hour >= 3 && hour <= 21 && cellWidth > 60)
        return true;
    if ((hour == 6 || hour == 12 || hour == 18) && cellWidth > 30)
        return true;
    return hour == 12 && cellWidth > 15;
}

} // namespace

std::vector<TimeGridTick> timeGridTicks(int cellWidth)
{
    std::vector<TimeGridTick> ticks;
    const int step = timeGridTickStep(cellWidth);
    if (step <= 0 || cellWidth <= 0)
        return ticks;
    const double perDay = 24.0 / step;
    // Starts after midnight; k = 24 / step lands exactly on cellWidth and ends the loop, so step 6
    // yields three ticks.
    for (int k = 1; k <= 24; ++k) {
        const int x = timeGridRound(k * double(cellWidth) / perDay);
        if (x >= cellWidth)
            break;
        TimeGridTick tick;
        tick.x = x;
        tick.hour = k * step;
        if (tickLabelled(tick.hour, cellWidth))
            tick.label = QString::number(tick.hour > 12 ? tick.hour - 12 : tick.hour);
        ticks.push_back(tick);
    }
    return ticks;
}

TimeGridBarEdges timeGridBarEdges(const QTime& start, const QTime& end, int cellLeft, int cellWidth)
{
    const double perMinute = cellWidth / 1440.0;
    const int startMinute = start.isValid() ? start.hour() * 60 + start.minute() : 0;
    const int endMinute = end.isValid() ? end.hour() * 60 + end.minute() : 0;
    TimeGridBarEdges edges;
    // Rounded after adding cellLeft, so a half depends on the cell's position: offset 2.5 becomes
    // 2 at cellLeft 100 but 3 at 101.
    edges.left = timeGridRound(startMinute * perMinute + cellLeft);
    edges.right = timeGridRound(endMinute * perMinute + cellLeft + 1);
    if (edges.left == cellLeft)
        ++edges.left;
    if (edges.right == cellLeft + cellWidth)
        --edges.right;
    return edges;
}

QString timeGridDurationText(const QDateTime& start, const QDateTime& end)
{
    // wall-clock difference, as day numbers give it (no daylight-saving shift)
    qint64 secs = start.date().daysTo(end.date()) * 86400 + start.time().secsTo(end.time());
    if (secs < 0)
        secs = -secs;
    // Whole days drop out: 26 hours reads "02,00".
    secs %= 86400;
    const int hours = int(secs / 3600);
    const int minutes = int((secs % 3600) / 60);
    return QStringLiteral("%1,%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}
