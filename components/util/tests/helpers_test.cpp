#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "components/util/errors.h"
#include "components/util/helpers.h"

using namespace mv::comp;

TEST(ComponentHelpers, TextTests)
{
    struct Case { const char* text; bool isFloat, isInt; };
    const Case cases[] = {
        {"-12,5", true, false}, {"1.2,3", false, false}, {"-", true, true}, {",", true, false},
        {"", false, false},     {"12a", false, false},   {"123", true, true}, {"-0.5", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFloatText(QString::fromUtf8(c.text)), c.isFloat) << c.text;
        EXPECT_EQ(IsIntegerText(QString::fromUtf8(c.text)), c.isInt) << c.text;
    }
}

TEST(ComponentHelpers, DateTexts)
{
    struct Case { const char* text; bool valid; };
    const Case cases[] = {
        {"29.02.2024", true}, {"29.02.2023", false}, {"29.02.1900", false}, {"29.02.2000", true},
        {"31.04.2021", false}, {"00.05.2021", true}, {"15.00.2021", true}, {"15.13.2021", false},
        {"31.12.2021", true}, {"32.01.2021", false}, {"1.1.2021", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDateText(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_TRUE(IsDateFormatText(QStringLiteral("24.12.24")));
    EXPECT_FALSE(IsDateFormatText(QStringLiteral("24-12-2024")));
    // the year part must convert
    EXPECT_THROW(IsDateText(QStringLiteral("01.01.20x4")), ConvertError);
}

TEST(ComponentHelpers, SplitReplaceCount)
{
    QStringList parts;
    EXPECT_EQ(SplitToArray(QStringLiteral("a;;b"), u';', parts), 3);
    EXPECT_EQ(parts, (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitToArray(QStringLiteral("a;"), u';', parts), 2);
    EXPECT_EQ(parts, (QStringList{"a", ""}));
    EXPECT_EQ(SplitToArray(QString(), u';', parts), 0);
    EXPECT_EQ(ReplaceAll(QStringLiteral("1.234.5"), QStringLiteral("."), QStringLiteral(",")),
              QStringLiteral("1,234,5"));
    // a replacement containing the search text ends
    EXPECT_EQ(ReplaceAll(QStringLiteral("aa"), QStringLiteral("a"), QStringLiteral("ab")), QStringLiteral("abab"));
    EXPECT_EQ(CountChar(QStringLiteral("a~b~c"), u'~'), 2);
    EXPECT_EQ(IfThenVariant(true, 1, 2).toInt(), 1);
}

TEST(ComponentHelpers, QuickSortSortsWithRealSwaps)
{
    std::vector<int> v{5, 3, 9, 1, 5, 7, 2, 8, 0, 5, 4};
    QuickSortByCallbacks(
        0, int(v.size()) - 1, [&](int a, int b) { std::swap(v[size_t(a)], v[size_t(b)]); },
        [&](int a, int b) { return v[size_t(a)] - v[size_t(b)]; });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    std::vector<int> same(50, 1);
    QuickSortByCallbacks(0, 49, [&](int a, int b) { std::swap(same[size_t(a)], same[size_t(b)]); },
                         [&](int a, int b) { return same[size_t(a)] - same[size_t(b)]; });
    std::vector<int> empty;
    QuickSortByCallbacks(0, -1, [](int, int) {}, [](int, int) { return 0; });
}

TEST(ComponentHelpers, Colours)
{
    EXPECT_EQ(AdjustColorBrightness(RGBColor(200, 100, 50), -20), RGBColor(160, 80, 40));
    EXPECT_EQ(AdjustColorBrightness(RGBColor(0, 100, 255), 50), RGBColor(128, 178, 255));
    EXPECT_EQ(AdjustColorBrightness(RGBColor(0, 0, 0), 100), RGBColor(255, 255, 255));  // bounded
    EXPECT_EQ(ColorLuminance(clNavy), 9);
    EXPECT_EQ(ColorLuminance(clWhite), 255);
}

TEST(ComponentHelpers, EasterAndHolidays)
{
    EXPECT_EQ(EasterSunday(2019), QDate(2019, 4, 21));
    EXPECT_EQ(EasterSunday(2008), QDate(2008, 3, 23));
    EXPECT_EQ(EasterSunday(1981), QDate(1981, 4, 19));
    EXPECT_EQ(EasterSunday(1954), QDate(1954, 4, 18));
    EXPECT_EQ(EasterSunday(2024), QDate(2024, 3, 31));
    // the constants of 1900 to 2099 hold for every year here (the core's
    // century table gives 28 March 2100 and 22 March 1818)
    EXPECT_EQ(EasterSunday(2100), QDate(2100, 3, 27));
    EXPECT_EQ(EasterSunday(1818), QDate(1818, 3, 23));

    QString name;
    EXPECT_TRUE(IsHolidayName(TBundesland::Bayern, name, QDate(2008, 5, 1)));
    EXPECT_EQ(name, QStringLiteral("Christi Himmelfahrt"));
    EXPECT_TRUE(IsHolidayName(TBundesland::Bayern, name, QDate(2024, 8, 15)));
    EXPECT_EQ(name, QStringLiteral("Mariä Himmelfahrt"));
    EXPECT_FALSE(IsHoliday(TBundesland::Berlin, QDate(2024, 8, 15)));
    EXPECT_TRUE(IsHolidayName(TBundesland::Sachsen, name, QDate(2023, 10, 31)));
    EXPECT_EQ(name, QStringLiteral("Reformationstag"));
    EXPECT_FALSE(IsHoliday(TBundesland::Bayern, QDate(2023, 10, 31)));
    EXPECT_TRUE(IsHolidayName(TBundesland::Bayern, name, QDate(2017, 10, 31)));
    EXPECT_EQ(name, QStringLiteral("Reformationstag (einmalig)"));
    EXPECT_TRUE(IsHoliday(TBundesland::NordrheinWestfalen, QDate(2024, 5, 30)));  // Fronleichnam
    EXPECT_FALSE(IsHoliday(TBundesland::Hessen, QDate(2024, 1, 6)));
    EXPECT_FALSE(IsHoliday(TBundesland::KeinBundesland, QDate(2024, 12, 25)));
    EXPECT_TRUE(IsHoliday(TBundesland::Hessen, QDateTime(QDate(2024, 12, 25), QTime(0, 0))));
    EXPECT_FALSE(IsHoliday(TBundesland::Hessen, QDateTime(QDate(2024, 12, 25), QTime(8, 0))));
}

TEST(ComponentHelpers, RtfPlainText)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\pard\\b Fett\\b0  und \\cf1 rot\\cf0\\par Zeile 2 \\'e4\\'f6\\'fc \\u8364?\\par}");
    EXPECT_EQ(RTFToPlainText(rtf), QStringLiteral("Fett und rot\r\nZeile 2 äöü €"));
    EXPECT_EQ(RTFToPlainText(QStringLiteral("kein rtf")), QStringLiteral("kein rtf"));
    EXPECT_TRUE(IsRTFText(rtf));
}

TEST(ComponentHelpers, MultiLineTextDrawsEachLine)
{
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        DrawMultiLineText(p, QRect(0, 0, 200, 100), QStringLiteral("Erste~Zweite"), 0, 0);
    }
    auto rowHasInk = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 200; ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    };
    const int h = QFontMetrics(QFont()).height();
    EXPECT_TRUE(rowHasInk(5, 5 + h));
    EXPECT_TRUE(rowHasInk(5 + h, 5 + 2 * h));
    EXPECT_FALSE(rowHasInk(5 + 2 * h + 2, 100));
}
