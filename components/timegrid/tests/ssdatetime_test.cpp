/*
 * Checks the calendar functions with tables of dates chosen at the edges: turns of the year, leap
 * days, month ends and the largest month count. Month and year steps either keep the day of the
 * month or throw EssDateError; they don't fall back to the last day of a shorter month.
 */
#include "components/timegrid/ssdatetime.h"

#include <gtest/gtest.h>

namespace {

struct WeekCase {
    QDate date;
    int week;
};

TEST(SsDateTime, CalendarWeekFollowsIso8601)
{
    // A week belongs to the year that holds its Thursday. For Sunday 28 December 2025 that is the
    // 25th, day 359 of the year: 358 / 7 gives 51 full weeks before it, hence week 52.
    const WeekCase cases[] = {
        {QDate(2021, 1, 1), 53},    // Friday: still the last week of 2020
        {QDate(2021, 1, 3), 53},    // Sunday of that week
        {QDate(2021, 1, 4), 1},     // Monday: week 1
        {QDate(2025, 12, 29), 1},   // Monday of the week of 1 January 2026 (a Thursday)
        {QDate(2025, 12, 28), 52},
        {QDate(2026, 12, 31), 53},  // Thursday: 2026 has 53 weeks
        {QDate(2027, 1, 1), 53},
        {QDate(2027, 1, 4), 1},
        {QDate(2020, 12, 31), 53},  // leap year beginning on a Wednesday
        {QDate(2015, 12, 31), 53},
        {QDate(2016, 1, 3), 53},
        {QDate(2016, 1, 4), 1},
        {QDate(2024, 1, 1), 1},     // Monday
        {QDate(2024, 12, 30), 1},   // Monday of the week of 1 January 2025
        {QDate(2024, 12, 29), 52},
        {QDate(2023, 1, 1), 52},    // Sunday: last week of 2022
        {QDate(2024, 2, 29), 9},
    };
    for (const WeekCase& c : cases)
        EXPECT_EQ(CalendarWeek(c.date), c.week) << c.date.toString(Qt::ISODate).toStdString();
    // An invalid date gives 0, which no real week has, instead of an exception as in AddMonths.
    EXPECT_EQ(CalendarWeek(QDate()), 0);
}

TEST(SsDateTime, YearAndMonthBounds)
{
    EXPECT_EQ(FirstDayOfYear(QDate(2024, 7, 15)), QDate(2024, 1, 1));
    EXPECT_EQ(LastDayOfYear(QDate(2024, 7, 15)), QDate(2024, 12, 31));
    // 1 March shows the leap day: 31 + 29 + 1 = 61 in 2024, but 60 in 2023. The century years
    // differ too: 2000 has 366 days, 1900 has 365.
    struct { QDate date; int dayOfYear; } days[] = {
        {QDate(2024, 1, 1), 1},   {QDate(2024, 3, 1), 61},  {QDate(2023, 3, 1), 60},
        {QDate(2024, 12, 31), 366}, {QDate(2023, 12, 31), 365}, {QDate(2000, 12, 31), 366},
        {QDate(1900, 12, 31), 365},
    };
    for (const auto& c : days)
        EXPECT_EQ(DayOfYear(c.date), c.dayOfYear) << c.date.toString(Qt::ISODate).toStdString();
    struct { QDate date; QDate last; } months[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 29)}, {QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2100, 2, 1), QDate(2100, 2, 28)},  {QDate(2000, 2, 1), QDate(2000, 2, 29)},
        {QDate(2024, 4, 30), QDate(2024, 4, 30)}, {QDate(2024, 12, 1), QDate(2024, 12, 31)},
    };
    for (const auto& c : months)
        EXPECT_EQ(LastDayOfMonth(c.date), c.last) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(SsDateTime, MonthStepsCarryTheYearAndKeepTheDay)
{
    // Whole years are carried out of the month count: 65535 months are 5461 years and 3 months, so
    // January 2000 becomes April 7461. The table holds int, hence the cast to quint16 at the call.
    struct { int months; QDate from; QDate to; } forward[] = {
        {1, QDate(2024, 1, 15), QDate(2024, 2, 15)},
        {1, QDate(2024, 12, 15), QDate(2025, 1, 15)},
        {13, QDate(2024, 12, 31), QDate(2026, 1, 31)},
        {1, QDate(2024, 1, 29), QDate(2024, 2, 29)},
        {0, QDate(2024, 5, 31), QDate(2024, 5, 31)},
        {48, QDate(2024, 2, 29), QDate(2028, 2, 29)},
        {65535, QDate(2000, 1, 1), QDate(7461, 4, 1)},   // the largest count
    };
    for (const auto& c : forward)
        EXPECT_EQ(AddMonths(quint16(c.months), c.from), c.to) << c.from.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(SubMonths(1, QDate(2024, 1, 15)), QDate(2023, 12, 15));
    EXPECT_EQ(SubMonths(12, QDate(2024, 3, 31)), QDate(2023, 3, 31));
    // 24 of the 25 months lead to January 2022, and the last one crosses into December 2021.
    EXPECT_EQ(SubMonths(25, QDate(2024, 1, 10)), QDate(2021, 12, 10));
}

TEST(SsDateTime, MissingDayOfTheTargetMonthIsADateError)
{
    EXPECT_THROW(AddMonths(1, QDate(2024, 5, 31)), EssDateError);   // no 31 June
    EXPECT_THROW(AddMonths(1, QDate(2023, 1, 29)), EssDateError);   // no 29 February 2023
    EXPECT_THROW(SubMonths(1, QDate(2024, 3, 30)), EssDateError);   // no 30 February
    EXPECT_THROW(AddYears(1, QDate(2024, 2, 29)), EssDateError);
    EXPECT_THROW(SubYears(1, QDate(2024, 2, 29)), EssDateError);
    EXPECT_THROW(AddMonths(1, QDate(9999, 12, 1)), EssDateError);   // beyond the last year
    EXPECT_THROW(AddMonths(1, QDate()), EssDateError);
    // The message names the day that does not exist, not the starting date. That the call throws
    // at all is proved by the first check of this test; this block just reads the text.
    try {
        AddMonths(1, QDate(2024, 5, 31));
    } catch (const EssDateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Ungültiges Datum: 31.06.2024"));
    }
}

TEST(SsDateTime, YearStepsKeepDayAndMonth)
{
    // From one 29 February, four years either way meet another leap year, so the day survives; one
    // year would throw.
    EXPECT_EQ(AddYears(4, QDate(2024, 2, 29)), QDate(2028, 2, 29));
    EXPECT_EQ(SubYears(4, QDate(2024, 2, 29)), QDate(2020, 2, 29));
    EXPECT_EQ(AddYears(1, QDate(2024, 12, 31)), QDate(2025, 12, 31));
    EXPECT_EQ(SubYears(1, QDate(2025, 1, 1)), QDate(2024, 1, 1));
    // A negative count is allowed here and steps backwards.
    EXPECT_EQ(AddYears(-2, QDate(2025, 6, 1)), QDate(2023, 6, 1));
}

} // namespace
