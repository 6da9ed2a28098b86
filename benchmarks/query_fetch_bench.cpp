// Reading 100,000 rows (integer, VARCHAR(40), NUMERIC(15,2), TIMESTAMP)
// through Query, beside the same fetch through the raw client interface; the
// same for the timestamp column alone; and inserting 100,000 such rows with
// bound parameters through Statement, beside the same inserts through the
// raw client interface (one prepared statement, one transaction, its rows
// undone outside the measured time, so that every run starts alike).
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QDateTime>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "platform/text/localzone.h"
#include "schema/testing/testdatabase.h"

namespace {

// as the program does: the local time zone read once, before main() starts
// anything (every timestamp below is a local time)
[[maybe_unused]] const bool kZonePinned = (mv::text::pinLocalTimeZone(), true);

// Fills BENCH, bounds the insert loops and gives the rows per second. The read benchmarks don't
// count what they fetch, so their rate is right only while the table holds exactly this many rows.
constexpr int kRows = 100000;
// The readers address the columns by position, 0 to 3, so a change of the order here must be
// followed in both of them.
const char* const kSelect = "select ID, NAME, BETRAG, STAMP from BENCH";
const char* const kSelectStamps = "select STAMP from BENCH";

// Owns the database file: a copy of the template made on construction and removed on destruction.
// The connection that fills it is local to the constructor and gone before anything is measured.
struct Fixture {
    QString path;
    Fixture()
    {
        path = mv::testing::copyOfTemplate();
        mv::db::Database db;
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        // Without this the :i of the execute block below would be taken for a bind parameter.
        s.setParamCheck(false);
        s.setSql(QStringLiteral("create table BENCH (ID integer, NAME varchar(40), BETRAG numeric(15,2), STAMP timestamp)"));
        s.execQuery();
        // Firebird lets other statements use a new table only after its creation is committed, so
        // the insert block needs this commit before it.
        t.commit();
        s.setSql(QStringLiteral("create table BENCH_INSERT (ID integer, NAME varchar(40), BETRAG numeric(15,2), "
                                "STAMP timestamp)"));
        s.execQuery();
        t.commit();
        // Row 3 reads 'Kunde Nummer 3 Müller', 3.75 and 2026-01-01 08:00:03. The last row, 99,999,
        // has 124998.75 and 2026-01-02 11:46:39, so the timestamps cross one midnight.
        s.setSql(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                "insert into BENCH values (:i, 'Kunde Nummer ' || :i || ' Müller', :i * 1.25, "
                                "dateadd(:i second to timestamp '2026-01-01 08:00:00')); i = i + 1; end end")
                     .arg(kRows));
        s.execQuery();
        t.commit();
    }
    ~Fixture() { mv::testing::removeDatabaseFile(path); }
};

// the test data, made on first use (outside the measured loops); also points
// the client library at the project's Firebird root
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// a connection of the layer to the test data
struct LayerConnection {
    // Declared before the transaction, so that it is destroyed after it; t refers to db for its
    // whole life.
    mv::db::Database db;
    mv::db::Transaction t;
    LayerConnection()
    {
        db.setDatabaseName(fixture().path);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        t.setDefaultDatabase(&db);
    }
};

// the client library's master interface, once the test data exists
Firebird::IMaster* rawMaster()
{
    // Called for its effect: the client library must be pointed at its root before the first call
    // into it.
    fixture();
    return Firebird::fb_get_master_interface();
}

// a connection of the raw client interface to the test data
struct RawConnection {
    // Members are initialised in the order of their declaration, and st is built from master, so
    // master has to stay in front of it.
    Firebird::IMaster* master = nullptr;
    // This wrapper throws on an error status, which is why the calls below carry no checks of
    // their own.
    Firebird::ThrowStatusWrapper st;
    Firebird::IXpbBuilder* dpb = nullptr;
    Firebird::IProvider* prov = nullptr;
    Firebird::IAttachment* att = nullptr;

    RawConnection() : master(rawMaster()), st(master->getStatus())
    {
        using namespace Firebird;
        dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        prov = master->getDispatcher();
        // Kept in a variable so that the bytes behind constData live until the attach call is
        // done.
        const QByteArray path = fixture().path.toLocal8Bit();
        att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    }
    ~RawConnection()
    {
        // Released in reverse: the attachment goes before its provider, and the status comes last
        // because detach still reports into it.
        att->detach(&st);
        prov->release();
        dpb->dispose();
        st.dispose();
    }
};

