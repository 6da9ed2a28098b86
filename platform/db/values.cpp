/*
 * Converts between the raw fields of a Firebird record buffer and Qt values. A FieldLayout says
 * where a field lies and how it is encoded; decode picks the reader for its SQL type and store
 * does the reverse, turning the variant into a number, text or date first. Scaled numbers are
 * integers with an implied decimal point, and text is kept as Windows-1252. The single readers do
 * not look at the null flag; decode does.
 */
#include "platform/db/values.h"

#include <algorithm>
#include <cmath>

#include "platform/db/error.h"
#include "platform/text/format.h"
#include "platform/text/win1252.h"

namespace mv::db::values {

namespace {

// Indexed by the number of decimals, from 0 to 18. 10^18 is the largest power of ten a qint64
// holds, so a scale below -18 must not reach this table.
constexpr qint64 kPow10[] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL,
                             100000000LL, 1000000000LL, 10000000000LL, 100000000000LL,
                             1000000000000LL, 10000000000000LL, 100000000000000LL,
                             1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
                             1000000000000000000LL};

// Copies the bytes instead of casting the pointer, since a field offset need not suit the
// alignment of T.
template <class T>
T load(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void put(char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Being noreturn, it lets callers use their converted value right after the check.
[[noreturn]] void conversionError(const QString& fieldName, const QVariant& v, const char* what)
{
    throw Error(QStringLiteral("'%1' ist kein gültiger %2 (Feld %3)")
                    .arg(v.toString(), QLatin1String(what), fieldName));
}

} // namespace

// Firebird counts days from 17 November 1858, which is Julian day 2400001. 1 January 1970 is
// Julian day 2440588 and so becomes 40587.
int toIscDate(const QDate& d)
{
    return int(d.toJulianDay() - 2400001);
}

QDate fromIscDate(int v)
{
    return QDate::fromJulianDay(qint64(v) + 2400001);
}

// The database counts in ten-thousandths of a second, ten to the millisecond: noon is 43200000 ms
// and becomes 432000000.
unsigned toIscTime(const QTime& t)
{
    return unsigned(t.msecsSinceStartOfDay()) * 10u;
}

// The division drops what is finer than a millisecond: 12345 becomes 1234 ms.
QTime fromIscTime(unsigned v)
{
    return QTime::fromMSecsSinceStartOfDay(int(v / 10u));
}

// Returns the stored integer without applying the scale: 12.34 in a column of scale -2 gives 1234.
// Types that are not integer or boolean give 0.
qint64 rawInteger(const FieldLayout& l, const char* buf)
{
    const char* p = buf + l.offset;
    switch (l.sqlType) {
    case kSqlShort: return load<qint16>(p);
    case kSqlLong: return load<qint32>(p);
    case kSqlInt64: return load<qint64>(p);
    case kSqlBoolean: return *p ? 1 : 0;
    default: return 0;
    }
}

double toDouble(const FieldLayout& l, const char* buf)
{
    const char* p = buf + l.offset;
    switch (l.sqlType) {
    case kSqlShort:
    case kSqlLong:
    case kSqlInt64: {
        const qint64 raw = rawInteger(l, buf);
        // With scale -2, 1234 is divided by kPow10[2] and gives 12.34. A double is exact only up
        // to 2^53, so very long values lose their last digits; scaledToString works without a
        // double.
        return l.scale < 0 ? double(raw) / double(kPow10[-l.scale]) : double(raw);
    }
    case kSqlFloat: return load<float>(p);
    case kSqlDouble: return load<double>(p);
    case kSqlBoolean: return *p ? 1 : 0;
    default: return 0;
    }
}

QString toText(const FieldLayout& l, const char* buf)
{
    const char* p = buf + l.offset;
    // A varying field starts with a two-byte length, followed by the characters.
    if (l.sqlType == kSqlVarying) {
        const quint16 len = load<quint16>(p);
        return mv::text::fromWin1252(p + 2, len);
    }
    if (l.sqlType == kSqlText) {
        qsizetype len = l.length;
        // Fixed-length text is padded with blanks, which cannot be told from blanks that were
        // entered, so all trailing ones go: "AB   " gives "AB".
        while (len > 0 && p[len - 1] == ' ')
            --len;
        return mv::text::fromWin1252(p, len);
    }
    return QString();
}

QDateTime toDateTime(const FieldLayout& l, const char* buf)
{
    // invalid for a column that is no date, time or timestamp
    return QDateTime(toDate(l, buf), toTime(l, buf));
}

QDate toDate(const FieldLayout& l, const char* buf)
{
    switch (l.sqlType) {
    case kSqlTimestamp:
    case kSqlDate:
        return fromIscDate(load<qint32>(buf + l.offset));
    // A pure time gets the zero day, so that toDateTime can still build a valid value from it.
    case kSqlTime:
        return mv::text::zeroDay();
    default:
        return QDate();
    }
}

QTime toTime(const FieldLayout& l, const char* buf)
{
    switch (l.sqlType) {
    case kSqlTimestamp:
        // A timestamp is a four-byte date followed by a four-byte time.
        return fromIscTime(load<quint32>(buf + l.offset + 4));
    case kSqlDate:
        return QTime(0, 0);
    case kSqlTime:
        return fromIscTime(load<quint32>(buf + l.offset));
    default:
        return QTime();
    }
}

// Formats with integer arithmetic only, so no digit is lost. With scale -2, 1250 gives 12 and 50,
// the trailing zero goes, and the text is "12.5"; 1200 gives "12" without a decimal sign.
QString scaledToString(qint64 raw, int scale, QChar decimal)
{
    if (scale >= 0)
        return QString::number(raw);
    const bool neg = raw < 0;
    // Negating the smallest qint64 would overflow. Adding 1 first keeps the value in range, and
    // the 1 is added back in unsigned arithmetic.
    const quint64 a = neg ? quint64(-(raw + 1)) + 1 : quint64(raw);
    const quint64 p = quint64(kPow10[-scale]);
    const quint64 whole = a / p;
    quint64 frac = a % p;
    QString s = neg ? QStringLiteral("-") : QString();
    s += QString::number(whole);
    if (frac) {
        int digits = -scale;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        s += decimal;
        // Padding to the remaining digits keeps leading zeros: -1205 with scale -2 leaves the
        // fraction 5 with two digits and gives "-12.05".
        s += QStringLiteral("%1").arg(frac, digits, 10, QLatin1Char('0'));
    }
    return s;
}

qint64 toScaled(double value, int scale)
{
    const double f = scale < 0 ? double(kPow10[-scale]) : 1.0;
    const double scaled = value * f;
    // round half away from zero, guarding against binary noise (2.675 * 100)
    const double r = std::round(scaled);
    if (std::fabs(scaled - r) < 1e-7 * std::max(1.0, std::fabs(scaled)))
        return qint64(r);
    return qint64(std::round(scaled));
}

// An invalid QVariant stands for NULL. The type of the result follows the column: int for the two
// smaller integers, qlonglong for the 64-bit one, and double as soon as there are decimals.
QVariant decode(const FieldLayout& l, const char* buf, const QByteArray* blob)
{
    if (isNull(l, buf))
        return QVariant();
    switch (l.sqlType) {
    case kSqlText:
    case kSqlVarying:
        // Binary columns come back as bytes, with neither character conversion nor removal of
        // trailing blanks.
        if (l.charSet == 1) {  // OCTETS
            const char* p = buf + l.offset;
            if (l.sqlType == kSqlVarying)
                return QByteArray(p + 2, load<quint16>(p));
            return QByteArray(p, l.length);
        }
        return toText(l, buf);
    case kSqlShort:
    case kSqlLong:
        if (l.scale < 0)
            return toDouble(l, buf);
        return int(rawInteger(l, buf));
    case kSqlInt64:
        if (l.scale < 0)
            return toDouble(l, buf);
        return qlonglong(rawInteger(l, buf));
    case kSqlFloat:
    case kSqlDouble:
        return toDouble(l, buf);
    case kSqlBoolean:
        return bool(*(buf + l.offset));
    case kSqlDate:
        return fromIscDate(load<qint32>(buf + l.offset));
    case kSqlTime:
        return fromIscTime(load<quint32>(buf + l.offset));
    case kSqlTimestamp:
        return toDateTime(l, buf);
    case kSqlBlob:
        // Blob contents are not in the record buffer. Without them the result looks the same as
        // NULL, so the caller has to load them first.
        if (!blob)
            return QVariant();
        if (l.subType == 1)
            return mv::text::fromWin1252(*blob);
        return *blob;
    default:
        return QVariant();
    }
}

namespace {

// Returns false when the value has no numeric reading; out is then not to be used. Dates become
// day numbers and times fractions of a day, so 06:00 is 21600000 / 86400000 = 0.25.
bool variantToDouble(const QVariant& v, double& out)
{
    switch (v.typeId()) {
    case QMetaType::Double:
        out = *static_cast<const double*>(v.constData());
        return true;
    case QMetaType::QString:
        return mv::text::tryStrToFloat(v.toString(), out);
    case QMetaType::QDateTime:
        out = mv::text::toDayNumber(v.toDateTime());
        return true;
    case QMetaType::QDate:
        out = mv::text::toDayNumber(QDateTime(v.toDate(), QTime(0, 0)));
        return true;
    case QMetaType::QTime:
        out = v.toTime().msecsSinceStartOfDay() / 86400000.0;
        return true;
    case QMetaType::QByteArray:
        return mv::text::tryStrToFloat(QString::fromLatin1(v.toByteArray()), out);
    default: {
        bool ok = false;
        out = v.toDouble(&ok);
        return ok;
    }
    }
}

// Fills in the missing half: a date gets midnight, a time gets the zero day. Plain numbers are
// read as day numbers, the counterpart of variantToDouble.
bool variantToDateTime(const QVariant& v, QDateTime& out)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: out = v.toDateTime(); return out.isValid();
    case QMetaType::QDate: out = QDateTime(v.toDate(), QTime(0, 0)); return out.isValid();
    case QMetaType::QTime: out = QDateTime(mv::text::zeroDay(), v.toTime()); return out.isValid();
    case QMetaType::QString: return mv::text::tryStrToDateTime(v.toString(), out);
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        out = mv::text::fromDayNumber(v.toDouble());
        return true;
    default: return false;
    }
}

QString variantToText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mv::text::floatToStr(v.toDouble());
    case QMetaType::QDateTime: return mv::text::dateTimeToStr(v.toDateTime());
    case QMetaType::QDate: return mv::text::dateToStr(v.toDate());
    case QMetaType::QTime: return mv::text::timeToStr(v.toTime());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return mv::text::fromWin1252(v.toByteArray());
    default: return v.toString();
    }
}

} // namespace

