/*
 * Gives typed access to one column of a record. A field holds no value itself: it asks its owner
 * for the current or the editable record and finds its place there through the layout, in the raw
 * buffer, the blob slots or, for calculated fields, the calc list. Reading goes through valueIn()
 * and stringIn() or straight to the buffer. The typed setters meet in setValue(), which checks
 * that writing is allowed, stores the value and then reports the change.
 */
#include "platform/db/field.h"

#include <cmath>

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/text/format.h"
#include "platform/text/win1252.h"

namespace mv::db {

Field::Field(FieldOwner* owner, int index, QString name, FieldType type, const FieldLayout& layout,
             FieldKind kind)
    : m_owner(owner), m_index(index), m_name(std::move(name)), m_type(type), m_layout(layout), m_kind(kind)
{
}

int Field::size() const
{
    if (m_type == FieldType::String || m_type == FieldType::FixedChar || m_type == FieldType::Bytes)
        return int(m_layout.length);
    // The layout keeps decimal places as a negative scale, so -2 gives a size of 2.
    if (m_type == FieldType::BCD)
        return -m_layout.scale;
    return 0;
}

int Field::displayWidth() const
{
    // A negative width means that none was set; 0 is a valid setting and wins over the defaults
    // below.
    if (m_displayWidth >= 0)
        return m_displayWidth;
    switch (m_type) {
    case FieldType::String: case FieldType::FixedChar: return int(m_layout.length);
    case FieldType::Date: return 10;
    case FieldType::DateTime: return 18;
    case FieldType::Time: return 8;
    case FieldType::Smallint: return 6;
    case FieldType::Integer: return 11;
    case FieldType::Largeint: return 15;
    default: return 10;
    }
}

// Null when the owner has no active record. The readers below then answer as for NULL: empty text,
// 0, false or an invalid date.
const RecordValues* Field::current() const
{
    return m_owner->activeValues();
}

bool Field::isNullIn(const RecordValues& r) const
{
    if (m_kind == FieldKind::Calculated)
        return r.calc[size_t(m_layout.calcIndex)].isNull();
    return values::isNull(m_layout, r.buf.get());
}

QByteArray Field::blobBytes(const RecordValues& r) const
{
    // A filled slot wins over the database, so edited but unsaved content is what readers get.
    // Otherwise the owner fetches the blob.
    const auto& slot = r.blobs[size_t(m_layout.blobIndex)];
    if (slot)
        return *slot;
    return m_owner->readBlob(*this, r);
}

QVariant Field::valueIn(const RecordValues& r) const
{
    if (m_kind == FieldKind::Calculated)
        return r.calc[size_t(m_layout.calcIndex)];
    if (m_layout.sqlType == kSqlBlob) {
        // Tested before blobBytes(), so a NULL blob causes no read through the owner.
        if (values::isNull(m_layout, r.buf.get()))
            return QVariant();
        const QByteArray bytes = blobBytes(r);
        return values::decode(m_layout, r.buf.get(), &bytes);
    }
    return values::decode(m_layout, r.buf.get(), nullptr);
}

namespace {

QString variantText(const QVariant& v, FieldType type)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        return mv::text::floatToStr(v.toDouble());
    case QMetaType::QDateTime:
        return mv::text::dateTimeToStr(v.toDateTime());
    case QMetaType::QDate:
        return mv::text::dateToStr(v.toDate());
    case QMetaType::QTime:
        return mv::text::timeToStr(v.toTime());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        // Bytes are taken as Windows-1252, matching the encoding storeIn() uses when text goes
        // into a blob.
        return mv::text::fromWin1252(v.toByteArray());
    default:
        return v.toString();
    }
}

} // namespace

// Formats plain columns straight from the buffer without building a QVariant; blobs and other
// types take the longer way through valueIn().
QString Field::stringIn(const RecordValues& r) const
{
    if (m_kind == FieldKind::Calculated)
        return variantText(r.calc[size_t(m_layout.calcIndex)], m_type);
    const char* buf = r.buf.get();
    if (values::isNull(m_layout, buf))
        return QString();
    switch (m_layout.sqlType) {
    case kSqlVarying:
    case kSqlText:
        return values::toText(m_layout, buf);
    case kSqlShort:
    case kSqlLong:
    case kSqlInt64:
        // Works on the stored integer and its scale, so no digits are lost in a conversion to
        // double. A raw 12345 at scale -2 stands for 123.45.
        return values::scaledToString(values::rawInteger(m_layout, buf), m_layout.scale,
                                      mv::text::formatSettings().decimalSeparator);
    case kSqlFloat:
    case kSqlDouble:
        return mv::text::floatToStr(values::toDouble(m_layout, buf));
    case kSqlTimestamp:
        return mv::text::dateTimeToStr(values::toDate(m_layout, buf), values::toTime(m_layout, buf));
    case kSqlDate:
        return mv::text::dateToStr(values::toDate(m_layout, buf));
    case kSqlTime:
        return mv::text::timeToStr(values::toTime(m_layout, buf));
    default:
        return variantText(valueIn(r), m_type);
    }
}

