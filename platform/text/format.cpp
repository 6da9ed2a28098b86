/*
 * Writes numbers, dates and times as text, reads them back, and converts date-times to day numbers
 * and back. Date and time separators come from the one formatSettings() object for writing and
 * reading alike, so both directions change together. The tryStr functions assign their result only
 * after all checks have passed; a failed read leaves the caller's variable as it was. Both day
 * number directions count from zeroDay() and must keep the same sign convention.
 */
#include "platform/text/format.h"

#include <cmath>
#include <cstdio>

namespace mv::text {

// Built on the first call. The reference is writable, and a change takes effect for later calls
// throughout the process.
FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString floatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Catches negative zero as well, which would otherwise print as "-0".
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    // 15 significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    QString s = QString::fromLatin1(buf);
    // "%G" writes exponents as E+20 / E-05; the program's form is E20 / E-5.
    const qsizetype e = s.indexOf(QLatin1Char('E'));
    QString mantissa = e < 0 ? s : s.left(e);
    QString exponent;
    if (e >= 0) {
        // Going through an integer drops the plus sign and leading zeros: "+20" becomes 20, "-05"
        // becomes -5.
        int ex = s.mid(e + 1).toInt();
        exponent = QStringLiteral("E") + QString::number(ex);
    }
    mantissa.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    return mantissa + exponent;
}

// Only the separator follows the settings; order and digit counts are fixed here, and
// shortDateFormat is not consulted.
QString dateToStr(const QDate& date)
{
    if (!date.isValid())
        return QString();
    const QChar sep = formatSettings().dateSeparator;
    return QStringLiteral("%1%2%3%4%5")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString timeToStr(const QTime& time)
{
    if (!time.isValid())
        return QString();
    const QChar sep = formatSettings().timeSeparator;
    return QStringLiteral("%1%2%3%4%5")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString dateTimeToStr(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    return dateTimeToStr(value.date(), value.time());
}

QString dateTimeToStr(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return QString();
    if (time == QTime(0, 0))
        return dateToStr(date);
    return dateToStr(date) + QLatin1Char(' ') + timeToStr(time);
}

bool tryStrToFloat(const QString& text, double& value)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    const bool hasComma = s.contains(QLatin1Char(','));
    const bool hasPoint = s.contains(QLatin1Char('.'));
    // With both signs present one would have to be grouping, which is not read: "1.234,5" fails. A
    // single point is a decimal point, so "1.234" is a little over one, not a thousand.
    if (hasComma && hasPoint)
        return false;
    if (s.count(QLatin1Char(',')) > 1 || s.count(QLatin1Char('.')) > 1)
        return false;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    for (QChar c : s) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')
              || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

double strToFloatDef(const QString& text, double fallback)
{
    double v;
    return tryStrToFloat(text, v) ? v : fallback;
}

bool tryStrToInt64(const QString& text, qint64& value)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

int strToIntDef(const QString& text, int fallback)
{
    qint64 v;
    // The range is checked on the 64-bit value before narrowing, so "3000000000" gives the
    // fallback and not a wrapped number.
    if (!tryStrToInt64(text, v) || v < INT32_MIN || v > INT32_MAX)
        return fallback;
    return int(v);
}

namespace {

// Splits a date or time into integers and also records how many characters each had, which the
// year rule in tryStrToDateTime needs. Empty pieces fail, so "1..2024" and "1.2." are refused. On
// failure the lists may be partly filled.
bool parseNumbers(const QString& part, QChar sep, int maxParts, QList<int>& out, QList<int>& widths)
{
    const QStringList items = part.split(sep);
    if (items.size() > maxParts)
        return false;
    for (const QString& item : items) {
        if (item.isEmpty() || item.size() > 4)
            return false;
        bool ok = false;
        const int v = item.toInt(&ok);
        if (!ok)
            return false;
        out << v;
        widths << int(item.size());
    }
    return true;
}

bool parseTime(const QString& part, QTime& time)
{
    QList<int> n, w;
    if (!parseNumbers(part, formatSettings().timeSeparator, 3, n, w) || n.size() < 2)
        return false;
    // Missing seconds count as 0; QTime itself refuses values out of range such as "24:00" or
    // "12:60".
    time = QTime(n[0], n[1], n.size() > 2 ? n[2] : 0);
    return time.isValid();
}

} // namespace

bool tryStrToDateTime(const QString& text, QDateTime& value)
{
    const QString s = text.simplified();
    if (s.isEmpty())
        return false;
    const QStringList parts = s.split(QLatin1Char(' '));
    if (parts.size() > 2)
        return false;
    const QChar dsep = formatSettings().dateSeparator;
    // A single piece without a date separator can only be a time; it is placed on the zero day.
    if (parts.size() == 1 && !parts[0].contains(dsep)) {
        QTime t;
        if (!parseTime(parts[0], t))
            return false;
        value = QDateTime(zeroDay(), t);
        return true;
    }
    QList<int> n, w;
    if (!parseNumbers(parts[0], dsep, 3, n, w) || n.size() < 2)
        return false;
    int year = n.size() > 2 ? n[2] : QDate::currentDate().year();
    // The written width decides, not the value: "24" becomes 2024, "49" 2049 and "50" 1950, while
    // "0050" stays the year 50. A date without a year takes the current one.
    if (n.size() > 2 && w[2] <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate d(year, n[1], n[0]);
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    if (parts.size() == 2 && !parseTime(parts[1], t))
        return false;
    value = QDateTime(d, t);
    return true;
}

QDate zeroDay()
{
    return QDate(1899, 12, 30);
}

double toDayNumber(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    return toDayNumber(value.date(), value.time());
}

double toDayNumber(const QDate& date, const QTime& time)
{
    // An invalid value gives 0, the same number as midnight on the zero day, so callers that must
    // tell them apart have to check first.
    if (!date.isValid() || !time.isValid())
        return 0;
    const double days = double(zeroDay().daysTo(date));
    // 29.12.1899 18:00 lies at day -1 with fraction 0.75 and gives -1.75, not -0.25.
    const double frac = time.msecsSinceStartOfDay() / 86400000.0;
    // negative day numbers carry the time as a positive fraction
    return days >= 0 ? days + frac : days - frac;
}

QDateTime fromDayNumber(double days)
{
    // beyond this no calendar day exists (the date type ends far earlier);
    // an invalid value rather than a conversion that overflows
    if (!std::isfinite(days) || std::fabs(days) > 1e15)
        return QDateTime();
    // Truncation, not floor, undoes the convention of toDayNumber: -1.75 splits into day -1 and
    // 0.75, which is 29.12.1899 18:00 again.
    const double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    // Rounding to the nearest millisecond absorbs the inexact binary fraction; cutting off could
    // show a time one second too early.
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    qint64 d = qint64(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        d += days >= 0 ? 1 : -1;
    }
    return QDateTime(zeroDay().addDays(d), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace mv::text
