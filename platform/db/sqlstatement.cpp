/*
 * Runs one SQL text against Firebird: prepares it, sends the parameter values in a message built
 * for their types, and hands back rows, output values, affected counts and blobs. A prepare() has
 * to come before open() or execute(); both close the old cursor, activate the transaction, fill
 * the input message through bind() and then call the server. Rows come out of a buffer that
 * readAhead() refills in growing batches. The affected count is asked for late, so free() and
 * openWith() call keepRowsAffected() before it could be lost. Errors of prepare, execute and fetch
 * go through traceError(), which throws them again.
 */
#include "platform/db/sqlstatement.h"

#include <algorithm>
#include <cstring>

#include "platform/db/client.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/text/format.h"
#include "platform/text/win1252.h"

using namespace Firebird;

namespace mv::db {

namespace {

constexpr unsigned kOctets = 1;

template <class T>
void releaseNull(T*& p)
{
    if (p) {
        p->release();
        p = nullptr;
    }
}

QString textOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: return mv::text::floatToStr(v.toDouble());
    case QMetaType::QDateTime: return mv::text::dateTimeToStr(v.toDateTime());
    case QMetaType::QDate: return mv::text::dateToStr(v.toDate());
    case QMetaType::QTime: return mv::text::timeToStr(v.toTime());
    default: return v.toString();
    }
}

// slotFor() sizes text slots with this, so it has to count the bytes sent, not those of UTF-8:
// Größe counts 5, not 7.
unsigned byteLength(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray: return unsigned(static_cast<const QByteArray*>(v.constData())->size());
    case QMetaType::QString: return unsigned(static_cast<const QString*>(v.constData())->size());
    default: return unsigned(textOf(v).size());  // one byte per character in WIN1252
    }
}

bool isIntegral(int t)
{
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong
        || t == QMetaType::ULongLong || t == QMetaType::Bool || t == QMetaType::Short
        || t == QMetaType::UShort;
}

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

SqlStatement::~SqlStatement()
{
    // With the flag off, keepRowsAffected() inside free() sends no request to the server.
    m_affectedPending = false;  // nobody can ask any more
    free();
    if (m_status)
        m_status->dispose();
}

// Created on first use and reused by open, fetch and execute until the destructor disposes of it,
// after free().
IStatus* SqlStatement::status()
{
    if (!m_status)
        m_status = fb::master()->getStatus();
    return m_status;
}

void SqlStatement::setSql(const QString& sql, bool paramCheck)
{
    if (sql == m_sql && paramCheck == m_paramCheck)
        return;
    free();
    m_sql = sql;
    m_paramCheck = paramCheck;
    if (paramCheck) {
        m_parsed = parseSqlParams(sql);
    } else {
        m_parsed = ParsedSql{};
        m_parsed.sql = sql;
    }
}

// m_type keeps the value of the last prepare, so it counts only while m_stmt is set.
bool SqlStatement::hasCursor() const
{
    return m_stmt && (m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd);
}

void SqlStatement::free()
{
    // The cursor goes before its statement, and the count is read while m_stmt still exists.
    // m_affected survives, so rowsAffected() can answer after free() too.
    closeCursor();
    keepRowsAffected();  // the count goes with the statement
    releaseNull(m_inMeta);
    releaseNull(m_inDescribed);
    releaseNull(m_outMeta);
    if (m_stmt) {
        fb::Status status;
        try {
            // The server is told only while the connection is still the one of the prepare. A
            // successful free() also gives up the interface, hence the null; after a failure or a
            // lost connection releaseNull() drops the reference.
            if (m_db && m_db->connected() && m_db->connectionId() == m_connectionId) {
                m_stmt->free(&status);
                m_stmt = nullptr;
            }
        } catch (const FbException&) {
        }
        releaseNull(m_stmt);
    }
    m_described.clear();
    m_slots.clear();
    m_outLayout.clear();
    m_outNames.clear();
    m_outOrigins.clear();
    m_outSize = 0;
    m_db = nullptr;
    m_paramValues.clear();
    m_paramStamp = 0;
}

