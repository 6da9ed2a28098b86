// One statement run again and again: values bound anew on every run (also
// when their types change), the parameter list following the SQL text, the
// row of an execute, the count of changed rows as long as it can be asked,
// and the rows of a select up to a row the server refuses.
#include <gtest/gtest.h>

#include <QList>
#include <functional>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

class StatementTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table R (ID integer not null primary key, NAME varchar(20), "
                            "BETRAG numeric(15,2), KLEIN smallint, STAMP timestamp)"));
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("insert into R (ID, NAME) values (%1, 'alt')").arg(i));
    }
    QString row(int id)
    {
        Query q(m_db.get(), m_tr.get());
        q.setSql(QStringLiteral("select NAME, BETRAG, KLEIN, STAMP from R where ID = :ID"));
        q.paramByName("ID").setAsInteger(id);
        q.open();
        if (q.eof())
            return QStringLiteral("-");
        QStringList parts;
        for (Field* f : q.fields())
            parts << (f->isNull() ? QStringLiteral("NULL") : f->asString());
        return parts.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(StatementTest, EveryRunBindsItsOwnValues)
{
    Statement s(m_db.get(), m_tr.get());
    // the same name twice and in other case: one parameter, bound at both places
    s.setSql(QStringLiteral("insert into R (ID, NAME, BETRAG, KLEIN, STAMP) "
                            "values (:Id, :NAME, :betrag, :ID, :STAMP)"));
    ASSERT_EQ(s.params().count(), 4);
    struct Run {
        QVariant id, name, betrag, stamp;
        int key;
        const char* stored;
    };
    const QDateTime stamp(QDate(2026, 3, 28), QTime(2, 30, 15));
    const Run runs[] = {
        {10, QStringLiteral("zehn"), 1.25, stamp, 10, "zehn|1,25|10|28.03.2026 02:30:15"},
        // texts where numbers and dates belong, converted as the column wants them
        {QStringLiteral("11"), 11, QStringLiteral("2,5"), QStringLiteral("01.02.2026 08:00:00"), 11,
         "11|2,5|11|01.02.2026 08:00:00"},
        {12, QVariant(), QVariant(), QVariant(), 12, "NULL|NULL|12|NULL"},
        {qlonglong(13), QStringLiteral("Maß"), 7, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), 13,
         "Maß|7|13|31.12.2026 23:59:59"},
        // a fraction for the integer columns goes to the server as it is
        {14.4, QStringLiteral("vierzehn"), 0.005, stamp, 14, "vierzehn|0,01|14|28.03.2026 02:30:15"},
    };
    for (const Run& r : runs) {
        s.paramByName("ID").setValue(r.id);
        s.paramByName("NAME").setValue(r.name);
        s.paramByName("BETRAG").setValue(r.betrag);
        s.paramByName("STAMP").setValue(r.stamp);
        s.execQuery();
        EXPECT_EQ(s.rowsAffected(), 1);
    }
    for (const Run& r : runs)
        EXPECT_EQ(row(r.key), QString::fromUtf8(r.stored)) << r.stored;

    // a value the column cannot take: the error, and the next run binds again
    s.paramByName("ID").setAsInteger(20);
    s.paramByName("BETRAG").setAsString(QStringLiteral("kein Betrag"));
    EXPECT_THROW(s.execQuery(), Error);
    s.paramByName("BETRAG").setAsDouble(3);
    s.execQuery();
    EXPECT_EQ(row(20), QStringLiteral("vierzehn|3|20|28.03.2026 02:30:15"));

    // whole numbers too large for a column: the server refuses them, and a
    // number that fits goes through again
    int next = 21;
    for (const QVariant& tooLarge : {QVariant(40000), QVariant(qlonglong(3000000000LL))}) {
        s.paramByName("ID").setValue(tooLarge);
        EXPECT_THROW(s.execQuery(), Error) << tooLarge.toString().toStdString();
        s.paramByName("ID").setAsInteger(next);
        s.execQuery();
        EXPECT_EQ(row(next), QStringLiteral("vierzehn|3|%1|28.03.2026 02:30:15").arg(next));
        ++next;
    }
}

