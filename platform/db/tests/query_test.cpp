// Reading through Query: parameters of every type, typed fields, navigation,
// locate, filters, bookmarks, calculated fields and blobs.
#include <gtest/gtest.h>

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

class QueryTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table T (ID integer not null primary key, NAME varchar(40), "
                            "BETRAG numeric(15,2), MENGE double precision, DATUM date, ZEIT time, "
                            "STAMP timestamp, KZ char(1), GROSS bigint, KLEIN smallint, "
                            "TEXT blob sub_type text, DATEN blob sub_type binary)"));
    }
    void fill(int n)
    {
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("insert into T (ID, NAME, BETRAG, KZ) values (%1, 'Name %2', %1.5, '%3')")
                     .arg(i).arg(i, 2, 10, QLatin1Char('0')).arg(i % 2 ? "J" : "N"));
    }
};

} // namespace

TEST_F(QueryTest, ParametersOfEveryTypeRoundTrip)
{
    Query ins(m_db.get(), m_tr.get());
    ins.setSql(QStringLiteral("insert into T (ID, NAME, BETRAG, MENGE, DATUM, ZEIT, STAMP, KZ, GROSS, KLEIN, TEXT, DATEN) "
                              "values (:ID, :NAME, :BETRAG, :MENGE, :DATUM, :ZEIT, :STAMP, :KZ, :GROSS, :KLEIN, :TEXT, :DATEN)"));
    const QString name = QStringLiteral("Müller & Söhne 5€ Maß");
    const QByteArray binary("\x00\x01\xff\x80zz", 6);
    ins.paramByName("ID").setAsInteger(1);
    ins.paramByName("NAME").setAsString(name);
    ins.paramByName("BETRAG").setAsDouble(1234.565);  // rounds half away from zero
    ins.paramByName("MENGE").setAsDouble(0.125);
    ins.paramByName("DATUM").setAsDate(QDate(2026, 2, 28));
    ins.paramByName("ZEIT").setAsTime(QTime(13, 14, 15));
    ins.paramByName("STAMP").setAsDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    ins.paramByName("KZ").setAsString(QStringLiteral("J"));
    ins.paramByName("GROSS").setAsInt64(9000000000LL);
    ins.paramByName("KLEIN").setAsString(QStringLiteral("-12"));
    ins.paramByName("TEXT").setAsMemo(name + QStringLiteral("\r\nZeile 2"));
    ins.paramByName("DATEN").setAsBlob(binary);
    ins.execSql();
    EXPECT_EQ(ins.rowsAffected(), 1);
    // a second row with every value NULL
    ins.params().clearValues();
    ins.paramByName("ID").setAsInteger(2);
    ins.execSql();
    m_tr->commit();

    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from T where NAME = :N or ID = :ID order by ID"));
    q.paramByName("N").setAsString(name);
    q.paramByName("ID").setAsInteger(2);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("name").asString(), name);
    EXPECT_EQ(q.fieldByName("NAME").dataType(), FieldType::String);
    EXPECT_EQ(q.fieldByName("NAME").size(), 40);
    EXPECT_EQ(q.fieldByName("BETRAG").dataType(), FieldType::BCD);
    EXPECT_DOUBLE_EQ(q.fieldByName("BETRAG").asDouble(), 1234.57);
    EXPECT_EQ(q.fieldByName("BETRAG").asString(), QStringLiteral("1234,57"));
    EXPECT_DOUBLE_EQ(q.fieldByName("MENGE").asDouble(), 0.125);
    EXPECT_EQ(q.fieldByName("DATUM").asDate(), QDate(2026, 2, 28));
    EXPECT_EQ(q.fieldByName("DATUM").asString(), QStringLiteral("28.02.2026"));
    EXPECT_EQ(q.fieldByName("ZEIT").asTime(), QTime(13, 14, 15));
    EXPECT_EQ(q.fieldByName("STAMP").asDateTime(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(q.fieldByName("STAMP").asString(), QStringLiteral("31.12.2026 23:59:58"));
    EXPECT_EQ(q.fieldByName("KZ").asString(), QStringLiteral("J"));
    EXPECT_EQ(q.fieldByName("GROSS").asInt64(), 9000000000LL);
    EXPECT_EQ(q.fieldByName("GROSS").dataType(), FieldType::Largeint);
    EXPECT_EQ(q.fieldByName("KLEIN").asInteger(), -12);
    EXPECT_EQ(q.fieldByName("TEXT").dataType(), FieldType::Memo);
    EXPECT_EQ(q.fieldByName("TEXT").asString(), name + QStringLiteral("\r\nZeile 2"));
    EXPECT_EQ(q.fieldByName("DATEN").asBytes(), binary);
    q.next();
    for (Field* f : q.fields()) {
        if (f->fieldName() == QLatin1String("ID"))
            continue;
        EXPECT_TRUE(f->isNull()) << qPrintable(f->fieldName());
        EXPECT_EQ(f->asString(), QString()) << qPrintable(f->fieldName());
        EXPECT_EQ(f->asInteger(), 0) << qPrintable(f->fieldName());
    }
    // the bytes in the database are Windows-1252
    EXPECT_EQ(scalar(QStringLiteral("select octet_length(NAME) from T where ID = 1")).toInt(), name.size());
}

TEST_F(QueryTest, TextParametersAreNeverCutSilently)
{
    fill(3);
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select count(*) from T where NAME like :P"));
    q.paramByName("P").setAsString(QStringLiteral("Name 0%"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 3);
    q.close();
    // longer than the column: the server refuses it rather than comparing a cut text
    q.paramByName("P").setAsString(QString(60, QLatin1Char('x')));
    EXPECT_THROW(q.open(), Error);
}

TEST_F(QueryTest, UnconvertibleParameterRaisesTheServersError)
{
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from T where ID = :ID"));
    q.paramByName("ID").setAsString(QStringLiteral("abc"));
    try {
        q.open();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(e.sqlCode(), 0);
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(q.active());
}

TEST_F(QueryTest, NavigationFollowsTheDataSetRules)
{
    fill(5);
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select ID, NAME from T order by ID"));
    int scrolls = 0;
    q.afterScroll = [&](DataSet&) { ++scrolls; };
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recNo(), 1);
    int seen = 0;
    while (!q.eof()) {
        ++seen;
        q.next();
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 5);  // stays on the last record
    q.prior();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recNo(), 4);
    q.first();
    EXPECT_TRUE(q.bof());
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 5);
    q.setRecNo(2);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(q.moveBy(10), 3);
    EXPECT_TRUE(q.eof());
    EXPECT_GT(scrolls, 5);
    EXPECT_THROW(q.fieldByName("GIBTSNICHT"), Error);
    EXPECT_EQ(q.findField("gibtsnicht"), nullptr);
}

