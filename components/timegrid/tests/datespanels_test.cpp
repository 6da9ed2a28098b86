/*
 * Checks the segments that the month, week and day headers derive from Date, day width and widget
 * width, by reading Segments() instead of a painted image. A test sizes the panel, sets its Date
 * and compares pixel edges; with 20 pixels a day the first segment starts at 0 on that Date and
 * the last is clipped 3 pixels before the widget's right edge.
 */
#include "components/timegrid/datespanels.h"

#include "platform/text/format.h"

#include <gtest/gtest.h>

namespace {

TEST(DatesPanels, StartValues)
{
    TssCustomDatesPanel base;
    TssMonthPanel months;
    TssCalendarWeeksPanel weeks;
    TssDayPanel days;
    EXPECT_EQ(base.size(), QSize(200, 30));
    EXPECT_EQ(base.DayWidth(), 20);
    EXPECT_EQ(base.Date(), QDate::currentDate());
    EXPECT_EQ(base.VersionNr(), 0);
    EXPECT_EQ(months.VersionNr(), 0.01);
    EXPECT_EQ(weeks.VersionNr(), 0.01);
    EXPECT_EQ(days.VersionNr(), 0.01);
    EXPECT_EQ(base.DisplayFormat(), QString());
    EXPECT_EQ(months.DisplayFormat(), QStringLiteral("mmmm (yy)"));
    EXPECT_EQ(days.DisplayFormat(), QStringLiteral("dd"));
    EXPECT_TRUE(base.Segments().empty());
    EXPECT_EQ(months.className(), QStringLiteral("TssMonthPanel"));
}

TEST(DatesPanels, MonthSegmentsRunToTheMonthEnds)
{
    TssMonthPanel panel;
    panel.resize(700, 19);
    // From 15 to 31 January are 17 days, 17 * 20 = 340; February 2024 has 29, so it would reach
    // 340 + 580 = 920.
    panel.SetDate(QDate(2024, 1, 15));
    const std::vector<TssDateSegment> segments = panel.Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].left, 0);
    EXPECT_EQ(segments[0].right, 340);   // 17 days
    EXPECT_TRUE(segments[0].line);
    EXPECT_EQ(segments[0].text, QStringLiteral("Januar (24)"));
    EXPECT_EQ(segments[1].left, 340);
    EXPECT_EQ(segments[1].right, 697);   // would end at 920: clipped, no line
    EXPECT_FALSE(segments[1].line);
    EXPECT_EQ(segments[1].text, QStringLiteral("Februar (24)"));

    panel.resize(1200, 19);   // whole months after the first one
    const std::vector<TssDateSegment> wide = panel.Segments();
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[1].right, 920);
    EXPECT_EQ(wide[2].first, QDate(2024, 3, 1));
    // March would reach 920 + 31 * 20 = 1540, hence the cut at 1200 - 3.
    EXPECT_EQ(wide[2].right, 1197);

    panel.SetDayWidth(0);
    EXPECT_TRUE(panel.Segments().empty());
}

TEST(DatesPanels, WeekSegmentsEndOnSundays)
{
    TssCalendarWeeksPanel panel;
    panel.resize(400, 18);
    // The week's Thursday is 31 December 2020, day 366, giving week (366 - 1) / 7 + 1 = 53; its
    // remaining days run to Sunday, 3 January.
    panel.SetDate(QDate(2020, 12, 30));   // a Wednesday
    const std::vector<TssDateSegment> segments = panel.Segments();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].right, 100);   // 5 days
    EXPECT_EQ(segments[0].text, QStringLiteral("KW 53"));
    EXPECT_EQ(segments[1].first, QDate(2021, 1, 4));
    EXPECT_EQ(segments[1].right, 240);
    EXPECT_EQ(segments[1].text, QStringLiteral("KW 1"));
    EXPECT_EQ(segments[2].right, 380);
    EXPECT_TRUE(segments[2].line);
    EXPECT_EQ(segments[3].right, 397);
    EXPECT_FALSE(segments[3].line);
    panel.SetDate(QDate(2024, 1, 14));   // a Sunday: a one-day segment
    EXPECT_EQ(panel.Segments()[0].right, 20);
}

TEST(DatesPanels, DayPanelHighlightsWeekendsAndListedDates)
{
    TssDayPanel panel;
    panel.resize(300, 16);
    panel.SetDisplayFormat(QStringLiteral("ddd"));
    panel.SetDate(QDate(2024, 12, 23));   // Monday
    panel.SetHighlightWeekDays({wdSaturday, wdSunday});
    // Highlight dates are kept as text, so an entry from dateToStr and one typed as dd.mm.yyyy
    // have to match the same way.
    panel.GetHighlightDates().append(mv::text::dateToStr(QDate(2024, 12, 25)));
    panel.GetHighlightDates().append(QStringLiteral("26.12.2024"));
    const std::vector<TssDateSegment> segments = panel.Segments();
    ASSERT_EQ(segments.size(), 15u);   // 14 whole days and the clipped 15th
    // Indexing by i % 7 works because the first day is a Monday.
    const char* names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    for (size_t i = 0; i < segments.size(); ++i) {
        const QDate day = QDate(2024, 12, 23).addDays(qint64(i));
        EXPECT_EQ(segments[i].left, int(i) * 20);
        EXPECT_EQ(segments[i].text, QString::fromUtf8(names[i % 7]));
        // Within the 15 days this is true for offsets 2, 3, 5, 6, 12 and 13.
        const bool expected = day.dayOfWeek() >= 6 || day == QDate(2024, 12, 25) || day == QDate(2024, 12, 26);
        EXPECT_EQ(segments[i].highlighted, expected) << day.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(segments.back().right, 297);
}

TEST(DatesPanels, DateHintFormat)
{
    TssDayPanel panel;
    panel.SetDate(QDate(2024, 3, 5));
    panel.SetDateHintFormat(QStringLiteral("dddd, d. mmmm yyyy"));
    EXPECT_EQ(panel.toolTip(), QStringLiteral("Dienstag, 5. März 2024"));
    // An empty format removes the tool tip.
    panel.SetDateHintFormat(QString());
    EXPECT_EQ(panel.toolTip(), QString());
}

} // namespace