TEST_F(StatementTest, NewTextBindsItsOwnParameters)
{
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("update R set NAME = :NAME where ID = :ID"));
    s.paramByName("NAME").setAsString(QStringLiteral("eins"));
    s.paramByName("ID").setAsInteger(1);
    s.execQuery();
    // other names, other order; the value of a name that stays is kept
    s.setSql(QStringLiteral("update R set KLEIN = :K where ID = :ID or NAME = :NAME"));
    s.paramByName("K").setAsInteger(5);
    s.paramByName("ID").setAsInteger(2);
    s.execQuery();
    EXPECT_EQ(s.rowsAffected(), 2);
    EXPECT_EQ(row(1), QStringLiteral("eins|NULL|5|NULL"));
    EXPECT_EQ(row(2), QStringLiteral("alt|NULL|5|NULL"));
    // back to the first text
    s.setSql(QStringLiteral("update R set NAME = :NAME where ID = :ID"));
    s.paramByName("NAME").setAsString(QStringLiteral("drei"));
    s.paramByName("ID").setAsInteger(3);
    s.execQuery();
    EXPECT_EQ(row(3), QStringLiteral("drei|NULL|NULL|NULL"));

    // a query's parameter list follows its text the same way
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select count(*) from R where ID >= :VON"));
    q.paramByName("VON").setAsInteger(2);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 2);
    q.setSql(QStringLiteral("select count(*) from R where NAME = :NAME and ID >= :VON"));
    q.paramByName("NAME").setAsString(QStringLiteral("drei"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    q.close();
    // a list made anew by hand, in other order and case
    q.params().removeAll();
    q.params().add(QStringLiteral("name")).setAsString(QStringLiteral("drei"));
    q.params().add(QStringLiteral("von")).setAsInteger(4);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
}

TEST_F(StatementTest, EachExecuteShowsItsOwnRow)
{
    exec(QStringLiteral("create procedure VERDOPPLE (A integer) returns (B integer, T varchar(10)) as "
                        "begin B = A * 2; if (A > 1) then T = 'gross'; end"));
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("execute procedure VERDOPPLE(:A)"));
    s.paramByName("A").setAsInteger(2);
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.fieldByName("B").asInteger(), 4);
    EXPECT_EQ(s.fieldByName("T").asString(), QStringLiteral("gross"));
    s.paramByName("A").setAsInteger(1);
    s.execQuery();
    EXPECT_EQ(s.fieldByName("B").asInteger(), 2);
    EXPECT_TRUE(s.fieldByName("T").isNull());
    // a refused run shows no row at all
    s.paramByName("A").setAsString(QStringLiteral("zwei"));
    EXPECT_THROW(s.execQuery(), Error);
    EXPECT_TRUE(s.eof());
    EXPECT_TRUE(s.fieldByName("B").isNull());
    // insert ... returning
    s.setSql(QStringLiteral("insert into R (ID, NAME) values (:ID, 'neu') returning ID * 10, NAME"));
    s.paramByName("ID").setAsInteger(7);
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 70);
    EXPECT_EQ(s.field(1).asString(), QStringLiteral("neu"));
}

// The server holds the count of changed rows only while the statement and
// its transaction live; it reads the same after either ended.
TEST_F(StatementTest, CountOfChangedRowsOutlivesTheRun)
{
    struct Case {
        const char* name;
        std::function<void(Statement&)> after;
        int expected;
    };
    const Case cases[] = {
        {"nothing", [](Statement&) {}, 2},
        {"commit", [this](Statement&) { m_tr->commit(); }, 2},
        {"rollback", [this](Statement&) { m_tr->rollback(); }, 2},
        {"commit retaining", [this](Statement&) { m_tr->commitRetaining(); }, 2},
        {"another statement", [this](Statement&) {
             Statement other(m_db.get(), m_tr.get());
             other.setSql(QStringLiteral("update R set NAME = 'x'"));
             other.execQuery();
         }, 2},
        {"new text", [](Statement& s) { s.setSql(QStringLiteral("delete from R")); }, 2},
        {"new text prepared", [](Statement& s) {
             s.setSql(QStringLiteral("delete from R where ID = 0"));
             s.prepare();
         }, 2},
        {"database closed", [this](Statement&) { m_db->close(); }, 2},
        {"a select run", [](Statement& s) {
             s.setSql(QStringLiteral("select ID from R"));
             s.execQuery();
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!m_db->connected())
            m_db->open();
        Statement s(m_db.get(), m_tr.get());
        s.setSql(QStringLiteral("update R set KLEIN = 1 where ID < 3"));
        s.execQuery();
        c.after(s);
        EXPECT_EQ(s.rowsAffected(), c.expected);
        if (m_tr->active())
            m_tr->rollback();
    }

    // the same for a query's execSql
    Query q(m_db.get(), m_tr.get());
    EXPECT_EQ(q.rowsAffected(), 0);
    q.setSql(QStringLiteral("delete from R where ID > 1"));
    q.execSql();
    m_tr->commit();
    EXPECT_EQ(q.rowsAffected(), 2);
    q.setSql(QStringLiteral("delete from R"));
    q.execSql();
    m_db->close();
    EXPECT_EQ(q.rowsAffected(), 1);
}

// A run the server refuses changes nothing; the count read before it stays.
TEST_F(StatementTest, RefusedRunKeepsTheCountReadBefore)
{
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("update R set ID = :ID where ID <= :BIS"));
    s.paramByName("ID").setAsInteger(50);
    s.paramByName("BIS").setAsInteger(1);
    s.execQuery();
    EXPECT_EQ(s.rowsAffected(), 1);
    s.paramByName("ID").setAsInteger(60);
    s.paramByName("BIS").setAsInteger(3);  // two rows to one key
    EXPECT_THROW(s.execQuery(), Error);
    EXPECT_EQ(s.rowsAffected(), 1);
    // the next run goes through
    s.paramByName("BIS").setAsInteger(2);
    s.execQuery();
    EXPECT_EQ(s.rowsAffected(), 1);
    EXPECT_EQ(row(60), QStringLiteral("alt|NULL|NULL|NULL"));
}

