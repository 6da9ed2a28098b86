#pragma once
// Storage of one record: the raw message buffer in the layout the server
// describes (or the memory dataset defines), blob contents and calculated
// values beside it. Internal to the layer.
#include <QByteArray>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/types.h"

namespace mv::db {

// Type codes of the buffer layout (Firebird's SQL_* values without the
// nullable bit).
enum : unsigned {
    kSqlText = 452, kSqlVarying = 448, kSqlShort = 500, kSqlLong = 496, kSqlFloat = 482,
    kSqlDouble = 480, kSqlTimestamp = 510, kSqlBlob = 520, kSqlTime = 560, kSqlDate = 570,
    kSqlInt64 = 580, kSqlBoolean = 32764, kSqlNull = 32766
};

struct FieldLayout {
    unsigned sqlType = 0;
    int subType = 0;
    unsigned length = 0;   // bytes of the value (strings: capacity in bytes)
    int scale = 0;         // <= 0, numeric scale
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    int blobIndex = -1;    // index into RecordValues::blobs
    int calcIndex = -1;    // calculated fields: index into RecordValues::calc
};

struct RecordValues {
    std::unique_ptr<char[]> buf;
    unsigned size = 0;
    // blob contents read or written (nullopt: not loaded yet, read by blob id)
    std::vector<std::optional<QByteArray>> blobs;
    std::vector<QVariant> calc;

    RecordValues() = default;
    RecordValues(unsigned bufSize, int blobCount, int calcCount);
    RecordValues clone() const;
};

struct Record {
    RecordValues cur;
    std::unique_ptr<RecordValues> orig;  // values before cached changes
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 id = 0;
};

// Field type of a layout entry.
FieldType fieldTypeOf(const FieldLayout& l);

// Computes offsets for a layout the way the server lays out messages;
// returns the buffer size.
unsigned computeOffsets(std::vector<FieldLayout>& fields);

} // namespace mv::db
