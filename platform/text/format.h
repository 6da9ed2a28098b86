#pragma once
// Number and date texts as the program shows and reads them, independent of
// the machine's locale: German separators and day.month.year dates.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <exception>
#include <string>

namespace mv::text {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    // money amounts ("%m" of formatText): symbol, its place for positive
    // amounts (0 "€1", 1 "1€", 2 "€ 1", 3 "1 €") and for negative ones
    // (0 … 15 in the class library's order; 8 is "-1 €"), default decimals
    QString currencyString = QStringLiteral("\u20AC");
    int currencyFormat = 3;
    int negCurrFormat = 8;
    int currencyDecimals = 2;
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
QString dateTimeToStr(const QDate& date, const QTime& time);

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
// Rounds half away from zero. NaN and infinite values give an empty text
// (an empty pattern: floatToStr's "NAN", "INF").
QString formatFloat(const QString& pattern, double value);

// Date pattern of the class library's FormatDateTime: d dd ddd dddd, m mm
// mmm mmmm (minutes after h), yy yyyy, h hh, n nn, s ss, z zzz, am/pm,
// "c" (date and time), "/" and ":" as the separators, quoted literals.
// German day and month names.
QString formatDateTime(const QString& pattern, const QDateTime& value);

// Date-time values as day numbers: whole days since 30.12.1899, the time of
// day as the fraction. A day number that is not finite or lies beyond the
// calendar gives an invalid date-time.
double toDayNumber(const QDateTime& value);
double toDayNumber(const QDate& date, const QTime& time);
QDateTime fromDayNumber(double days);
QDate zeroDay();

// One argument of formatText: an integer, a floating-point number, a text or
// a pointer. Booleans are refused at compile time (the class library's
// Format takes none either).
class FormatArg {
public:
    enum class Kind { Int32, Int64, UInt64, Double, String, Pointer };

    FormatArg(int v) : m_kind(Kind::Int32), m_int(v) {}
    FormatArg(unsigned v) : m_kind(Kind::Int64), m_int(qint64(v)) {}
    FormatArg(long v) : m_kind(Kind::Int64), m_int(qint64(v)) {}
    FormatArg(long long v) : m_kind(Kind::Int64), m_int(qint64(v)) {}
    FormatArg(unsigned long v) : m_kind(Kind::UInt64), m_int(qint64(v)) {}
    FormatArg(unsigned long long v) : m_kind(Kind::UInt64), m_int(qint64(v)) {}
    FormatArg(short v) : m_kind(Kind::Int32), m_int(v) {}
    FormatArg(unsigned short v) : m_kind(Kind::Int32), m_int(v) {}
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(float v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(const QString& v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_string(QString::fromUtf8(v)) {}
    FormatArg(QLatin1String v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(QStringView v) : m_kind(Kind::String), m_string(v.toString()) {}
    FormatArg(QChar v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(char v) : m_kind(Kind::String), m_string(QChar::fromLatin1(v)) {}
    FormatArg(const void* v) : m_kind(Kind::Pointer), m_int(qint64(quintptr(v))) {}
    FormatArg(bool) = delete;

    Kind kind() const { return m_kind; }
    qint64 toInt() const { return m_int; }
    double toDouble() const { return m_double; }
    const QString& toString() const { return m_string; }

private:
    Kind m_kind;
    qint64 m_int = 0;
    double m_double = 0;
    QString m_string;
};

// A pattern that does not fit its arguments: the text names the pattern.
class FormatError : public std::exception {
public:
    explicit FormatError(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

// The class library's Format: literal text with specifiers
// "%" [index ":"] ["-"] [width] ["." precision] type, width, precision and
// index given as digits or "*" (taken from the next argument), "%%" a percent
// sign. Types (upper or lower case):
//   d  integer; precision = least digits (zero-padded)
//   u  integer without sign (negative 32-bit values as their two's complement)
//   x  hexadecimal in capitals; precision = least digits
//   f  fixed, precision decimals (default 2), no grouping
//   n  as f with thousands separators
//   m  money: as n with currencyDecimals by default, placed with the currency
//      symbol by currencyFormat / negCurrFormat ("%8.2m" of 5.99 -> "  5,99 €")
//   e  scientific "d,ddddE+ddd", precision significant digits (default 15)
//   g  shortest of fixed and scientific, precision significant digits (15)
//   s  text; precision = most characters
//   p  pointer as hexadecimal digits
// A width pads with blanks on the left, with "-" on the right. Separators and
// currency come from formatSettings(), never from the machine's locale;
// rounding is half away from zero as in formatFloat. Integers are accepted
// where a floating-point type is asked; everything else that does not fit,
// a missing argument or an unknown type raises FormatError.
QString formatText(const QString& pattern, const QList<FormatArg>& args);

template <typename... Args>
QString formatText(const QString& pattern, const Args&... args)
{
    return formatText(pattern, QList<FormatArg>{FormatArg(args)...});
}

} // namespace mv::text