// A Database object may reconnect, so the same pointer is not enough; the connection id has to
// match as well.
bool SqlStatement::preparedOn(const Database* db) const
{
    return m_stmt && db && m_db == db && db->connected() && m_connectionId == db->connectionId();
}

void SqlStatement::prepare(Database* db, Transaction* t)
{
    if (!db)
        throw Error(QStringLiteral("Keine Datenbank zugewiesen"));
    if (!t)
        throw Error(QStringLiteral("Keine Transaktion zugewiesen"));
    if (!db->connected())
        db->open();
    // Already prepared: t is not activated on this path. open() and execute() do that on their
    // own.
    if (m_stmt && m_db == db && m_connectionId == db->connectionId())
        return;
    free();
    if (m_parsed.sql.trimmed().isEmpty())
        throw Error(QStringLiteral("Leere SQL-Anweisung"));
    t->ensureActive();
    const QByteArray text = mv::text::toWin1252(m_parsed.sql);
    trace::emitIf(db, TraceKind::Prepare, [&] { return traceText(m_sql); });
    try {
        fb::call([&](fb::Status& st) {
            m_stmt = db->attachment()->prepare(&st, t->handle(), unsigned(text.size()), text.constData(), 3,
                                               IStatement::PREPARE_PREFETCH_METADATA);
            m_db = db;
            m_connectionId = db->connectionId();
            m_type = m_stmt->getType(&st);
            m_inDescribed = m_stmt->getInputMetadata(&st);
            const unsigned inCount = m_inDescribed->getCount(&st);
            m_described.resize(inCount);
            for (unsigned i = 0; i < inCount; ++i) {
                Slot& s = m_described[i];
                // The lowest bit says nullable. Without it the code compares with the kSql
                // constants: 497 becomes 496, kSqlLong.
                s.type = m_inDescribed->getType(&st, i) & ~1u;
                s.subType = m_inDescribed->getSubType(&st, i);
                s.length = m_inDescribed->getLength(&st, i);
                s.scale = m_inDescribed->getScale(&st, i);
                s.charSet = m_inDescribed->getCharSet(&st, i);
            }
            m_outMeta = m_stmt->getOutputMetadata(&st);
            const unsigned outCount = m_outMeta->getCount(&st);
            m_outLayout.resize(outCount);
            for (unsigned i = 0; i < outCount; ++i) {
                FieldLayout& l = m_outLayout[i];
                l.sqlType = m_outMeta->getType(&st, i) & ~1u;
                l.subType = m_outMeta->getSubType(&st, i);
                l.length = m_outMeta->getLength(&st, i);
                l.scale = m_outMeta->getScale(&st, i);
                l.charSet = m_outMeta->getCharSet(&st, i);
                // Offsets come from the server's metadata, not from computeOffsets(), because rows
                // are fetched straight into this layout.
                l.offset = m_outMeta->getOffset(&st, i);
                l.nullOffset = m_outMeta->getNullOffset(&st, i);
                const char* alias = m_outMeta->getAlias(&st, i);
                const char* field = m_outMeta->getField(&st, i);
                const char* rel = m_outMeta->getRelation(&st, i);
                QString name = QString::fromUtf8(alias && *alias ? alias : field).trimmed();
                m_outNames << name;
                const QString relation = QString::fromUtf8(rel ? rel : "").trimmed();
                const QString column = QString::fromUtf8(field ? field : "").trimmed();
                m_outOrigins << (relation.isEmpty() ? QString() : relation + QLatin1Char('.') + column);
            }
            m_outSize = m_outMeta->getMessageLength(&st);
        });
    } catch (const Error& e) {
        traceError(db, QStringLiteral("Prepare"), e);
    }
    // Reached only on success, since traceError() throws. The new number makes valuesOf() look its
    // pointers up again.
    ++m_preparation;
    // With three parameters described and one name known, the names 2 and 3 are added, so that
    // bind() and the traces find a name for each place.
    if (int(m_described.size()) != m_parsed.positions.size() && m_paramCheck) {
        // unnamed "?" markers: name them by position
        while (m_parsed.positions.size() < qsizetype(m_described.size()))
            m_parsed.positions << QStringLiteral("%1").arg(m_parsed.positions.size() + 1);
    }
}