// Thousands of records, rows wider than a block of the record store, and
// reading again: every record keeps its own values.
TEST_F(QueryTest, ManyAndWideRecordsKeepTheirValues)
{
    exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
                        "insert into T (ID, NAME, STAMP) values (:i, 'Name ' || :i, "
                        "dateadd(:i minute to timestamp '2026-01-01 00:00:00')); i = i + 1; end end"));
    exec(QStringLiteral("create table W (ID integer, TXT varchar(20000))"));
    Statement ins(m_db.get(), m_tr.get());
    ins.setSql(QStringLiteral("insert into W values (:ID, :TXT)"));
    for (int i = 1; i <= 3; ++i) {
        ins.paramByName("ID").setAsInteger(i);
        ins.paramByName("TXT").setAsString(QString(19000 + i, QChar(u'a' + i)));
        ins.execQuery();
    }
    m_tr->commit();

    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select ID, NAME, STAMP from T order by ID"));
    q.setModifySql(QStringLiteral("update T set NAME = :NAME where ID = :OLD_ID"));
    q.setCachedUpdates(true);
    for (int round = 0; round < 2; ++round) {
        q.open();
        EXPECT_EQ(q.recordCount(), 3000);
        int bad = 0;
        for (int i = 1; i <= 3000; ++i) {
            const RecordValues* r = q.valuesAt(i - 1);
            ASSERT_NE(r, nullptr);
            if (q.field(0).valueIn(*r).toInt() != i || q.field(1).stringIn(*r) != QStringLiteral("Name %1").arg(i)
                || q.field(2).valueIn(*r).toDateTime() != QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(60 * i))
                ++bad;
        }
        EXPECT_EQ(bad, 0);
        // a changed record takes values of its own, and gets its old ones back
        q.setRecNo(1500);
        q.edit();
        q.fieldByName("NAME").setAsString(QStringLiteral("neu"));
        q.post();
        EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("neu"));
        EXPECT_EQ(q.field(1).stringIn(*q.valuesAt(1500)), QStringLiteral("Name 1501"));
        q.cancelUpdates();
        EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("Name 1500"));
        q.close();
    }

    Query w(m_db.get(), m_tr.get());
    w.setSql(QStringLiteral("select ID, TXT from W order by ID"));
    w.open();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w.fieldByName("TXT").asString(), QString(19000 + i, QChar(u'a' + i))) << i;
        w.next();
    }
    w.first();
    EXPECT_EQ(w.fieldByName("ID").asInteger(), 1);
}

