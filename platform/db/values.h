#pragma once
// Reading and writing values in record buffers (the message layout of the
// server). Internal to the layer.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstring>

#include "platform/db/record.h"

namespace mv::db::values {

inline bool isNull(const FieldLayout& l, const char* buf)
{
    if (l.calcIndex >= 0)
        return false;  // calculated values are checked by the caller
    short n;
    std::memcpy(&n, buf + l.nullOffset, sizeof n);
    return n != 0;
}

inline void setNull(const FieldLayout& l, char* buf, bool null)
{
    const short n = null ? -1 : 0;
    std::memcpy(buf + l.nullOffset, &n, sizeof n);
}

// raw integer of an integer / scaled numeric column
qint64 rawInteger(const FieldLayout& l, const char* buf);
double toDouble(const FieldLayout& l, const char* buf);
QString toText(const FieldLayout& l, const char* buf);       // strings only
QDateTime toDateTime(const FieldLayout& l, const char* buf);  // date / time / timestamp
// the date and the time of day of a date, time or timestamp column, read
// without a detour over local time (cheap, and no daylight-saving shift)
QDate toDate(const FieldLayout& l, const char* buf);
QTime toTime(const FieldLayout& l, const char* buf);

// decimal text of a scaled integer ("12,5" for 1250 with scale -2; trailing
// zeros dropped)
QString scaledToString(qint64 raw, int scale, QChar decimal);
// value * 10^-scale rounded half away from zero
qint64 toScaled(double value, int scale);

// the typed value; blobs are returned as their bytes (text blobs as QString)
// through `blob` for blob columns
QVariant decode(const FieldLayout& l, const char* buf, const QByteArray* blob);

// date conversions of the server's formats
int toIscDate(const QDate& d);
QDate fromIscDate(int v);
unsigned toIscTime(const QTime& t);
QTime fromIscTime(unsigned v);

// writes v (not null) into a column of the given layout; texts longer than
// the column are cut; raises Error when the value cannot be converted
void store(const FieldLayout& l, char* buf, const QVariant& v, const QString& fieldName);

} // namespace mv::db::values