// Chooses the type a value is sent as, from the described type d and the type of the value. Where
// the two do not fit, the value goes as text of its own length, and the server converts it or
// reports an error.
SqlStatement::Slot SqlStatement::slotFor(const Slot& d, const QVariant& v, bool null) const
{
    // Only the null flag matters then, so the described type serves; a parameter without a type
    // needs some real one, here one byte of text.
    if (null)
        return d.type == kSqlNull ? Slot{kSqlVarying, 0, 1, 0, 0} : d;
    const int type = v.typeId();
    auto text = [&]() {
        return Slot{kSqlVarying, 0, std::max(1u, byteLength(v)), 0,
                    type == QMetaType::QByteArray ? kOctets : d.charSet};
    };
    // For parameters whose described type gives no hint, such as kSqlNull: the value alone
    // decides.
    auto natural = [&]() -> Slot {
        switch (type) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort:
            return {kSqlInt64, 0, 8, 0, 0};
        case QMetaType::Double: case QMetaType::Float: return {kSqlDouble, 0, 8, 0, 0};
        case QMetaType::Bool: return {kSqlBoolean, 0, 1, 0, 0};
        case QMetaType::QDate: return {kSqlDate, 0, 4, 0, 0};
        case QMetaType::QTime: return {kSqlTime, 0, 4, 0, 0};
        case QMetaType::QDateTime: return {kSqlTimestamp, 0, 8, 0, 0};
        default: return {kSqlVarying, 0, std::max(1u, byteLength(v)), 0, type == QMetaType::QByteArray ? kOctets : 0u};
        }
    };
    switch (d.type) {
    case kSqlVarying:
    case kSqlText:
        // The slot is never smaller than described, so short texts can share one message, and it
        // grows for longer ones: 25 bytes for a column of 10 give a slot of 25, and the server
        // gets the full text.
        return {kSqlVarying, 0, std::max(d.length, byteLength(v)), 0, d.charSet};
    case kSqlShort:
    case kSqlLong:
    case kSqlInt64: {
        if (isIntegral(type))
            return {kSqlInt64, 0, 8, d.scale, 0};
        double x;
        if (type == QMetaType::Double) {
            x = *static_cast<const double*>(v.constData());
        } else if (type == QMetaType::Float) {
            x = v.toDouble();
        } else if (type != QMetaType::QString || !mv::text::tryStrToFloat(v.toString(), x)) {
            return text();
        }
        // With scale -2, 12.34 travels as the integer 1234. With scale 0, 3.0 still goes as an
        // integer but 2.5 as a double, which keeps the fraction.
        if (d.scale < 0 || x == double(qint64(x)))
            return {kSqlInt64, 0, 8, d.scale, 0};
        return {kSqlDouble, 0, 8, 0, 0};
    }
    case kSqlFloat:
    case kSqlDouble: {
        double x;
        if (type == QMetaType::QString && !mv::text::tryStrToFloat(v.toString(), x))
            return text();
        if (type == QMetaType::QDateTime || type == QMetaType::QDate)
            return text();
        return {kSqlDouble, 0, 8, 0, 0};
    }
    case kSqlDate:
    case kSqlTime:
    case kSqlTimestamp: {
        // The kind of the value decides here, not d: a QDate for a kSqlTimestamp parameter goes as
        // kSqlDate, and the server converts it.
        switch (type) {
        case QMetaType::QDate: return {kSqlDate, 0, 4, 0, 0};
        case QMetaType::QTime: return {kSqlTime, 0, 4, 0, 0};
        case QMetaType::QDateTime: return {kSqlTimestamp, 0, 8, 0, 0};
        case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong:
            return {kSqlTimestamp, 0, 8, 0, 0};
        case QMetaType::QString: {
            QDateTime dt;
            if (mv::text::tryStrToDateTime(v.toString(), dt))
                return {kSqlTimestamp, 0, 8, 0, 0};
            return text();
        }
        default: return text();
        }
    }
    case kSqlBlob:
        // The eight bytes hold the blob id only; bind() writes the contents to the server
        // separately.
        return {kSqlBlob, d.subType, 8, 0, d.charSet};
    case kSqlBoolean:
        return type == QMetaType::Bool ? d : text();
    default:
        return natural();
    }
}

