/*
 * Provides the memory of records: value sets that can copy themselves, a store that places many
 * records in shared blocks, and the arithmetic that turns a field list into a buffer layout.
 * RecordStore::make() puts a Record and its buffer behind each other in one block and marks both
 * as not owned, so their deleters leave that memory alone until clear() gives the blocks back.
 * Large blocks pass through a cache shared by all stores under a mutex; a store itself has no
 * lock.
 */
#include "platform/db/record.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>

namespace mv::db {

// A size of 0 still allocates one byte, so buf is never null after this.
RecordValues::RecordValues(unsigned bufSize, int blobCount, int calcCount)
    : buf(new char[bufSize ? bufSize : 1]), size(bufSize), blobs(size_t(blobCount)), calc(size_t(calcCount))
{
    std::memset(buf.get(), 0, bufSize);
}

RecordValues RecordValues::clone() const
{
    // The copy gets a heap buffer with the default, owning deleter, even when the source lies in a
    // store, so it may outlive that store.
    RecordValues r;
    r.size = size;
    r.buf = RecordBuffer(new char[size ? size : 1]);
    std::memcpy(r.buf.get(), buf.get(), size);
    r.blobs = blobs;
    r.calc = calc;
    return r;
}

void RecordRelease::operator()(Record* r) const
{
    // The destructor has to run for a stored record too: its vectors and its orig values sit on
    // the heap, outside the block.
    if (owned)
        delete r;
    else
        r->~Record();
}

namespace {

// a store starts with two small blocks (a query of a few rows stays small),
// then takes large ones
constexpr size_t kSmallBlocks[] = {4 * 1024, 16 * 1024};
constexpr size_t kLargeBlock = 64 * 1024;
// records larger than this get an allocation of their own
constexpr size_t kLargestInBlock = kLargeBlock / 4;
// large blocks kept for reuse: at most 32 MiB
constexpr size_t kCachedBlocks = 512;

constexpr size_t aligned(size_t n)
{
    constexpr size_t a = alignof(std::max_align_t);
    return (n + a - 1) / a * a;
}

// Large blocks given back by the stores of every thread. Returning them to
// the C library would hand the memory back to the system, and the next
// read of as many rows would fault it in page by page again.
class BlockCache {
public:
    std::byte* take()
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_free.empty()) {
                std::byte* b = m_free.back();
                m_free.pop_back();
                return b;
            }
        }
        return new std::byte[kLargeBlock];
    }
    void giveBack(std::byte* b)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_free.size() < kCachedBlocks) {
                m_free.push_back(b);
                return;
            }
        }
        delete[] b;
    }

private:
    std::mutex m_mutex;
    std::vector<std::byte*> m_free;
};

BlockCache& blockCache()
{
    // never destroyed: stores of static objects give blocks back at exit
    static BlockCache* cache = new BlockCache;
    return *cache;
}

} // namespace

RecordStore::~RecordStore()
{
    clear();
}

RecordPtr RecordStore::make(unsigned bufSize, int blobCount, int calcCount)
{
    static_assert(alignof(Record) <= alignof(std::max_align_t));
    const size_t head = aligned(sizeof(Record));
    const size_t bytes = head + aligned(bufSize ? bufSize : 1);
    if (bytes > kLargestInBlock) {
        RecordPtr rec(new Record);
        rec->cur = RecordValues(bufSize, blobCount, calcCount);
        return rec;
    }
    // The rest of the old block stays unused until clear(). A first record of 10000 bytes makes
    // the first block 10000 bytes instead of 4096; the second block is always big enough, as
    // nothing above 16384 gets here.
    if (bytes > m_left) {
        const bool large = m_blocks.size() >= std::size(kSmallBlocks);
        const size_t size = large ? kLargeBlock : std::max(kSmallBlocks[m_blocks.size()], bytes);
        m_blocks.push_back({large ? blockCache().take() : new std::byte[size], large});
        m_next = m_blocks.back().data;
        m_left = size;
    }
    std::byte* memory = m_next;
    m_next += bytes;
    m_left -= bytes;
    RecordPtr rec(new (memory) Record, RecordRelease{false});
    char* buf = reinterpret_cast<char*>(memory + head);
    // A block from the cache still holds the bytes of old records, so each buffer is zeroed here.
    std::memset(buf, 0, bufSize);
    rec->cur.buf = RecordBuffer(buf, BufferRelease{false});
    rec->cur.size = bufSize;
    rec->cur.blobs.resize(size_t(blobCount));
    rec->cur.calc.resize(size_t(calcCount));
    return rec;
}

void RecordStore::clear()
{
    // No record destructor runs here. With no blocks left, the next make() starts with the small
    // sizes again.
    for (const Block& b : m_blocks) {
        if (b.cached)
            blockCache().giveBack(b.data);
        else
            delete[] b.data;
    }
    m_blocks.clear();
    m_next = nullptr;
    m_left = 0;
}

FieldType fieldTypeOf(const FieldLayout& l)
{
    // A negative scale marks a decimal kept as a scaled integer: a kSqlInt64 of scale -2 becomes
    // BCD, one of scale 0 Largeint.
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

// Example: a kSqlShort, a kSqlVarying of length 10 and a kSqlInt64 get offsets 0, 4 and 24 and
// null flags at 2, 16 and 32; the end, 34, is rounded up to 40.
unsigned computeOffsets(std::vector<FieldLayout>& fields)
{
    unsigned pos = 0;
    auto align = [&pos](unsigned a) { pos = (pos + a - 1) / a * a; };
    for (FieldLayout& f : fields) {
        unsigned size = f.length, alignment = 1;
        switch (f.sqlType) {
        // Two bytes for the length stand before the text; f.length keeps the capacity without
        // them.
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
