#include "components/timegrid/ssdatetime.h"

EssDateError::EssDateError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

namespace {

void requireValid(const QDate& d)
{
    if (!d.isValid())
        throw EssDateError(QStringLiteral("Ungültiges Datum"));
}

// The day of the month `day` in month `month` (1..12) of `year`, or the date
// error when that month lacks the day or the year is out of range.
QDate buildDate(int year, int month, int day)
{
    const QDate result(year, month, day);
    if (year < 1 || year > 9999 || !result.isValid())
        throw EssDateError(QStringLiteral("Ungültiges Datum: %1.%2.%3")
                               .arg(day, 2, 10, QLatin1Char('0'))
                               .arg(month, 2, 10, QLatin1Char('0'))
                               .arg(year, 4, 10, QLatin1Char('0')));
    return result;
}

QDate shiftMonths(qint64 months, const QDate& d)
{
    requireValid(d);
    const qint64 index = qint64(d.year()) * 12 + (d.month() - 1) + months;
    if (index < 12 || index >= qint64(10000) * 12)
        return buildDate(0, 1, 1);  // out of range: the date error
    return buildDate(int(index / 12), int(index % 12) + 1, d.day());
}

} // namespace

QDate FirstDayOfYear(const QDate& d)
{
    requireValid(d);
    return QDate(d.year(), 1, 1);
}

QDate LastDayOfYear(const QDate& d)
{
    requireValid(d);
    return QDate(d.year(), 12, 31);
}

int DayOfYear(const QDate& d)
{
    requireValid(d);
    return int(FirstDayOfYear(d).daysTo(d)) + 1;
}

QDate AddYears(int n, const QDate& d)
{
    return shiftMonths(qint64(n) * 12, d);
}

QDate SubYears(int n, const QDate& d)
{
    return shiftMonths(-qint64(n) * 12, d);
}

QDate LastDayOfMonth(const QDate& d)
{
    requireValid(d);
    return QDate(d.year(), d.month(), d.daysInMonth());
}

QDate AddMonths(quint16 n, const QDate& d)
{
    return shiftMonths(n, d);
}

QDate SubMonths(quint16 n, const QDate& d)
{
    return shiftMonths(-qint64(n), d);
}

int CalendarWeek(const QDate& d)
{
    if (!d.isValid())
        return 0;
    // The Thursday of d's week decides the year the week belongs to; the week
    // number counts the Thursdays of that year up to it.
    const QDate thursday = d.addDays(4 - d.dayOfWeek());
    return (thursday.dayOfYear() - 1) / 7 + 1;
}