// Returns false for calculated fields, columns without date or time, and NULL; out is then left
// unchanged, so callers must test the result first.
bool Field::dayNumberIn(const RecordValues& r, double& out) const
{
    if (m_kind == FieldKind::Calculated)
        return false;
    switch (m_layout.sqlType) {
    case kSqlTimestamp:
    case kSqlDate:
    case kSqlTime:
        break;
    default:
        return false;
    }
    if (values::isNull(m_layout, r.buf.get()))
        return false;
    out = mv::text::toDayNumber(values::toDate(m_layout, r.buf.get()), values::toTime(m_layout, r.buf.get()));
    return true;
}

bool Field::isNull() const
{
    const RecordValues* r = current();
    return !r || isNullIn(*r);
}

QString Field::asString() const
{
    const RecordValues* r = current();
    return r ? stringIn(*r) : QString();
}

qint64 Field::asInt64() const
{
    const RecordValues* r = current();
    if (!r || isNullIn(*r))
        return 0;
    if (m_kind != FieldKind::Calculated) {
        const char* buf = r->buf.get();
        switch (m_layout.sqlType) {
        case kSqlShort:
        case kSqlLong:
        case kSqlInt64:
            // Unscaled integers are read directly, because a double is exact only up to 2^53.
            // Scaled ones are rounded, halves away from zero: raw 250 at scale -2 is 2.5 and gives
            // 3, and -2.5 gives -3.
            if (m_layout.scale == 0)
                return values::rawInteger(m_layout, buf);
            return qint64(std::llround(values::toDouble(m_layout, buf)));
        case kSqlFloat:
        case kSqlDouble:
            return qint64(std::llround(values::toDouble(m_layout, buf)));
        default:
            break;
        }
    }
    const QVariant v = valueIn(*r);
    if (v.typeId() == QMetaType::QString) {
        qint64 out;
        // Text that is not a number throws instead of giving 0, which here stands for NULL or no
        // record.
        if (!mv::text::tryStrToInt64(v.toString(), out))
            throw Error(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(v.toString()));
        return out;
    }
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    // The cast cuts off the time of day where the cases above round: day number 45000.75 gives
    // 45000.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return qint64(asDouble());
    return v.toLongLong();
}

int Field::asInteger() const
{
    return int(asInt64());
}

double Field::asDouble() const
{
    const RecordValues* r = current();
    if (!r || isNullIn(*r))
        return 0;
    if (m_kind != FieldKind::Calculated) {
        switch (m_layout.sqlType) {
        case kSqlShort:
        case kSqlLong:
        case kSqlInt64:
        case kSqlFloat:
        case kSqlDouble:
            return values::toDouble(m_layout, r->buf.get());
        case kSqlTimestamp:
        case kSqlDate:
        case kSqlTime:
            // Dates and times become day numbers, the same scale that asDateTime() reads back
            // through fromDayNumber().
            return mv::text::toDayNumber(values::toDateTime(m_layout, r->buf.get()));
        default:
            break;
        }
    }
    const QVariant v = valueIn(*r);
    switch (v.typeId()) {
    case QMetaType::QString: {
        double d;
        if (!mv::text::tryStrToFloat(v.toString(), d))
            throw Error(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(v.toString()));
        return d;
    }
    case QMetaType::QDateTime: return mv::text::toDayNumber(v.toDateTime());
    case QMetaType::QDate: return mv::text::toDayNumber(QDateTime(v.toDate(), QTime(0, 0)));
    default: return v.toDouble();
    }
}

bool Field::asBoolean() const
{
    const RecordValues* r = current();
    if (!r || isNullIn(*r))
        return false;
    const QVariant v = valueIn(*r);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        // Only the first letter counts, in either case: "ja", "Yes" and "true" are true, while
        // other text, "1" included, is false.
        return s.startsWith(QLatin1Char('J')) || s.startsWith(QLatin1Char('Y')) || s.startsWith(QLatin1Char('T'));
    }
    return v.toBool();
}

QDateTime Field::asDateTime() const
{
    const RecordValues* r = current();
    if (!r || isNullIn(*r))
        return QDateTime();
    if (m_kind != FieldKind::Calculated
        && (m_layout.sqlType == kSqlTimestamp || m_layout.sqlType == kSqlDate || m_layout.sqlType == kSqlTime))
        return values::toDateTime(m_layout, r->buf.get());
    const QVariant v = valueIn(*r);
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    // A time alone needs a date to fit into a QDateTime, so it is placed on the zero day.
    case QMetaType::QTime: return QDateTime(mv::text::zeroDay(), v.toTime());
    case QMetaType::QString: {
        QDateTime dt;
        if (!mv::text::tryStrToDateTime(v.toString(), dt))
            throw Error(QStringLiteral("'%1' ist kein gültiges Datum").arg(v.toString()));
        return dt;
    }
    default:
        // Remaining values, such as numbers in calculated fields, are read as day numbers.
        return mv::text::fromDayNumber(v.toDouble());
    }
}

QDate Field::asDate() const
{
    return asDateTime().date();
}

