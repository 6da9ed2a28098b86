// Reading 100,000 rows (integer, VARCHAR(40), NUMERIC(15,2), TIMESTAMP)
// through Query, beside the same fetch through the raw client interface; and
// inserting 100,000 such rows with bound parameters through Statement, beside
// the same inserts through the raw client interface (one prepared statement,
// one transaction, rolled back so that every run starts alike).
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>
#include <cmath>
#include <cstring>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "platform/text/localzone.h"
#include "schema/testing/testdatabase.h"

namespace {

constexpr int kRows = 100000;
const char* const kSelect = "select ID, NAME, BETRAG, STAMP from BENCH";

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
        s.setParamCheck(false);
        s.setSql(QStringLiteral("create table BENCH (ID integer, NAME varchar(40), BETRAG numeric(15,2), STAMP timestamp)"));
        s.execQuery();
        t.commit();
        s.setSql(QStringLiteral("create table BENCH_INSERT (ID integer, NAME varchar(40), BETRAG numeric(15,2), "
                                "STAMP timestamp)"));
        s.execQuery();
        t.commit();
        s.setSql(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                "insert into BENCH values (:i, 'Kunde Nummer ' || :i || ' Müller', :i * 1.25, "
                                "dateadd(:i second to timestamp '2026-01-01 08:00:00')); i = i + 1; end end")
                     .arg(kRows));
        s.execQuery();
        t.commit();
    }
    ~Fixture() { mv::testing::removeDatabaseFile(path); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_QueryReadAll(benchmark::State& state)
{
    mv::db::Database db;
    db.setDatabaseName(fixture().path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Query q(&db, &t);
    q.setSql(QString::fromLatin1(kSelect));
    for (auto _ : state) {
        q.open();
        mv::db::Field& id = q.field(0);
        mv::db::Field& name = q.field(1);
        mv::db::Field& betrag = q.field(2);
        mv::db::Field& stamp = q.field(3);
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
        benchmark::DoNotOptimize(sum + money + double(chars));
        q.close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    t.commit();
}

void BM_RawReadAll(benchmark::State& state)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IUtil* util = master->getUtilInterface();
    IXpbBuilder* dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    IProvider* prov = master->getDispatcher();
    const QByteArray name = fixture().path.toLocal8Bit();
    IAttachment* att = prov->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    IStatement* stmt = att->prepare(&st, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    unsigned off[4], nul[4];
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
        while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
            const char* b = buf.data();
            short n;
            std::memcpy(&n, b + nul[0], 2);
            if (!n) {
                int v;
                std::memcpy(&v, b + off[0], 4);
                sum += v;
            }
            std::memcpy(&n, b + nul[1], 2);
            if (!n) {
                unsigned short len;
                std::memcpy(&len, b + off[1], 2);
                chars += mv::text::fromWin1252(b + off[1] + 2, len).size();
            }
            std::memcpy(&n, b + nul[2], 2);
            if (!n) {
                qint64 raw;
                std::memcpy(&raw, b + off[2], 8);
                double d = double(raw);
                for (int s = scale; s < 0; ++s)
                    d /= 10;
                money += d;
            }
            std::memcpy(&n, b + nul[3], 2);
            if (!n) {
                int date;
                unsigned time;
                std::memcpy(&date, b + off[3], 4);
                std::memcpy(&time, b + off[3] + 4, 4);
                const QDateTime dt(QDate::fromJulianDay(qint64(date) + 2400001),
                                   QTime::fromMSecsSinceStartOfDay(int(time / 10)));
                sum += dt.time().second();
            }
        }
        rs->close(&st);
        benchmark::DoNotOptimize(sum + money + double(chars));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
    att->detach(&st);
    prov->release();
    dpb->dispose();
}

const char* const kInsert = "insert into BENCH_INSERT (ID, NAME, BETRAG, STAMP) values (?, ?, ?, ?)";
const QDateTime kStart(QDate(2026, 1, 1), QTime(8, 0));

void BM_StatementInsert(benchmark::State& state)
{
    mv::db::Database db;
    db.setDatabaseName(fixture().path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Statement s(&db, &t);
    s.setSql(QStringLiteral("insert into BENCH_INSERT (ID, NAME, BETRAG, STAMP) values (:ID, :NAME, :BETRAG, :STAMP)"));
    for (auto _ : state) {
        t.start();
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
        t.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawInsert(benchmark::State& state)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IUtil* util = master->getUtilInterface();
    IXpbBuilder* dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    IProvider* prov = master->getDispatcher();
    const QByteArray path = fixture().path.toLocal8Bit();
    IAttachment* att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    IStatement* stmt = att->prepare(&st, tra, 0, kInsert, 3, IStatement::PREPARE_PREFETCH_METADATA);
    tra->commit(&st);
    IMessageMetadata* meta = stmt->getInputMetadata(&st);
    std::vector<char> buf(meta->getMessageLength(&st));
    unsigned off[4], nul[4];
    const int scale = meta->getScale(&st, 2);
    for (unsigned i = 0; i < 4; ++i) {
        off[i] = meta->getOffset(&st, i);
        nul[i] = meta->getNullOffset(&st, i);
    }
    const unsigned nameCapacity = meta->getLength(&st, 1);
    char* b = buf.data();
    const short notNull = 0;
    for (unsigned i = 0; i < 4; ++i)
        std::memcpy(b + nul[i], &notNull, 2);
    const qint64 scaleFactor = [scale] {
        qint64 f = 1;
        for (int s = scale; s < 0; ++s)
            f *= 10;
        return f;
    }();
    for (auto _ : state) {
        tra = att->startTransaction(&st, 0, nullptr);
        for (int i = 0; i < kRows; ++i) {
            std::memcpy(b + off[0], &i, 4);
            const QByteArray name = mv::text::toWin1252(QStringLiteral("Kunde Nummer %1 Müller").arg(i));
            const unsigned short len = (unsigned short)std::min<qsizetype>(name.size(), nameCapacity);
            std::memcpy(b + off[1], &len, 2);
            std::memcpy(b + off[1] + 2, name.constData(), len);
            const qint64 money = qint64(std::llround(i * 1.25 * double(scaleFactor)));
            std::memcpy(b + off[2], &money, 8);
            const QDateTime dt = kStart.addSecs(i);
            const int date = int(dt.date().toJulianDay() - 2400001);
            const unsigned time = unsigned(dt.time().msecsSinceStartOfDay()) * 10;
            std::memcpy(b + off[3], &date, 4);
            std::memcpy(b + off[3] + 4, &time, 4);
            stmt->execute(&st, tra, meta, b, nullptr, nullptr);
        }
        tra->rollback(&st);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    meta->release();
    stmt->free(&st);
    att->detach(&st);
    prov->release();
    dpb->dispose();
}

} // namespace

BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StatementInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QueryReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    // as the program does: the local time zone read once
    mv::text::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    fixture();  // the test data; also points the client library at the project's Firebird root
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