// the local date and time of a timestamp in a message buffer, built as the
// layer's callers get it
QDateTime rawTimestamp(const char* p)
{
    // A Firebird timestamp is a day number counted from 1858-11-17, which is Julian day 2400001,
    // followed by the time in units of 1/10,000 second. For 2026-01-01 08:00:03 the buffer holds
    // 61041 and 288030000, giving Julian day 2461042 and 28,803,000 ms. The copies by memcpy avoid
    // any demand on the alignment of p.
    int date;
    unsigned time;
    std::memcpy(&date, p, 4);
    std::memcpy(&time, p + 4, 4);
    return QDateTime(QDate::fromJulianDay(qint64(date) + 2400001), QTime::fromMSecsSinceStartOfDay(int(time / 10)));
}

void BM_QueryReadAll(benchmark::State& state)
{
    LayerConnection c;
    mv::db::Query q(&c.db, &c.t);
    q.setSql(QString::fromLatin1(kSelect));
    for (auto _ : state) {
        q.open();
        // Fetched once per open and reused for all rows: the same objects give the values of the
        // current row after each next, so no lookup is paid per row.
        mv::db::Field& id = q.field(0);
        mv::db::Field& name = q.field(1);
        mv::db::Field& betrag = q.field(2);
        mv::db::Field& stamp = q.field(3);
        // Needs 64 bits: the IDs alone add up to 4,999,950,000.
        qint64 sum = 0;
        double money = 0;
        qsizetype chars = 0;
        while (!q.eof()) {
            sum += id.asInteger();
            chars += name.asString().size();
            money += betrag.asDouble();
            sum += stamp.asDateTime().time().second();
            q.next();
        }
        // Uses a value from every column, so that the compiler can't drop the reads.
        benchmark::DoNotOptimize(sum + money + double(chars));
        q.close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    // All iterations read in one transaction, as on the raw side; its end isn't measured.
    c.t.commit();
}

void BM_RawReadAll(benchmark::State& state)
{
    using namespace Firebird;
    RawConnection c;
    ThrowStatusWrapper& st = c.st;
    // An empty parameter block asks for the server's default transaction.
    ITransaction* tra = c.att->startTransaction(&st, 0, nullptr);
    // Length 0 means that the text ends at its null byte; 3 is the SQL dialect. The prefetch
    // brings the metadata along with the prepare, saving further round trips.
    IStatement* stmt = c.att->prepare(&st, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    // Offsets of each value and of its two-byte null indicator within the row buffer. They don't
    // change between rows, so they are read once, outside the measured loop.
    unsigned off[4], nul[4];
    // Negative for decimals: numeric(15,2) is stored as an integer with scale -2.
    int scale = meta->getScale(&st, 2);
    for (unsigned i = 0; i < 4; ++i) {
        off[i] = meta->getOffset(&st, i);
        nul[i] = meta->getNullOffset(&st, i);
    }
    for (auto _ : state) {
        IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        qint64 sum = 0;
        double money = 0;
        qsizetype chars = 0;
        // Each fetch overwrites the same buffer. The loop ends when the result is no longer
        // RESULT_OK, which is the end of the data, since errors throw.
        while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
            const char* b = buf.data();
            short n;
            std::memcpy(&n, b + nul[0], 2);
            // An indicator of 0 means that the value is present; for a null the value bytes mean
            // nothing and are skipped.
            if (!n) {
                int v;
                std::memcpy(&v, b + off[0], 4);
                sum += v;
            }
            std::memcpy(&n, b + nul[1], 2);
            if (!n) {
                unsigned short len;
                // A VARCHAR lies in the buffer as a two-byte length followed by its bytes. It is
                // converted to a QString here because the layer's asString delivers one too.
                std::memcpy(&len, b + off[1], 2);
                chars += mv::text::fromWin1252(b + off[1] + 2, len).size();
            }
            std::memcpy(&n, b + nul[2], 2);
            if (!n) {
                qint64 raw;
                std::memcpy(&raw, b + off[2], 8);
                double d = double(raw);
                // With scale -2 this divides twice by 10: raw 375 becomes 37.5 and then 3.75.
                for (int s = scale; s < 0; ++s)
                    d /= 10;
                money += d;
            }
            std::memcpy(&n, b + nul[3], 2);
            if (!n)
                sum += rawTimestamp(b + off[3]).time().second();
        }
        rs->close(&st);
        benchmark::DoNotOptimize(sum + money + double(chars));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    // Metadata, statement and transaction have to go before c is destroyed, as its destructor
    // detaches.
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
}

// the timestamp column alone: what the layer adds to the fetch of a timestamp
void BM_QueryReadTimestamps(benchmark::State& state)
{
    LayerConnection c;
    mv::db::Query q(&c.db, &c.t);
    q.setSql(QString::fromLatin1(kSelectStamps));
    for (auto _ : state) {
        q.open();
        mv::db::Field& stamp = q.field(0);
        qint64 sum = 0;
        while (!q.eof()) {
            // Converted once per row, with date and time both taken from that value; the raw loop
            // does the same, so the two differ only in how they get the timestamp.
            const QDateTime dt = stamp.asDateTime();
            sum += dt.date().day() + dt.time().second();
            q.next();
        }
        benchmark::DoNotOptimize(sum);
        q.close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    c.t.commit();
}

void BM_RawReadTimestamps(benchmark::State& state)
{
    using namespace Firebird;
    RawConnection c;
    ThrowStatusWrapper& st = c.st;
    ITransaction* tra = c.att->startTransaction(&st, 0, nullptr);
    IStatement* stmt = c.att->prepare(&st, tra, 0, kSelectStamps, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    const unsigned off = meta->getOffset(&st, 0);
    const unsigned nul = meta->getNullOffset(&st, 0);
    for (auto _ : state) {
        IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        qint64 sum = 0;
        while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
            short n;
            std::memcpy(&n, buf.data() + nul, 2);
            if (!n) {
                const QDateTime dt = rawTimestamp(buf.data() + off);
                sum += dt.date().day() + dt.time().second();
            }
        }
        rs->close(&st);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
}

// Every insert run undoes its rows outside the measured time: back to a
// savepoint set at its start, which removes them at once, and a commit. (A
// rollback of the transaction would leave them to the garbage collector, and
// whoever meets them next would pay for them: the next run, or a background
// thread competing with the next benchmark for the core.)
const char* const kRunStart = "savepoint BENCH_RUN";
// Must name the same savepoint as kRunStart. It undoes the rows but leaves the transaction active,
// so a commit still has to follow.
const char* const kRunUndo = "rollback to savepoint BENCH_RUN";

// The raw interface binds by position, so the fields 0 to 3 of the message follow this column
// order.
const char* const kInsert = "insert into BENCH_INSERT (ID, NAME, BETRAG, STAMP) values (?, ?, ?, ?)";
// Built after kZonePinned, since the dynamic initialisation in one source file runs from top to
// bottom; the zone is thus settled before this local time is made.
const QDateTime kStart(QDate(2026, 1, 1), QTime(8, 0));

void BM_StatementInsert(benchmark::State& state)
{
    LayerConnection c;
    mv::db::Statement s(&c.db, &c.t);
    s.setSql(QStringLiteral("insert into BENCH_INSERT (ID, NAME, BETRAG, STAMP) values (:ID, :NAME, :BETRAG, :STAMP)"));
    mv::db::Statement runStart(&c.db, &c.t);
    runStart.setSql(QString::fromLatin1(kRunStart));
    mv::db::Statement runUndo(&c.db, &c.t);
    runUndo.setSql(QString::fromLatin1(kRunUndo));
    for (auto _ : state) {
        c.t.start();
        // The savepoint needs an active transaction, so the start comes first. Both are measured,
        // here and on the raw side.
        runStart.execQuery();
        // Looked up once per run, not per row, so the inner loop pays only for setting the values
        // and executing.
        mv::db::Param& id = s.paramByName(QStringLiteral("ID"));
        mv::db::Param& name = s.paramByName(QStringLiteral("NAME"));
        mv::db::Param& betrag = s.paramByName(QStringLiteral("BETRAG"));
        mv::db::Param& stamp = s.paramByName(QStringLiteral("STAMP"));
        for (int i = 0; i < kRows; ++i) {
            id.setAsInteger(i);
            name.setAsString(QStringLiteral("Kunde Nummer %1 Müller").arg(i));
            betrag.setAsCurrency(i * 1.25);
            stamp.setAsDateTime(kStart.addSecs(i));
            s.execQuery();
        }
        // Undo and commit stay unmeasured, and the clock must run again before the iteration ends.
        state.PauseTiming();
        runUndo.execQuery();
        c.t.commit();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawInsert(benchmark::State& state)
{
    using namespace Firebird;
    RawConnection c;
    ThrowStatusWrapper& st = c.st;
    // This transaction serves only the prepare. A prepared Firebird statement belongs to the
    // attachment, so it survives the commit and is used in the transaction of each run.
    ITransaction* tra = c.att->startTransaction(&st, 0, nullptr);
    IStatement* stmt = c.att->prepare(&st, tra, 0, kInsert, 3, IStatement::PREPARE_PREFETCH_METADATA);
    tra->commit(&st);
    IMessageMetadata* meta = stmt->getInputMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    unsigned off[4], nul[4];
    const int scale = meta->getScale(&st, 2);
    for (unsigned i = 0; i < 4; ++i) {
        off[i] = meta->getOffset(&st, i);
        nul[i] = meta->getNullOffset(&st, i);
    }
    // The most bytes the column takes. The longest name, 'Kunde Nummer 99999 Müller', has 25 in
    // this one-byte character set; the limit keeps a longer text from running into the next field
    // of the buffer.
    const unsigned nameCapacity = meta->getLength(&st, 1);
    char* b = buf.data();
    const short notNull = 0;
    // Set once for all rows: the loop writes only the values, and none of them is null.
    for (unsigned i = 0; i < 4; ++i)
        std::memcpy(b + nul[i], &notNull, 2);
    // The inverse of the scale: -2 gives 100, so that row 3 with 3.75 is stored as 375.
    const qint64 scaleFactor = [scale] {
        qint64 f = 1;
        for (int s = scale; s < 0; ++s)
            f *= 10;
        return f;
    }();
    for (auto _ : state) {
        tra = c.att->startTransaction(&st, 0, nullptr);
        c.att->execute(&st, tra, 0, kRunStart, 3, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            std::memcpy(b + off[0], &i, 4);
            const QByteArray name = mv::text::toWin1252(QStringLiteral("Kunde Nummer %1 Müller").arg(i));
            const unsigned short len = (unsigned short)std::min<qsizetype>(name.size(), nameCapacity);
            std::memcpy(b + off[1], &len, 2);
            std::memcpy(b + off[1] + 2, name.constData(), len);
            const qint64 money = qint64(std::llround(i * 1.25 * double(scaleFactor)));
            std::memcpy(b + off[2], &money, 8);
            const QDateTime dt = kStart.addSecs(i);
            // The reverse of rawTimestamp: Julian day 2461042 becomes 61041, and milliseconds
            // become units of 1/10,000 second. A whole day stays below 864,000,000 and fits the
            // unsigned field.
            const int date = int(dt.date().toJulianDay() - 2400001);
            const unsigned time = unsigned(dt.time().msecsSinceStartOfDay()) * 10;
            std::memcpy(b + off[3], &date, 4);
            std::memcpy(b + off[3] + 4, &time, 4);
            stmt->execute(&st, tra, meta, b, nullptr, nullptr);
        }
        state.PauseTiming();
        c.att->execute(&st, tra, 0, kRunUndo, 3, nullptr, nullptr, nullptr, nullptr);
        tra->commit(&st);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    meta->release();
    stmt->free(&st);
}

} // namespace

// each pair in one run: the raw client first, then the layer
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);
// Each run warms up for one second and is then measured for at least two; the library picks the
// number of iterations.
BENCHMARK(BM_StatementInsert)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);
// The reads aren't affected by the insert benchmarks before them, which write to BENCH_INSERT and
// leave BENCH alone.
BENCHMARK(BM_RawReadAll)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);
BENCHMARK(BM_QueryReadAll)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);
BENCHMARK(BM_RawReadTimestamps)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);
BENCHMARK(BM_QueryReadTimestamps)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);
