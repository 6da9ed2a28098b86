#pragma once
// Date arithmetic of the time grid, its date headers and the calendar forms.
// All functions work on whole days; the month and year steps keep the day of
// the month and fail with EssDateError when the target month lacks that day.
#include <QDate>
#include <QString>
#include <stdexcept>

// A date that cannot be built (31 June, 29 February of a common year, a year
// outside 1..9999). message() is the German text the program shows.
class EssDateError : public std::runtime_error {
public:
    explicit EssDateError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// 1 January of d's year.
QDate FirstDayOfYear(const QDate& d);
// 31 December of d's year.
QDate LastDayOfYear(const QDate& d);
// 1 for 1 January, 366 for 31 December of a leap year.
int DayOfYear(const QDate& d);
// The same day and month n years later (AddYears) or earlier (SubYears).
QDate AddYears(int n, const QDate& d);
QDate SubYears(int n, const QDate& d);
// The last day of d's month.
QDate LastDayOfMonth(const QDate& d);
// The same day of the month n months later or earlier; the year is carried or
// borrowed. n is an unsigned 16-bit count.
QDate AddMonths(quint16 n, const QDate& d);
QDate SubMonths(quint16 n, const QDate& d);
// ISO 8601 week number: weeks begin on Monday, week 1 holds the year's first
// Thursday. 0 for an invalid date.
int CalendarWeek(const QDate& d);