TEST_F(QueryTest, EmptyResult)
{
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select ID from T"));
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.fieldByName("ID").isNull());
    EXPECT_THROW(q.deleteRecord(), Error);
}

TEST_F(QueryTest, LocateLookupAndBookmarks)
{
    fill(6);
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select ID, NAME, BETRAG, KZ from T order by ID"));
    q.open();
    EXPECT_TRUE(q.locate(QStringLiteral("NAME"), QStringLiteral("name 04"), int(LocateOption::CaseInsensitive)));
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 4);
    const auto mark = q.bookmark();
    EXPECT_TRUE(q.locate(QStringLiteral("KZ;BETRAG"), {QStringLiteral("N"), 6.5}));
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 6);
    EXPECT_FALSE(q.locate(QStringLiteral("NAME"), QStringLiteral("name 04")));  // case matters by default
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 6);                               // and nothing moved
    EXPECT_TRUE(q.locate(QStringLiteral("NAME"), QStringLiteral("Name 0"), int(LocateOption::PartialKey)));
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 1);
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 4);
    EXPECT_EQ(q.lookup(QStringLiteral("ID"), {3}, QStringLiteral("NAME")).toString(), QStringLiteral("Name 03"));
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 4);
    EXPECT_FALSE(q.lookup(QStringLiteral("ID"), {99}, QStringLiteral("NAME")).isValid());
}

TEST_F(QueryTest, FilterTextAndFilterEvent)
{
    fill(6);
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select ID, NAME, BETRAG, KZ from T order by ID"));
    q.open();
    q.setFilter(QStringLiteral("KZ='J' and BETRAG > 2"));
    q.setFiltered(true);
    EXPECT_EQ(q.recordCount(), 2);  // 3 and 5
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 3);
    q.setFilter(QStringLiteral("NAME = 'Name 0*' and not (ID = 1 or ID = 2)"));
    EXPECT_EQ(q.recordCount(), 4);
    q.setFilter(QString());
    q.onFilterRecord = [](DataSet& ds, bool& accept) { accept = ds.fieldByName("ID").asInteger() % 3 == 0; };
    q.setFiltered(false);
    q.setFiltered(true);
    EXPECT_EQ(q.recordCount(), 2);
    q.setFiltered(false);
    EXPECT_EQ(q.recordCount(), 6);
    EXPECT_THROW(q.setFilter(QStringLiteral("NOFIELD = 1")), Error);
}

TEST_F(QueryTest, CalculatedFieldsFollowTheRecord)
{
    fill(3);
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select ID, BETRAG from T order by ID"));
    q.addCalculatedField(QStringLiteral("DOPPELT"), FieldType::Float);
    q.onCalcFields = [](DataSet& ds) {
        ds.fieldByName("DOPPELT").setAsDouble(ds.fieldByName("BETRAG").asDouble() * 2);
    };
    q.open();
    EXPECT_DOUBLE_EQ(q.fieldByName("DOPPELT").asDouble(), 3.0);
    q.next();
    EXPECT_DOUBLE_EQ(q.fieldByName("DOPPELT").asDouble(), 5.0);
    EXPECT_EQ(q.fieldByName("DOPPELT").asString(), QStringLiteral("5"));
    EXPECT_TRUE(q.fieldByName("DOPPELT").isCalculated());
}