// Fills m_inBuf from values, which must hold a pointer for each described parameter. The message
// is kept as long as the slots stay equal: 7 and then 900 for an integer parameter reuse it, while
// texts of 5 and then 25 bytes for a column of 10 need a new one.
void SqlStatement::bind(Transaction* t, Values values)
{
    const size_t n = m_described.size();
    m_wanted.resize(n);
    m_nulls.resize(n);
    bool same = m_inMeta != nullptr && m_slots.size() == n;
    for (size_t i = 0; i < n; ++i) {
        m_nulls[i] = isNullValue(*values[i]);
        m_wanted[i] = slotFor(m_described[i], *values[i], m_nulls[i]);
        same = same && m_wanted[i] == m_slots[i];
    }
    if (!same) {
        // the message for these types: the described one, or one built for them
        releaseNull(m_inMeta);
        // m_slots is cleared first and set last, and m_inMeta stays null until then, so after a
        // failure in between the next call builds the message again.
        m_slots.clear();
        fb::call([&](fb::Status& st) {
            IMessageMetadata* meta = nullptr;
            try {
                if (m_wanted == m_described) {
                    // m_inMeta and m_inDescribed are released separately, so sharing the object
                    // takes a second reference.
                    m_inDescribed->addRef();
                    meta = m_inDescribed;
                } else {
                    IMetadataBuilder* b = m_inDescribed->getBuilder(&st);
                    try {
                        for (unsigned i = 0; i < n; ++i) {
                            const Slot& s = m_wanted[i];
                            // The nullable bit is set, so the same message can carry a null for
                            // this parameter.
                            b->setType(&st, i, s.type | 1);
                            b->setSubType(&st, i, s.subType);
                            b->setLength(&st, i, s.length);
                            b->setScale(&st, i, s.scale);
                            b->setCharSet(&st, i, s.charSet);
                        }
                        meta = b->getMetadata(&st);
                    } catch (...) {
                        b->release();
                        throw;
                    }
                    b->release();
                }
                m_inLayout.resize(n);
                for (unsigned i = 0; i < n; ++i) {
                    FieldLayout& l = m_inLayout[i];
                    l.sqlType = m_wanted[i].type;
                    l.subType = m_wanted[i].subType;
                    l.length = m_wanted[i].length;
                    l.scale = m_wanted[i].scale;
                    l.charSet = m_wanted[i].charSet;
                    l.offset = meta->getOffset(&st, i);
                    l.nullOffset = meta->getNullOffset(&st, i);
                }
                m_inBuf.assign(meta->getMessageLength(&st), 0);
            } catch (...) {
                releaseNull(meta);
                throw;
            }
            m_inMeta = meta;
        });
        m_slots = m_wanted;
    }
    char* buf = m_inBuf.data();
    for (size_t i = 0; i < n; ++i) {
        const FieldLayout& l = m_inLayout[i];
        const QVariant& v = *values[i];
        if (m_nulls[i]) {
            values::setNull(l, buf, true);
            continue;
        }
        const QString& name = m_parsed.positions[qsizetype(i)];
        if (l.sqlType == kSqlBlob) {
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                           : mv::text::toWin1252(textOf(v));
            // The blob is created now, in transaction t, and only its id goes into the message;
            // this is why t must be active before bind().
            writeBlob(m_db, t, bytes, buf + l.offset);
            values::setNull(l, buf, false);
            continue;
        }
        values::store(l, buf, v, name);
    }
}