QTime Field::asTime() const
{
    const QDateTime dt = asDateTime();
    // An invalid date-time, as for NULL, must give an invalid time and not midnight.
    return dt.isValid() ? dt.time() : QTime();
}

QByteArray Field::asBytes() const
{
    const RecordValues* r = current();
    if (!r || isNullIn(*r))
        return QByteArray();
    // Blob content is returned as stored, with no text conversion. Other columns that don't decode
    // to bytes return their display string encoded as Windows-1252.
    if (m_kind != FieldKind::Calculated && m_layout.sqlType == kSqlBlob)
        return blobBytes(*r);
    const QVariant v = valueIn(*r);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return mv::text::toWin1252(stringIn(*r));
}

QVariant Field::value() const
{
    const RecordValues* r = current();
    return r ? valueIn(*r) : QVariant();
}

QString Field::displayText() const
{
    QString text;
    // A handler takes precedence over the display format. It gets the plain text to modify, and
    // true as last argument to mark text for display; text() passes false for the editable form.
    if (onGetText) {
        text = asString();
        onGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    // NULL skips the format and ends as empty text; formatted, it would show up as 0.
    if (!m_displayFormat.isEmpty() && !isNull()) {
        if (isNumericType(m_type))
            return mv::text::formatFloat(m_displayFormat, asDouble());
        if (isDateTimeType(m_type))
            return mv::text::formatDateTime(m_displayFormat, asDateTime());
    }
    return asString();
}

QString Field::text() const
{
    if (onGetText) {
        QString text = asString();
        onGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    return asString();
}

// Without a dataset there is no earlier version to ask for, so the current value is returned.
QVariant Field::oldValue() const
{
    DataSet* ds = dataSet();
    if (!ds)
        return value();
    return ds->oldValueOf(*this);
}

// The gate for setValue(): throws unless the owner offers a record for editing. Calculated fields
// are exempt from the read-only flag, so that their values can still be filled in.
RecordValues* Field::writable()
{
    RecordValues* r = m_owner->editValues();
    if (!r)
        throw Error(QStringLiteral("%1: Datenmenge befindet sich nicht im Editier- oder Einfügemodus")
                        .arg(m_owner->ownerName()));
    if (m_kind != FieldKind::Calculated && m_readOnly)
        throw Error(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(m_name));
    return r;
}

void Field::changed()
{
    // The value is already in the record here, so the handler can read it through the field. An
    // exception from it skips both the owner's notification and onChange.
    if (onValidate)
        onValidate(*this);
    m_owner->fieldChanged(*this);
    if (onChange)
        onChange(*this);
}

// Writes into the given record without checks or notifications; setValue() adds both.
void Field::storeIn(RecordValues& r, const QVariant& v) const
{
    if (m_kind == FieldKind::Calculated) {
        r.calc[size_t(m_layout.calcIndex)] = v;
        return;
    }
    char* buf = r.buf.get();
    if (v.isNull() || !v.isValid()) {
        values::setNull(m_layout, buf, true);
        // An empty entry, not a missing one: otherwise blobBytes() would fetch the old content
        // from the database again.
        if (m_layout.blobIndex >= 0)
            r.blobs[size_t(m_layout.blobIndex)] = QByteArray();
        return;
    }
    if (m_layout.sqlType == kSqlBlob) {
        // Byte arrays are stored unchanged; other values are turned into text and encoded as
        // Windows-1252.
        QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                 : mv::text::toWin1252(variantText(v, m_type));
        values::store(m_layout, buf, v, m_name);
        r.blobs[size_t(m_layout.blobIndex)] = std::move(bytes);
        return;
    }
    values::store(m_layout, buf, v, m_name);
}

void Field::setValue(const QVariant& v)
{
    RecordValues* r = writable();
    QVariant value = v;
    // an empty text in a non-text field is NULL
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()
        && m_type != FieldType::String && m_type != FieldType::FixedChar && m_type != FieldType::Memo
        && m_type != FieldType::Blob)
        value = QVariant();
    storeIn(*r, value);
    changed();
}

void Field::setAsString(const QString& v) { setValue(v); }
void Field::setAsInteger(int v) { setValue(v); }
void Field::setAsInt64(qint64 v) { setValue(qlonglong(v)); }
void Field::setAsDouble(double v) { setValue(v); }
void Field::setAsBoolean(bool v) { setValue(v); }
// For this and the next two setters an invalid value means NULL. A plain date is stored as
// midnight of that day.
void Field::setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
void Field::setAsDate(const QDate& v) { setValue(v.isValid() ? QVariant(QDateTime(v, QTime(0, 0))) : QVariant()); }
void Field::setAsTime(const QTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
void Field::setAsBytes(const QByteArray& v) { setValue(v); }
void Field::clear() { setValue(QVariant()); }

void Field::setText(const QString& v)
{
    // The handler replaces the default completely: the field changes only if the handler sets a
    // value itself.
    if (onSetText) {
        onSetText(*this, v);
        return;
    }
    setAsString(v);
}

} // namespace mv::db
