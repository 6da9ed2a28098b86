#pragma once
// Storage of one record: the raw message buffer in the layout the server
// describes (or the memory dataset defines), blob contents and calculated
// values beside it. Internal to the layer.
#include <QByteArray>
#include <QVariant>
#include <cstddef>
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

// Frees a record's buffer, unless the buffer lives in a record store.
struct BufferRelease {
    bool owned = true;
    void operator()(char* p) const
    {
        if (owned)
            delete[] p;
    }
};
using RecordBuffer = std::unique_ptr<char[], BufferRelease>;

struct RecordValues {
    RecordBuffer buf;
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

// Deletes a record, or only ends it when it lives in a record store.
struct RecordRelease {
    bool owned = true;
    void operator()(Record* r) const;
};
using RecordPtr = std::unique_ptr<Record, RecordRelease>;

// The records a dataset fetches, each with its buffer, in blocks of many
// records instead of two allocations per record. The blocks go when the
// store is cleared (the large ones to a cache the next store takes them
// from, so that reading the same amount again touches no new memory). A
// record made here must be gone by then, and its values are never moved to
// another record (new values may replace them).
class RecordStore {
public:
    RecordStore() = default;
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // a record with a zeroed buffer of bufSize bytes
    RecordPtr make(unsigned bufSize, int blobCount, int calcCount);
    void clear();

private:
    struct Block {
        std::byte* data;
        bool cached;  // a large block, from the cache
    };
    std::vector<Block> m_blocks;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
};

// Field type of a layout entry.
FieldType fieldTypeOf(const FieldLayout& l);

// Computes offsets for a layout the way the server lays out messages;
// returns the buffer size.
unsigned computeOffsets(std::vector<FieldLayout>& fields);

} // namespace mv::db