namespace {

// the values a lookup by name gives, by place
class LookedUp {
public:
    // m_values has its full size before addresses are taken and does not grow later, so the
    // pointers hold as long as the object; open() and execute() keep it alive through the call.
    LookedUp(const SqlStatement::ValueOf& value, const QStringList& positions, size_t count)
        : m_values(count), m_pointers(count)
    {
        for (size_t i = 0; i < count; ++i) {
            m_values[i] = value(positions[qsizetype(i)]);
            m_pointers[i] = &m_values[i];
        }
    }
    const QVariant* const* pointers() const { return m_pointers.data(); }

private:
    std::vector<QVariant> m_values;
    std::vector<const QVariant*> m_pointers;
};

// Static because m_paramValues keeps its address from one run to the next.
const QVariant& nullValue()
{
    static const QVariant null;
    return null;
}

// the lookup of the named parameters (a name missing there is NULL)
SqlStatement::ValueOf lookupIn(const Params& params)
{
    return [&params](const QString& name) {
        const Param* p = params.find(name);
        return p ? p->value() : QVariant();
    };
}

} // namespace

// Keeps pointers to the values, so that a repeated run needs no lookup by name. A changed value
// shows through its pointer. The pointers are only as good as layoutStamp(), which has to differ
// whenever a Param is added, removed or moved, and between two Params objects.
SqlStatement::Values SqlStatement::valuesOf(const Params& params)
{
    if (m_paramStamp != params.layoutStamp() || m_paramPreparation != m_preparation) {
        const size_t n = m_described.size();
        m_paramValues.assign(n, &nullValue());
        for (size_t i = 0; i < n; ++i)
            if (const Param* p = params.find(m_parsed.positions[qsizetype(i)]))
                m_paramValues[i] = &p->value();
        m_paramStamp = params.layoutStamp();
        m_paramPreparation = m_preparation;
    }
    return m_paramValues.data();
}

template <class TraceValues>
void SqlStatement::openWith(Transaction* t, Values values, TraceValues&& valuesText)
{
    bind(t, values);
    keepRowsAffected();  // a cursor leaves the count of the last execute as it is
    trace::emitIf(m_db, TraceKind::Execute, [&] { return traceText(m_sql) + valuesText(); });
    try {
        fb::call(status(), [&](fb::Status& st) {
            m_cursor = m_stmt->openCursor(&st, t->handle(), m_inMeta, m_inBuf.data(), m_outMeta, 0);
        });
    } catch (const Error& e) {
        traceError(m_db, QStringLiteral("Execute"), e);
    }
    m_fetched = 0;
    t->touch();
}

void SqlStatement::open(Transaction* t, const ValueOf& value)
{
    // The old cursor closes first, then the transaction is activated, because bind() may already
    // write blobs in it.
    closeCursor();
    t->ensureActive();
    const LookedUp looked(value, m_parsed.positions, m_described.size());
    openWith(t, looked.pointers(), [&] { return traceValues(value); });
}

void SqlStatement::open(Transaction* t, const Params& params)
{
    closeCursor();
    t->ensureActive();
    openWith(t, valuesOf(params), [&] { return traceValues(lookupIn(params)); });
}

// buffer must have room for m_outSize bytes. m_fetched counts the rows handed out, not those read
// ahead.
bool SqlStatement::fetch(char* buffer)
{
    if (!m_cursor)
        return false;
    if (m_aheadNext == m_aheadRows && !readAhead())
        return false;
    std::memcpy(buffer, m_ahead.data() + size_t(m_aheadNext) * m_outSize, m_outSize);
    ++m_aheadNext;
    ++m_fetched;
    trace::emitIf(m_db, TraceKind::Fetch, [&] { return traceText(QStringLiteral("Zeile %1").arg(m_fetched)); });
    return true;
}

