// Stored procedures, generators and the schema's own procedures.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

class ProcedureTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral(
            "create procedure RECHNE (A integer, B numeric(15,2), T varchar(20)) "
            "returns (SUMME numeric(15,2), TEXT varchar(40), GESETZT char(1), WANN timestamp) as "
            "begin SUMME = A + B; TEXT = upper(T) || '!'; GESETZT = 'J'; WANN = '2026-01-02 03:04:05'; end"));
        exec(QStringLiteral("create procedure ZAHLEN (N integer) returns (I integer) as "
                            "begin I = 1; while (I <= N) do begin suspend; I = I + 1; end end"));
        exec(QStringLiteral("create generator GEN_TEST"));
    }
};

} // namespace

TEST_F(ProcedureTest, ExecuteProcedureReturnsOutputs)
{
    StoredProcedure sp(m_db.get(), m_tr.get(), QStringLiteral("RECHNE"));
    EXPECT_EQ(sp.params().count(), 7);
    EXPECT_FALSE(sp.paramByName("A").isOutput());
    EXPECT_TRUE(sp.paramByName("SUMME").isOutput());
    sp.paramByName("A").setAsInteger(2);
    sp.paramByName("B").setAsDouble(0.5);
    sp.paramByName("T").setAsString(QStringLiteral("größe"));
    sp.execProc();
    EXPECT_DOUBLE_EQ(sp.paramByName("SUMME").asDouble(), 2.5);
    EXPECT_EQ(sp.paramByName("TEXT").asString(), QStringLiteral("GRÖßE!"));
    EXPECT_EQ(sp.paramByName("GESETZT").asString(), QStringLiteral("J"));
    EXPECT_EQ(sp.paramByName("WANN").asDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    m_tr->commit();
}

TEST_F(ProcedureTest, UnknownProcedureIsReported)
{
    StoredProcedure sp(m_db.get(), m_tr.get(), QStringLiteral("GIBT_ES_NICHT"));
    EXPECT_THROW(sp.execProc(), Error);
    EXPECT_THROW(sp.setStoredProcName(QStringLiteral("X; drop table T")), Error);
}

TEST_F(ProcedureTest, SchemaNumberingProceduresHandOutConsecutiveNumbers)
{
    StoredProcedure sp(m_db.get(), m_tr.get(), QStringLiteral("FEHLERPROTOKOLL_NEXTNUMMER"));
    sp.execProc();
    const int first = sp.paramByName("NEXT_ID").asInteger();
    sp.execProc();
    EXPECT_EQ(sp.paramByName("NEXT_ID").asInteger(), first + 1);
    m_tr->commit();
}

TEST_F(ProcedureTest, SelectableProcedureThroughQuery)
{
    Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select I from ZAHLEN(:N)"));
    q.paramByName("N").setAsInteger(4);
    q.open();
    EXPECT_EQ(q.recordCount(), 4);
    q.last();
    EXPECT_EQ(q.fieldByName("I").asInteger(), 4);
}

TEST_F(ProcedureTest, GeneratorValues)
{
    EXPECT_EQ(m_db->generatorValue(QStringLiteral("GEN_TEST"), 0), 0);
    EXPECT_EQ(m_db->generatorValue(QStringLiteral("GEN_TEST")), 1);
    EXPECT_EQ(m_db->generatorValue(QStringLiteral("GEN_TEST")), 2);
    EXPECT_EQ(m_db->generatorValue(QStringLiteral("GEN_TEST"), 0), 2);
    EXPECT_THROW(m_db->generatorValue(QStringLiteral("GEN_TEST, 1) from rdb$database --")), Error);
    EXPECT_THROW(m_db->generatorValue(QStringLiteral("GEN_FEHLT")), Error);
}

// The parameters of a procedure are read once per connection and its call
// is prepared once: a procedure altered through the connection afterwards
// is called with its new parameters.
TEST_F(ProcedureTest, AnAlteredProcedureIsCalledWithItsNewParameters)
{
    const auto summe = [this](const QVariantMap& werte) {
        StoredProcedure sp(m_db.get(), m_tr.get(), QStringLiteral("RECHNE"));
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            sp.paramByName(it.key()).setValue(it.value());
        sp.execProc();
        return sp.paramByName("SUMME").asDouble();
    };
    EXPECT_DOUBLE_EQ(summe({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 0.5}, {QStringLiteral("T"), QString()}}), 2.5);
    EXPECT_DOUBLE_EQ(summe({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 1}, {QStringLiteral("T"), QString()}}), 4);
    m_tr->commit();
    exec(QStringLiteral("alter procedure RECHNE (A integer, F integer) returns (SUMME integer) as "
                        "begin SUMME = A * F; end"));
    EXPECT_DOUBLE_EQ(summe({{QStringLiteral("A"), 2}, {QStringLiteral("F"), 7}}), 14);
}

// The schema tool alters a procedure from its own connection while the
// program runs: the same number of parameters, but in another order. A
// call of this connection afterwards passes each value to the parameter
// of its name, not to the one that stood at its place before.
TEST_F(ProcedureTest, AProcedureAlteredByAnotherConnectionGetsItsValuesByName)
{
    exec(QStringLiteral("create procedure TEILE (ZAEHLER integer, NENNER integer) returns (Q integer) as "
                        "begin Q = ZAEHLER / NENNER; end"));
    const auto quotient = [this] {
        StoredProcedure sp(m_db.get(), m_tr.get(), QStringLiteral("TEILE"));
        sp.paramByName("ZAEHLER").setAsInteger(12);
        sp.paramByName("NENNER").setAsInteger(3);
        sp.execProc();
        const int q = sp.paramByName("Q").asInteger();
        m_tr->commit();
        return q;
    };
    EXPECT_EQ(quotient(), 4);
    // a second call takes what the first one kept
    EXPECT_EQ(quotient(), 4);
    // a call that holds the kept statement: the next one prepares its own
    StoredProcedure haelt(m_db.get(), m_tr.get(), QStringLiteral("TEILE"));
    haelt.prepare();

    {
        auto schemaWerkzeug = openSecondConnection();
        Transaction t;
        t.setDefaultDatabase(schemaWerkzeug.get());
        Statement alter(schemaWerkzeug.get(), &t);
        alter.setParamCheck(false);
        alter.setSql(QStringLiteral("alter procedure TEILE (NENNER integer, ZAEHLER integer) returns (Q integer) as "
                                    "begin Q = ZAEHLER / NENNER; end"));
        alter.execQuery();
        alter.close();
        t.commit();
    }
    EXPECT_EQ(quotient(), 4);
}