// A row the server cannot give ends the reading with the error; the
// statement reads again afterwards.
TEST_F(StatementTest, RefusedFetchLeavesTheStatementReady)
{
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("select 12 / (ID - cast(:NULLSTELLE as integer)) from R"));
    const auto readAll = [&s] {
        int sum = 0;
        for (s.execQuery(); !s.eof(); s.next())
            sum += s.field(0).asInteger();
        return sum;
    };
    for (int zero : {2, 3, 1}) {
        s.paramByName("NULLSTELLE").setAsInteger(zero);
        EXPECT_THROW(readAll(), Error) << zero;
        s.paramByName("NULLSTELLE").setAsInteger(0);
        EXPECT_EQ(readAll(), 12 + 6 + 4) << zero;
    }
}

// Rows are read from the server ahead of the caller, more at a time the
// longer the reading goes; a row the server refuses still comes as the error
// where it stands, after every row before it.
TEST_F(StatementTest, RowsBeforeARefusedRowAllArrive)
{
    exec(QStringLiteral("create procedure ZAEHLE (BIS integer, FEHLER integer) returns (N integer) as "
                        "begin N = 1; while (N <= BIS) do begin if (N = FEHLER) then N = N / 0; "
                        "suspend; N = N + 1; end end"));
    const QString sql = QStringLiteral("select N from ZAEHLE(150, :FEHLER)");
    using Reader = std::function<void(int fehler, QList<int>& seen)>;
    const std::pair<const char*, Reader> readers[] = {
        {"Statement", [&](int fehler, QList<int>& seen) {
             Statement s(m_db.get(), m_tr.get());
             s.setSql(sql);
             s.paramByName("FEHLER").setAsInteger(fehler);
             for (s.execQuery(); !s.eof(); s.next())
                 seen << s.field(0).asInteger();
         }},
        {"Query", [&](int fehler, QList<int>& seen) {
             Query q(m_db.get(), m_tr.get());
             q.setSql(sql);
             q.paramByName("FEHLER").setAsInteger(fehler);
             for (q.open(); !q.eof(); q.next())
                 seen << q.field(0).asInteger();
         }},
    };
    for (const auto& [name, read] : readers) {
        // first row, the edges of the first reads, within a later one; 0: none
        for (int fehler : {1, 2, 3, 4, 6, 7, 8, 15, 16, 50, 64, 150, 0}) {
            SCOPED_TRACE(testing::Message() << name << ", refused row " << fehler);
            QList<int> seen;
            bool refused = false;
            try {
                read(fehler, seen);
            } catch (const Error&) {
                refused = true;
            }
            QList<int> expected;
            for (int n = 1; n < (fehler ? fehler : 151); ++n)
                expected << n;
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(refused, fehler != 0);
        }
    }
}

// A select for update locks each row it reads, so it reads them one by one:
// a row the caller has not come to stays free for other connections.
TEST_F(StatementTest, SelectForUpdateLocksOnlyTheRowsRead)
{
    for (int id = 4; id <= 12; ++id)
        exec(QStringLiteral("insert into R (ID, NAME) values (%1, 'alt')").arg(id));
    Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("select ID from R for update with lock"));
    s.execQuery();
    QList<int> read{s.field(0).asInteger()};
    while (read.size() < 4) {
        s.next();
        read << s.field(0).asInteger();
    }

    auto other = openSecondConnection();
    Transaction t;
    t.setDefaultDatabase(other.get());
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    Statement u(other.get(), &t);
    u.setSql(QStringLiteral("update R set NAME = 'anderer' where ID = :ID"));
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE(id);
        u.paramByName("ID").setAsInteger(id);
        if (read.contains(id))
            EXPECT_THROW(u.execQuery(), Error);
        else
            EXPECT_NO_THROW(u.execQuery());
    }
    t.rollback();
}
