#pragma once
// Number and date texts as the program shows and reads them, independent of
// the machine's locale: German separators and day.month.year dates.
#include <QDateTime>
#include <QString>

namespace mv::text {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The program-wide settings (one per process, main thread).
FormatSettings& formatSettings();

// Shortest general form with up to 15 significant digits: 12.5 -> "12,5",
// 1e20 -> "1E20", 0.0001 -> "0,0001".
QString floatToStr(double value);

// "dd.mm.yyyy"; "hh:nn:ss"; date and time, the time left out at midnight.
QString dateToStr(const QDate& date);
QString timeToStr(const QTime& time);
QString dateTimeToStr(const QDateTime& value);

// Decimal text with '.' or ',' as separator (one of them), optional sign and
// exponent, blanks around ignored.
bool tryStrToFloat(const QString& text, double& value);
double strToFloatDef(const QString& text, double fallback);
bool tryStrToInt64(const QString& text, qint64& value);
int strToIntDef(const QString& text, int fallback);

// "d.m.yyyy", "d.m.yy", optionally followed by "h:n" or "h:n:s"; also a
// bare time "h:n[:s]" (on 30.12.1899, the zero day).
bool tryStrToDateTime(const QString& text, QDateTime& value);

// Number pattern of the class library's FormatFloat: "0" and "#" digit
// places, "." decimal point, "," thousands grouping, "E+00" exponent,
// quoted literals, up to three sections "positive;negative;zero".
// Rounds half away from zero.
QString formatFloat(const QString& pattern, double value);

// Date pattern of the class library's FormatDateTime: d dd ddd dddd, m mm
// mmm mmmm (minutes after h), yy yyyy, h hh, n nn, s ss, z zzz, am/pm,
// "c" (date and time), "/" and ":" as the separators, quoted literals.
// German day and month names.
QString formatDateTime(const QString& pattern, const QDateTime& value);

// Date-time values as day numbers: whole days since 30.12.1899, the time of
// day as the fraction.
double toDayNumber(const QDateTime& value);
QDateTime fromDayNumber(double days);
QDate zeroDay();

} // namespace mv::text
