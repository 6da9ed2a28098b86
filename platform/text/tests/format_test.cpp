/*
 * Checks the number and date texts of format.h in both directions: values to text, through
 * patterns or in the default form, and text back to values. Most number cases are tables that one
 * loop runs through formatFloat, with the pattern in the failure message. The expected texts rest
 * on a decimal comma, a dot between thousands and German day and month names. The last tests cover
 * day numbers and the limits of double.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "platform/text/format.h"

using namespace mv::text;

TEST(Format, FloatToStrUsesDecimalCommaAndShortestForm)
{
    EXPECT_EQ(floatToStr(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(floatToStr(3.0), QStringLiteral("3"));
    EXPECT_EQ(floatToStr(-0.25), QStringLiteral("-0,25"));
    // The sum is stored as 0.30000000000000004, so floatToStr must show fewer digits than would
    // read back as the same double.
    EXPECT_EQ(floatToStr(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(floatToStr(1e20), QStringLiteral("1E20"));
}

TEST(Format, FormatFloatPatterns)
{
    struct Case { const char* pattern; double value; const char* expected; };
    // The cases cover fixed and optional places, an integer part that may vanish, literal text,
    // and the choice of section. In "0.00;(0.00);'null'" the value -5 takes the second section and
    // shows no minus, while 0 takes the third, whose quotes are dropped.
    const Case cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0.005, "0,01"},          // half away from zero
        {"#,##0.00", -2.675, "-2,68"},
        {"0.000", 3.1, "3,100"},
        {"0.##", 3.1, "3,1"},
        {"#.##", 0.5, ",5"},
        {"00", 7, "07"},
        {"#,##0.00 €", 12, "12,00 €"},
        {"0.00;(0.00);'null'", -5, "(5,00)"},
        {"0.00;(0.00);'null'", 0, "null"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E+00", 0.00001234, "1,23E-05"},
        {"0.00E+00", 0, "0,00E+00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected)) << c.pattern;
}

// Rounding takes the decimal value the double stands for (the shortest text
// that reads back as it) and rounds that half away from zero: a value typed
// as 2.675 is a half, a value just below the half stays below it however
// many nines follow.
TEST(Format, RoundingTakesTheDecimalValueMeant)
{
    struct Case { const char* pattern; double value; const char* expected; };
    // The pairs around a half guard against two mistakes. Rounding the stored binary value would
    // turn 2.675 into 2,67; adding a small tolerance before rounding would turn 1.0049999999 into
    // 1,01. The first dropped digit decides: 5 in the one, 4 in the other.
    const Case cases[] = {
        {"0.00", 0.0049997, "0,00"},        // late interest just below half a cent
        {"0.00", 1.0049999999, "1,00"},
        {"0.00", 2.6749999, "2,67"},
        {"0.00", 2.67499, "2,67"},
        {"0.00", 2.675, "2,68"},            // stored as 2.67499999…: the typed half
        {"0.00", 1.005, "1,01"},            // stored as 1.00499999…
        {"0.00", 0.125, "0,13"},
        {"0.00", -2.675, "-2,68"},
        {"0.00", -0.0049997, "0,00"},       // no sign on a zero
        {"0.00", 9.995, "10,00"},           // the carry into a new digit
        {"0.00", 0.1 + 0.2, "0,30"},
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", 2.4999999999, "2"},
        {"#,##0", 1234.5, "1.235"},
        {"0.000", 1.0005, "1,001"},
        {"0.000", 1.00049999, "1,000"},
        {"0.00", 1e-7, "0,00"},
        {"0.00", 123456789.125, "123456789,13"},
        {"0.00E+00", 1.235e10, "1,24E+10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
    // the format routine's fixed kinds round alike
    EXPECT_EQ(formatText(QStringLiteral("%.2f"), 0.0049997), QStringLiteral("0,00"));
    EXPECT_EQ(formatText(QStringLiteral("%.2n"), 1.0049999999), QStringLiteral("1,00"));
    EXPECT_EQ(formatText(QStringLiteral("%.2n"), 1234.565), QStringLiteral("1.234,57"));
}

TEST(Format, FormatDateTimePatterns)
{
    // Day, month, hour, minute and second all differ, so a mixed-up field shows in the text.
    const QDateTime dt(QDate(2026, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd.mm.yyyy"), dt), QStringLiteral("07.03.2026"));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd.mm.yy hh:nn:ss"), dt), QStringLiteral("07.03.26 14:05:09"));
    // Behind hours, mm means minutes: 05 here, where the month would be 03. In "ddmmyy_hhnnss"
    // below, mm stands before the hours and remains the month.
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), dt), QStringLiteral("14:05"));
    EXPECT_EQ(formatDateTime(QStringLiteral("ddmmyy_hhnnss"), dt), QStringLiteral("070326_140509"));
    EXPECT_EQ(formatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), dt), QStringLiteral("Samstag, 7. März 2026"));
    EXPECT_EQ(formatDateTime(QStringLiteral("\"KW\" dd"), dt), QStringLiteral("KW 07"));
}

TEST(Format, DateTexts)
{
    // A time of exactly midnight is left out of the text.
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), QStringLiteral("02.01.2026"));
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2026, 1, 2), QTime(8, 30))), QStringLiteral("02.01.2026 08:30:00"));
    QDateTime dt;
    // Short input is accepted: single digits, a two-digit year and no seconds. ASSERT stops the
    // test here because the next check reads dt.
    ASSERT_TRUE(tryStrToDateTime(QStringLiteral("2.1.26 8:30"), dt));
    EXPECT_EQ(dt, QDateTime(QDate(2026, 1, 2), QTime(8, 30)));
    // Well formed, but not a day of the calendar.
    EXPECT_FALSE(tryStrToDateTime(QStringLiteral("31.02.2026"), dt));
    EXPECT_FALSE(tryStrToDateTime(QStringLiteral("abc"), dt));
}

TEST(Format, NumberTexts)
{
    double d = 0;
    EXPECT_TRUE(tryStrToFloat(QStringLiteral(" 12,5 "), d));
    EXPECT_DOUBLE_EQ(d, 12.5);
    // A point is accepted as the decimal separator too, yet a text with both a grouping dot and a
    // comma is refused below.
    EXPECT_TRUE(tryStrToFloat(QStringLiteral("-3.25"), d));
    EXPECT_DOUBLE_EQ(d, -3.25);
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("1.234,5"), d));
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("12a"), d));
    EXPECT_EQ(strToIntDef(QStringLiteral("42"), -1), 42);
    // The whole text must be a number; leading digits alone do not count.
    EXPECT_EQ(strToIntDef(QStringLiteral("4x"), -1), -1);
}

TEST(Format, DayNumbers)
{
    EXPECT_DOUBLE_EQ(toDayNumber(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2, and noon adds half a day.
    EXPECT_DOUBLE_EQ(toDayNumber(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(fromDayNumber(2.5), QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    // One second is 1/86400 of a day, which a double cannot hold exactly; the way back must still
    // hit the same second.
    EXPECT_EQ(fromDayNumber(toDayNumber(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)))),
              QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)));
}

TEST(Format, NonFiniteAndHugeValues)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // day numbers beyond the calendar give an invalid date-time
    for (double tage : {1e23, -1e23, 1e16, nan, inf, -inf}) {
        EXPECT_FALSE(fromDayNumber(tage).isValid()) << tage;
        EXPECT_EQ(formatDateTime(QStringLiteral("dd.mm.yyyy"), fromDayNumber(tage)), QString()) << tage;
        EXPECT_EQ(dateTimeToStr(fromDayNumber(tage)), QString()) << tage;
    }
    // The whole part counts days backwards and the fraction is still a time of day counted
    // forwards: -1 is 29 December, .5 is noon. Plain addition would give noon on the 28th.
    EXPECT_EQ(fromDayNumber(-1.5), QDateTime(QDate(1899, 12, 29), QTime(12, 0)));

    // numbers that are not finite give an empty text through a pattern
    for (const char* pattern : {"0.00E+00", "#,##0.00", "0", "0.00;(0.00);'null'"})
        for (double v : {nan, inf, -inf})
            EXPECT_EQ(formatFloat(QString::fromUtf8(pattern), v), QString()) << pattern << " " << v;
    // An empty pattern takes the floatToStr path, which names the value instead of returning an
    // empty text.
    EXPECT_EQ(formatFloat(QString(), nan), QStringLiteral("NAN"));

    // the largest and the smallest doubles, with more decimals than a fixed buffer holds
    const QString groesste = formatFloat(QStringLiteral("0.") + QString(120, u'0'), 1.7976931348623157e308);
    EXPECT_TRUE(groesste.startsWith(QStringLiteral("17976931348623157"))) << groesste.toStdString();
    // 309 integer digits, the separator and 120 decimals.
    EXPECT_EQ(groesste.size(), 309 + 1 + 120);
    EXPECT_EQ(formatFloat(QStringLiteral("0.00E+00"), 1.7976931348623157e308), QStringLiteral("1,80E+308"));
    // The smallest double above zero. 10^-324 itself becomes 0 in a double, so this case needs the
    // scaling in two steps.
    EXPECT_EQ(formatFloat(QStringLiteral("0.00E+00"), 4.9406564584124654e-324), QStringLiteral("4,94E-324"));
    EXPECT_EQ(formatFloat(QStringLiteral("0.00E+00"), -2.2250738585072014e-308), QStringLiteral("-2,23E-308"));
}
