#pragma once
// Free routines shared by the own components: text tests and splitting, a
// quicksort driven by callbacks, colour helpers, drawing of multi-line and
// rich text into cells, the holiday calendar of the German federal states
// and a collection lookup by property value. They keep no state.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "components/util/colors.h"

class QObject;
class QPainter;
class QWidget;

namespace mv::comp {

enum class TBundesland {
    BadenWuerttemberg, Bayern, Berlin, Brandenburg, Bremen, Hamburg, Hessen,
    MecklenburgVorpommern, Niedersachsen, NordrheinWestfalen, RheinlandPfalz, Saarland,
    Sachsen, SachsenAnhalt, SchleswigHolstein, Thueringen, KeinBundesland
};

// --- texts -------------------------------------------------------------
QVariant IfThenVariant(bool flag, const QVariant& a, const QVariant& b);
// the parts between the separators; an empty text gives no parts, a trailing
// separator an empty last part (the count is the list's size)
QStringList SplitToArray(const QString& text, QChar separator);
int SplitToArray(const QString& text, QChar separator, QStringList& parts);
// every occurrence replaced; the search goes on after the inserted text, so a
// replacement that contains the search text cannot loop
QString ReplaceAll(const QString& text, const QString& search, const QString& replacement);
bool IsFloatText(const QString& text);
bool IsIntegerText(const QString& text);
bool IsDateFormatText(const QString& text);
// day.month.year with a valid day for the month (month 0 passes, day 0 passes)
bool IsDateText(const QString& text);
int CountChar(const QString& text, QChar ch);

// --- sorting -----------------------------------------------------------
// Quicksort of the positions L..R: the middle element is the pivot, tracked
// by position, so `exchange` must really swap the two entries; `compare`
// returns negative, zero or positive. Not stable.
template <class Exchange, class Compare>
void QuickSortByCallbacks(int L, int R, Exchange&& exchange, Compare&& compare)
{
    if (L >= R)
        return;
    int i, j;
    do {
        i = L;
        j = R;
        int p = (L + R) / 2;
        do {
            while (compare(i, p) < 0)
                ++i;
            while (compare(j, p) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    exchange(i, j);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (L < j)
            QuickSortByCallbacks(L, j, exchange, compare);
        L = i;
    } while (i < R);
}

// --- colours -----------------------------------------------------------
// percent <= 0 darkens, > 0 lightens; channels are bounded to 0..255
TColor AdjustColorBrightness(TColor color, int percent);
// 0.2126 R + 0.7152 G + 0.0722 B of the colour value's bytes, truncated
int ColorLuminance(TColor color);

// --- drawing -----------------------------------------------------------
// lines separated by "~"; vertical 0 top, 1 centre, 2 bottom; horizontal
// 0 left, 1 right, 2 centre; clipped to the rectangle
void DrawMultiLineText(QPainter& canvas, const QRect& rect, const QString& text, int vAlignment,
                       int hAlignment);
// rich text formatted into the rectangle (5 pixels in from the left)
void DrawRTFText(QWidget* grid, QPainter& canvas, const QRect& rect, const QString& rtf);
QString RTFToPlainText(const QString& rtf);
// true for a text that begins with the RTF header "{\rtf"
bool IsRTFText(const QString& text);

// --- holidays ----------------------------------------------------------
// Gauss's formula with the constants of 1900 to 2099, for every year (the
// core's _Ostersonntag has its own century table); an invalid date when the
// date cannot be formed
QDate EasterSunday(int year);
bool IsHoliday(TBundesland state, const QDate& date);
bool IsHoliday(TBundesland state, const QDateTime& date);
bool IsHolidayName(TBundesland state, QString& name, const QDate& date);
// a date with a time of day is no holiday
bool IsHolidayName(TBundesland state, QString& name, const QDateTime& date);

// --- collections -------------------------------------------------------
// the first item whose property of that name, read as text, equals value
QObject* FindCollectionItem(const QList<QObject*>& collection, const char* propertyName,
                            const QVariant& value);

} // namespace mv::comp
