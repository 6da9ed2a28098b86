/*
 * Squeezes a number, date or time of a record into 64 bits and turns it back into text or a number
 * without the record. The bits carry no type, so the PackedType obtained from packedTypeOf has to
 * be kept and used both for packing and for reading. packValue reports null by returning false, so
 * callers must keep track of nulls themselves.
 */
#include "platform/db/packedvalue.h"

#include <cstring>

#include "platform/db/field.h"
#include "platform/db/record.h"
#include "platform/db/values.h"
#include "platform/text/format.h"

namespace mv::db {

namespace {

// the layout a packed value is read back through: the value at offset 0
FieldLayout layoutOf(const PackedType& type)
{
    FieldLayout l;
    l.sqlType = type.sqlType;
    l.scale = type.scale;
    l.length = 8;
    l.offset = 0;
    l.nullOffset = 8;
    return l;
}

// Bytes 0 to 7 take the value; the two zero bytes behind it lie at layoutOf's nullOffset of 8.
// Changing one of the two means changing the other.
struct Unpacked {
    char buf[10] = {};
    explicit Unpacked(quint64 packed) { std::memcpy(buf, &packed, sizeof packed); }
};

// the integer of a packed integer or scaled number (those of up to 32 bits
// are packed into the low half)
qint64 integerOf(const PackedType& type, quint64 packed)
{
    if (type.sqlType == kSqlInt64) {
        qint64 raw;
        std::memcpy(&raw, &packed, sizeof raw);
        return raw;
    }
    // Narrowing to 32 bits restores the sign: -5 is packed as 4294967291, which a direct widening
    // would return as a positive number.
    return qint32(quint32(packed));
}

} // namespace

// Calculated fields and columns of other types, such as texts and blobs, get a default PackedType.
PackedType packedTypeOf(const Field& field)
{
    if (field.isCalculated())
        return {};
    const FieldLayout& l = field.layout();
    switch (l.sqlType) {
    case kSqlShort:
    case kSqlLong:
    case kSqlInt64:
    case kSqlFloat:
    case kSqlDouble:
    case kSqlTimestamp:
    case kSqlDate:
    case kSqlTime:
        return {quint16(l.sqlType), qint16(l.scale)};
    default:
        return {};
    }
}

bool packValue(const Field& field, const PackedType& type, const RecordValues& values, quint64& out)
{
    const FieldLayout& l = field.layout();
    // The field must still match the type exactly. With a differing scale the same raw 12345 could
    // mean 123.45 or 1.2345.
    if (!type.packs() || field.isCalculated() || l.sqlType != type.sqlType || l.scale != type.scale)
        return false;
    const char* buf = values.buf.get();
    if (values::isNull(l, buf))
        return false;
    // Dates and times fill only four bytes below, so the rest must be zero for equal values to
    // give equal bits. When false is returned above, out stays untouched.
    out = 0;
    switch (l.sqlType) {
    case kSqlShort:
    case kSqlLong:
        out = quint32(qint32(values::rawInteger(l, buf)));
        return true;
    case kSqlInt64: {
        const qint64 raw = values::rawInteger(l, buf);
        std::memcpy(&out, &raw, sizeof raw);
        return true;
    }
    case kSqlFloat:
    case kSqlDouble: {
        // Single-precision columns are widened to double, so reading back needs just one case for
        // both.
        const double d = values::toDouble(l, buf);
        std::memcpy(&out, &d, sizeof d);
        return true;
    }
    case kSqlTimestamp:
        std::memcpy(&out, buf + l.offset, 8);
        return true;
    case kSqlDate:
    case kSqlTime:
        std::memcpy(&out, buf + l.offset, 4);
        return true;
    default:
        return false;
    }
}

QString PackedType::text(quint64 packed) const
{
    const Unpacked u(packed);
    switch (sqlType) {
    case kSqlShort:
    case kSqlLong:
    case kSqlInt64:
        // Formats from the integer and its scale without a detour through double, which keeps all
        // digits of large scaled numbers.
        return values::scaledToString(integerOf(*this, packed), scale, mv::text::formatSettings().decimalSeparator);
    case kSqlFloat:
    case kSqlDouble: {
        double d;
        std::memcpy(&d, u.buf, sizeof d);
        return mv::text::floatToStr(d);
    }
    case kSqlTimestamp:
    case kSqlDate:
    case kSqlTime: {
        const FieldLayout l = layoutOf(*this);
        const QDate date = values::toDate(l, u.buf);
        const QTime time = values::toTime(l, u.buf);
        if (sqlType == kSqlDate)
            return mv::text::dateToStr(date);
        if (sqlType == kSqlTime)
            return mv::text::timeToStr(time);
        return mv::text::dateTimeToStr(date, time);
    }
    default:
        return QString();
    }
}

double PackedType::number(quint64 packed) const
{
    const Unpacked u(packed);
    switch (sqlType) {
    case kSqlShort:
    case kSqlLong:
    case kSqlInt64: {
        FieldLayout l = layoutOf(*this);
        // integerOf has already widened the value to 64 bits, so the layout must say so too, while
        // the column's scale stays: raw -150 with scale -2 gives -1.5.
        l.sqlType = kSqlInt64;
        const Unpacked raw(quint64(integerOf(*this, packed)));
        return values::toDouble(l, raw.buf);
    }
    case kSqlFloat:
    case kSqlDouble: {
        double d;
        std::memcpy(&d, u.buf, sizeof d);
        return d;
    }
    case kSqlTimestamp:
    case kSqlDate:
    case kSqlTime: {
        const FieldLayout l = layoutOf(*this);
        return mv::text::toDayNumber(values::toDate(l, u.buf), values::toTime(l, u.buf));
    }
    default:
        return 0;
    }
}

} // namespace mv::db