TEST_F(QueryTest, DisplayFormatsAndTexts)
{
    exec(QStringLiteral("insert into T (ID, BETRAG, STAMP) values (1, 1234567.5, '2026-03-07 00:00:00')"));
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select BETRAG, STAMP from T"));
    q.open();
    Field& betrag = q.fieldByName("BETRAG");
    betrag.setDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(betrag.displayText(), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(betrag.text(), QStringLiteral("1234567,5"));
    EXPECT_EQ(q.fieldByName("STAMP").asString(), QStringLiteral("07.03.2026"));  // midnight: date only
    q.fieldByName("STAMP").onGetText = [](Field&, QString& t, bool) { t = QStringLiteral("<") + t + QStringLiteral(">"); };
    EXPECT_EQ(q.fieldByName("STAMP").displayText(), QStringLiteral("<07.03.2026>"));
}

TEST_F(QueryTest, ReopeningWithOtherParametersKeepsFieldObjects)
{
    fill(4);
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select ID, NAME from T where ID >= :AB order by ID"));
    q.paramByName("AB").setAsInteger(3);
    q.open();
    Field* id = &q.fieldByName("ID");
    id->setDisplayLabel(QStringLiteral("Nummer"));
    EXPECT_EQ(q.recordCount(), 2);
    q.close();
    q.paramByName("AB").setAsInteger(2);
    q.open();
    EXPECT_EQ(&q.fieldByName("ID"), id);
    EXPECT_EQ(id->displayLabel(), QStringLiteral("Nummer"));
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(QueryTest, DetailQueryFollowsItsMaster)
{
    exec(QStringLiteral("create table POS (ID integer, POSNR integer, TEXT varchar(20))"));
    fill(2);
    exec(QStringLiteral("insert into POS values (1, 1, 'a')"));
    exec(QStringLiteral("insert into POS values (1, 2, 'b')"));
    exec(QStringLiteral("insert into POS values (2, 1, 'c')"));
    Query master(m_db.get(), m_tr.get());
    master.setSql(QStringLiteral("select ID from T order by ID"));
    DataSource src;
    src.setDataSet(&master);
    Query detail(m_db.get(), m_tr.get());
    detail.setSql(QStringLiteral("select * from POS where ID = :ID order by POSNR"));
    detail.setMasterSource(&src);
    master.open();
    detail.paramByName("ID").setAsInteger(1);
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName("TEXT").asString(), QStringLiteral("c"));
}

TEST_F(QueryTest, StatementReadsRowByRow)
{
    fill(3);
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("select ID, NAME from T where ID > :X order by ID"));
    s.paramByName("X").setAsInteger(1);
    s.execQuery();
    QStringList names;
    while (!s.eof()) {
        names << s.fieldByName("NAME").asString();
        s.next();
    }
    EXPECT_EQ(names, (QStringList{"Name 02", "Name 03"}));
    EXPECT_THROW(s.fieldByName("NAME").setAsString(QStringLiteral("x")), Error);
    s.setSql(QStringLiteral("update T set NAME = 'neu' where ID < 3"));
    s.execQuery();
    EXPECT_EQ(s.rowsAffected(), 2);
}

// A query prepares its text once per connection, also when each call makes
// a new query: two of the same text at once each have their own cursor, and
// after a change of the table the same text sees the new column.
TEST_F(QueryTest, QueriesOfTheSameTextShareThePreparationNotTheCursor)
{
    fill(3);
    const QString sql = QStringLiteral("select * from T order by ID");
    const auto spalten = [&] {
        Query q(m_db.get(), m_tr.get());
        q.setSql(sql);
        q.open();
        return q.fieldCount();
    };
    const int vorher = spalten();
    {
        Query a(m_db.get(), m_tr.get());
        a.setSql(sql);
        a.open();
        Query b(m_db.get(), m_tr.get());
        b.setSql(sql);
        b.open();
        b.next();
        EXPECT_EQ(a.fieldByName("ID").asInteger(), 1);
        EXPECT_EQ(b.fieldByName("ID").asInteger(), 2);
        EXPECT_EQ(a.recordCount(), 3);
        EXPECT_EQ(b.recordCount(), 3);
    }
    EXPECT_EQ(spalten(), vorher);
    m_tr->commit();
    exec(QStringLiteral("alter table T add NEU integer"));
    EXPECT_EQ(spalten(), vorher + 1);
}