// Called when the buffered rows are used up. Returns true with at least one new row, false at the
// end, or throws.
bool SqlStatement::readAhead()
{
    m_aheadRows = m_aheadNext = 0;
    // The rows before this error have been handed out by now, so it is thrown in the place where
    // it happened.
    if (m_aheadError) {
        const Error e = *m_aheadError;
        m_aheadError.reset();
        traceError(m_db, QStringLiteral("Fetch"), e);
    }
    if (m_cursorAtEnd)
        return false;
    const unsigned wanted = m_aheadWanted;
    // a select for update reads its rows one by one: each is locked when read
    if (m_type == isc_info_sql_stmt_select) {
        // Batches start with one row and double: rows of 1000 bytes are read as 1, 2, 4, 8, 16, 32
        // and then 32 each time, since 32768 / 1000 allows 32. Rows above 32 KiB still come one at
        // a time.
        constexpr unsigned kMostRows = 64;
        constexpr unsigned kMostBytes = 32 * 1024;
        m_aheadWanted = std::min({wanted * 2, kMostRows, std::max(1u, kMostBytes / std::max(1u, m_outSize))});
    }
    m_ahead.resize(size_t(wanted) * std::max(1u, m_outSize));
    try {
        fb::call(status(), [&](fb::Status& st) {
            while (m_aheadRows < wanted) {
                if (m_cursor->fetchNext(&st, m_ahead.data() + size_t(m_aheadRows) * m_outSize) != IStatus::RESULT_OK) {
                    m_cursorAtEnd = true;
                    break;
                }
                ++m_aheadRows;
            }
        });
    } catch (const Error& e) {
        // No complete row came before the error, so it is thrown at once. If row 6 of a batch of 8
        // fails, five rows are handed out first and the sixth fetch() throws.
        if (m_aheadRows == 0)
            traceError(m_db, QStringLiteral("Fetch"), e);
        m_aheadError = e;  // the rows before it first
    }
    return m_aheadRows > 0;
}

// The read-ahead state is reset even without a cursor, so that rows or a stored error of the old
// query cannot reach the next one.
void SqlStatement::closeCursor()
{
    m_aheadRows = m_aheadNext = 0;
    m_aheadWanted = 1;
    m_cursorAtEnd = false;
    m_aheadError.reset();
    if (!m_cursor)
        return;
    fb::Status st;
    try {
        // A successful close() gives up the interface; after a failure, which is ignored,
        // releaseNull() does it.
        m_cursor->close(&st);
        m_cursor = nullptr;
    } catch (const FbException&) {
    }
    releaseNull(m_cursor);
}

template <class TraceValues>
void SqlStatement::executeWith(Transaction* t, Values values, char* out, TraceValues&& valuesText)
{
    bind(t, values);
    std::vector<char> scratch;
    const bool hasOutput = m_outMeta && !m_outLayout.empty();
    // The statement returns its output even when the caller wants none, so the server needs a
    // buffer to write to.
    if (hasOutput && !out) {
        scratch.assign(m_outSize, 0);
        out = scratch.data();
    }
    trace::emitIf(m_db, TraceKind::Execute, [&] { return traceText(m_sql) + valuesText(); });
    try {
        fb::call(status(), [&](fb::Status& st) {
            if (hasCursor()) {
                // a select run as a statement: read its first row
                IResultSet* rs = m_stmt->openCursor(&st, t->handle(), m_inMeta, m_inBuf.data(), m_outMeta, 0);
                // rs is local, so fetch() never sees this cursor. close() releases it, and on an
                // exception the handler does.
                try {
                    rs->fetchNext(&st, out);
                    rs->close(&st);
                } catch (...) {
                    rs->release();
                    throw;
                }
                m_affected = 0;
                m_affectedPending = false;
                return;
            }
            m_stmt->execute(&st, t->handle(), m_inMeta, m_inBuf.data(), hasOutput ? m_outMeta : nullptr,
                            hasOutput ? out : nullptr);
            m_affectedPending = true;
        });
    } catch (const Error& e) {
        if (m_affectedPending) {
            // the server counted this run, not the one before: that count is gone
            m_affectedPending = false;
            m_affected = 0;
        }
        traceError(m_db, QStringLiteral("Execute"), e);
    }
    // a change of the schema: statements kept on the connection may
    // describe what is no more
    if (m_type == isc_info_sql_stmt_ddl && m_db)
        m_db->forgetPrepared();
    t->touch();
}

void SqlStatement::execute(Transaction* t, const ValueOf& value, char* out)
{
    closeCursor();
    t->ensureActive();
    const LookedUp looked(value, m_parsed.positions, m_described.size());
    executeWith(t, looked.pointers(), out, [&] { return traceValues(value); });
}

void SqlStatement::execute(Transaction* t, const Params& params, char* out)
{
    closeCursor();
    t->ensureActive();
    executeWith(t, valuesOf(params), out, [&] { return traceValues(lookupIn(params)); });
}