// Writes a value, not NULL: the null flag is cleared at the end, so an invalid variant becomes
// empty text in a text column and an error in a numeric one. The buffer must have room for the
// field at its offset.
void store(const FieldLayout& l, char* buf, const QVariant& v, const QString& fieldName)
{
    char* p = buf + l.offset;
    switch (l.sqlType) {
    case kSqlVarying:
    case kSqlText: {
        char* text = l.sqlType == kSqlVarying ? p + 2 : p;
        // The whole field is blanked first, so shorter text ends up padded and nothing of the
        // previous value remains.
        if (l.sqlType == kSqlText)
            std::memset(p, ' ', l.length);
        qsizetype size;
        if (v.typeId() == QMetaType::QString) {
            // one byte per character, straight into the buffer
            size = std::min(mv::text::encodeWin1252(*static_cast<const QString*>(v.constData()), text, l.length),
                            qsizetype(l.length));
        } else {
            QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                     : mv::text::toWin1252(variantToText(v));
            // Longer content is cut without an error: "ABCDE" in a column of length 3 is stored as
            // "ABC".
            size = std::min(bytes.size(), qsizetype(l.length));
            std::memcpy(text, bytes.constData(), size_t(size));
        }
        if (l.sqlType == kSqlVarying)
            put<quint16>(p, quint16(size));
        break;
    }
    case kSqlShort:
    case kSqlLong:
    case kSqlInt64: {
        qint64 raw;
        const int type = v.typeId();
        // Whole numbers for a column without decimals bypass the double, which could not hold
        // every 64-bit value: 9007199254740993 would turn into 9007199254740992.
        if (l.scale == 0 && type == QMetaType::Int) {
            raw = *static_cast<const int*>(v.constData());
        } else if (l.scale == 0 && type == QMetaType::LongLong) {
            raw = *static_cast<const qlonglong*>(v.constData());
        } else if (l.scale == 0 && (type == QMetaType::UInt || type == QMetaType::ULongLong)) {
            raw = v.toLongLong();
        } else if (v.typeId() == QMetaType::Bool) {
            raw = v.toBool() ? 1 : 0;
        } else {
            double d;
            if (!variantToDouble(v, d))
                conversionError(fieldName, v, l.scale < 0 ? "Gleitkommawert" : "Integerwert");
            // Text with a fraction is refused for an integer column, while a double is rounded:
            // "2.5" throws, 2.5 is stored as 3.
            if (l.scale == 0 && v.typeId() == QMetaType::QString && d != std::trunc(d))
                conversionError(fieldName, v, "Integerwert");
            raw = toScaled(d, l.scale);
        }
        if (l.sqlType == kSqlShort) {
            // Checks the scaled value, not the one entered: 400 in a smallint with scale -2 is
            // 40000 and is out of range.
            if (raw < -32768 || raw > 32767)
                throw Error(QStringLiteral("Wert außerhalb des Bereichs (Feld %1)").arg(fieldName));
            put<qint16>(p, qint16(raw));
        } else if (l.sqlType == kSqlLong) {
            if (raw < INT32_MIN || raw > INT32_MAX)
                throw Error(QStringLiteral("Wert außerhalb des Bereichs (Feld %1)").arg(fieldName));
            put<qint32>(p, qint32(raw));
        } else {
            put<qint64>(p, raw);
        }
        break;
    }
    case kSqlFloat:
    case kSqlDouble: {
        double d;
        if (!variantToDouble(v, d))
            conversionError(fieldName, v, "Gleitkommawert");
        if (l.sqlType == kSqlFloat)
            put<float>(p, float(d));
        else
            put<double>(p, d);
        break;
    }
    case kSqlBoolean: {
        bool b;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            // Any other text, including an empty one, counts as false and raises no error.
            b = s == QLatin1String("J") || s == QLatin1String("Y") || s == QLatin1String("T")
                || s == QLatin1String("TRUE") || s == QLatin1String("1");
        } else {
            b = v.toBool();
        }
        *p = b ? 1 : 0;
        break;
    }
    case kSqlDate:
    case kSqlTime:
    case kSqlTimestamp: {
        QDateTime dt;
        if (!variantToDateTime(v, dt))
            conversionError(fieldName, v, "Datumswert");
        // A date column drops the time of day and a time column drops the date; only a timestamp
        // keeps both, the time four bytes after the date.
        if (l.sqlType == kSqlDate) {
            put<qint32>(p, toIscDate(dt.date()));
        } else if (l.sqlType == kSqlTime) {
            put<quint32>(p, toIscTime(dt.time()));
        } else {
            put<qint32>(p, toIscDate(dt.date()));
            put<quint32>(p + 4, toIscTime(dt.time()));
        }
        break;
    }
    case kSqlBlob:
        // contents live beside the buffer; the caller keeps them
        std::memset(p, 0, 8);
        break;
    default:
        throw Error(QStringLiteral("Feldtyp wird nicht unterstützt (Feld %1)").arg(fieldName));
    }
    // Done last, so a value that could not be converted leaves the null flag as it was.
    setNull(l, buf, false);
}

} // namespace mv::db::values
