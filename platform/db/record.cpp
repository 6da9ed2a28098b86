#include "platform/db/record.h"

#include <cstring>

namespace mv::db {

RecordValues::RecordValues(unsigned bufSize, int blobCount, int calcCount)
    : buf(new char[bufSize ? bufSize : 1]), size(bufSize), blobs(size_t(blobCount)), calc(size_t(calcCount))
{
    std::memset(buf.get(), 0, bufSize);
}

RecordValues RecordValues::clone() const
{
    RecordValues r;
    r.size = size;
    r.buf.reset(new char[size ? size : 1]);
    std::memcpy(r.buf.get(), buf.get(), size);
    r.blobs = blobs;
    r.calc = calc;
    return r;
}

FieldType fieldTypeOf(const FieldLayout& l)
{
    switch (l.sqlType) {
    case kSqlText:
    case kSqlVarying: return l.charSet == 1 ? FieldType::Bytes : FieldType::String;
    case kSqlShort: return l.scale < 0 ? FieldType::BCD : FieldType::Smallint;
    case kSqlLong: return l.scale < 0 ? FieldType::BCD : FieldType::Integer;
    case kSqlInt64: return l.scale < 0 ? FieldType::BCD : FieldType::Largeint;
    case kSqlFloat:
    case kSqlDouble: return FieldType::Float;
    case kSqlDate: return FieldType::Date;
    case kSqlTime: return FieldType::Time;
    case kSqlTimestamp: return FieldType::DateTime;
    case kSqlBlob: return l.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case kSqlBoolean: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

unsigned computeOffsets(std::vector<FieldLayout>& fields)
{
    unsigned pos = 0;
    auto align = [&pos](unsigned a) { pos = (pos + a - 1) / a * a; };
    for (FieldLayout& f : fields) {
        unsigned size = f.length, alignment = 1;
        switch (f.sqlType) {
        case kSqlVarying: size = f.length + 2; alignment = 2; break;
        case kSqlText: size = f.length; alignment = 1; break;
        case kSqlShort: size = 2; alignment = 2; break;
        case kSqlLong: case kSqlFloat: case kSqlDate: case kSqlTime: size = 4; alignment = 4; break;
        case kSqlInt64: case kSqlDouble: size = 8; alignment = 8; break;
        case kSqlTimestamp: case kSqlBlob: size = 8; alignment = 4; break;
        case kSqlBoolean: size = 1; alignment = 1; break;
        default: size = f.length; break;
        }
        if (f.sqlType != kSqlVarying && f.sqlType != kSqlText)
            f.length = size;
        align(alignment);
        f.offset = pos;
        pos += size;
        align(2);
        f.nullOffset = pos;
        pos += 2;
    }
    align(8);
    return pos;
}

} // namespace mv::db