// The flag is cleared before the request, so a failing request throws once and later calls return
// 0. A lost connection gives 0 as well.
int SqlStatement::rowsAffected() const
{
    if (m_affectedPending) {
        m_affectedPending = false;
        m_affected = 0;
        if (m_stmt && m_db && m_db->connected() && m_db->connectionId() == m_connectionId)
            m_affected = fb::call([&](fb::Status& st) { return int(m_stmt->getAffectedRecords(&st)); });
    }
    return m_affected;
}

// Brings a pending count into m_affected now. An error is swallowed because free() and openWith()
// have to go on without the count.
void SqlStatement::keepRowsAffected()
{
    try {
        rowsAffected();
    } catch (const Error&) {
        // rowsAffected() left 0
    }
}

QByteArray SqlStatement::readBlob(Database* db, Transaction* t, const char* quad)
{
    if (!db || !db->connected() || !t || !t->active())
        throw Error(QStringLiteral("Blob kann ohne aktive Transaktion nicht gelesen werden"));
    QByteArray out;
    fb::call([&](fb::Status& st) {
        ISC_QUAD id;
        std::memcpy(&id, quad, sizeof id);
        IBlob* blob = db->attachment()->openBlob(&st, t->handle(), &id, 0, nullptr);
        try {
            char buf[32768];
            for (;;) {
                unsigned len = 0;
                const int rc = blob->getSegment(&st, sizeof buf, buf, &len);
                // RESULT_SEGMENT means that the segment is longer than buf and more of it follows:
                // one of 70000 bytes arrives as 32768, 32768 and 4464.
                if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                    out.append(buf, len);
                else
                    break;
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    trace::emitIf(db, TraceKind::Blob, [&] { return QStringLiteral("Blob gelesen: %1 Bytes").arg(out.size()); });
    return out;
}

// Empty data still creates a blob, so an empty value differs from null. quad changes only after
// close() has succeeded.
void SqlStatement::writeBlob(Database* db, Transaction* t, const QByteArray& data, char* quad)
{
    trace::emitIf(db, TraceKind::Blob, [&] { return QStringLiteral("Blob geschrieben: %1 Bytes").arg(data.size()); });
    fb::call([&](fb::Status& st) {
        ISC_QUAD id;
        IBlob* blob = db->attachment()->createBlob(&st, t->handle(), &id, 0, nullptr);
        try {
            const char* p = data.constData();
            qsizetype left = data.size();
            while (left > 0) {
                const unsigned chunk = unsigned(std::min<qsizetype>(left, 32768));
                blob->putSegment(&st, chunk, p);
                p += chunk;
                left -= chunk;
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        std::memcpy(quad, &id, sizeof id);
    });
}

QString SqlStatement::traceText(const QString& what) const
{
    return m_traceName.isEmpty() ? what : m_traceName + QStringLiteral(": ") + what;
}

// A name used twice in the SQL is listed once. Values under secret names are masked without being
// looked up, byte arrays show their size only, and text is cut after 100 characters.
QString SqlStatement::traceValues(const ValueOf& value) const
{
    QString text;
    QStringList seen;
    for (const QString& name : m_parsed.positions) {
        if (seen.contains(name))
            continue;
        seen << name;
        QString shown;
        if (trace::isSecretName(name))
            shown = QStringLiteral("*****");
        else {
            const QVariant v = value(name);
            if (!v.isValid() || v.isNull())
                shown = QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::QByteArray)
                shown = QStringLiteral("<%1 Bytes>").arg(v.toByteArray().size());
            else {
                shown = v.toString();
                if (shown.size() > 100)
                    shown = shown.left(100) + QStringLiteral("...");
            }
        }
        text += QStringLiteral("\n  :") + name + QStringLiteral(" = ") + shown;
    }
    return text;
}

// Never returns: callers rely on the throw to skip the steps after their catch block.
void SqlStatement::traceError(const Database* db, const QString& what, const Error& e) const
{
    trace::emitIf(db, TraceKind::Error, [&] { return traceText(what + QStringLiteral(": ") + e.message()); });
    throw e;
}

} // namespace mv::db
