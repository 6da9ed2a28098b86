/*
 * Tests a run of SQL steps on one transaction, whose work others see only after festschreiben. The
 * fixture owns the transaction t, and a TransaktionsLauf borrows it for the length of a scope;
 * savepoints on the run take back single steps inside it. The tests write rows numbered above 1000
 * through the run and read them back through a second transaction, so that they see what was
 * really committed. Scope ends matter: leaving a run without committing it, or a savepoint without
 * keeping it, undoes its work.
 */
#include <gtest/gtest.h>

#include "core/data/transaktionslauf.h"
#include "fixture.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace {

using mv::db::Transaction;

class LaufTest : public DataGlobalTest {
protected:
    void SetUp() override
    {
        DataGlobalTest::SetUp();
        t = std::make_unique<Transaction>();
        t->setDefaultDatabase(m_db.get());
    }
    // t is bound to m_db, so it is ended and destroyed before the base class tears down its part.
    // A test that stopped halfway may have left it active.
    void TearDown() override
    {
        if (t->active())
            t->rollback();
        t.reset();
        DataGlobalTest::TearDown();
    }
    static void einfuegen(TransaktionsLauf& lauf, int nr)
    {
        lauf.ausfuehren(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (:NR, 'x')"),
                        {{QStringLiteral("NR"), nr}});
    }
    // the committed rows of the tests, in order
    QList<int> zeilen()
    {
        QList<int> nr;
        for (const QVariant& v : spalte(QStringLiteral("select TAETIGKEITNR from UPDATEPROTOKOLL where TAETIGKEITNR > 1000 "
                                                       "order by TAETIGKEITNR")))
            nr << v.toInt();
        return nr;
    }
    // Reads through a transaction of its own, so rows that the run on t has not committed stay out
    // of the result. The value taken is the map's first by key, not by column order, so sql should
    // select one column.
    QVariantList spalte(const QString& sql)
    {
        Transaction lesen;
        lesen.setDefaultDatabase(m_db.get());
        TransaktionsLauf lauf(&lesen);
        QVariantList werte;
        for (const QVariantMap& z : lauf.zeilen(sql))
            werte << z.first();
        lauf.festschreiben();
        return werte;
    }
    std::unique_ptr<Transaction> t;
};

TEST_F(LaufTest, ReadsSeeTheRunsOwnRowsWithTheirValuesBoundAgainEachTime)
{
    TransaktionsLauf lauf(t.get());
    const QString sql = QStringLiteral("select TAETIGKEITNR, TAETIGKEIT from UPDATEPROTOKOLL where TAETIGKEITNR = :NR");
    for (int nr : {1001, 1002, 1003})
        einfuegen(lauf, nr);
    // The same SQL text runs with 1003 and then 1001, so a value left over from the previous
    // execution would return the wrong row.
    for (int nr : {1003, 1001}) {
        const QVariantMap z = lauf.zeile(sql, {{QStringLiteral("NR"), nr}});
        EXPECT_EQ(z.value(QStringLiteral("TAETIGKEITNR")).toInt(), nr);
        EXPECT_EQ(z.value(QStringLiteral("TAETIGKEIT")).toString(), QStringLiteral("x"));
    }
    EXPECT_TRUE(lauf.zeile(sql, {{QStringLiteral("NR"), 999}}).isEmpty());
    EXPECT_FALSE(lauf.wert(sql, {{QStringLiteral("NR"), 999}}).isValid());
    EXPECT_EQ(lauf.wert(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000")).toInt(), 3);
    EXPECT_EQ(lauf.zeilen(QStringLiteral("select TAETIGKEITNR from UPDATEPROTOKOLL where TAETIGKEITNR > :AB "
                                         "order by TAETIGKEITNR"),
                          {{QStringLiteral("AB"), 1001}})
                  .size(),
              2);
    EXPECT_EQ(lauf.ausfuehren(QStringLiteral("update UPDATEPROTOKOLL set TAETIGKEIT = 'y' where TAETIGKEITNR > 1001")), 2);
    // nothing is visible outside before the commit
    EXPECT_TRUE(zeilen().isEmpty());
    lauf.festschreiben();
    EXPECT_EQ(zeilen(), (QList<int>{1001, 1002, 1003}));
    EXPECT_FALSE(t->active());
}

TEST_F(LaufTest, ARunLeftWithoutCommitLeavesNothing)
{
    try {
        TransaktionsLauf lauf(t.get());
        einfuegen(lauf, 1001);
        // Unwinding destroys lauf before the handler runs, and without festschreiben the insert is
        // rolled back.
        throw std::runtime_error("mitten drin");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(t->active());
    EXPECT_TRUE(zeilen().isEmpty());
}

// Each case: the steps 1001..1003 each under a savepoint; the ends of the
// savepoints as the case says; the rows the commit keeps.
TEST_F(LaufTest, ASavepointTakesBackItsStepOnlyUnlessKept)
{
    enum class Ende { Behalten, Zuruecknehmen, Verlassen, Ausnahme };
    struct Fall {
        const char* name;
        Ende ende[3];
        QList<int> bleiben;
    };
    const Fall faelle[] = {
        {"alle behalten", {Ende::Behalten, Ende::Behalten, Ende::Behalten}, {1001, 1002, 1003}},
        {"mittlere zurück", {Ende::Behalten, Ende::Zuruecknehmen, Ende::Behalten}, {1001, 1003}},
        {"verlassen", {Ende::Verlassen, Ende::Behalten, Ende::Verlassen}, {1002}},
        {"Ausnahme", {Ende::Behalten, Ende::Behalten, Ende::Ausnahme}, {1001, 1002}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            TransaktionsLauf lauf(t.get());
            for (int i = 0; i < 3; ++i) {
                // The try sits inside the loop so that a failed step ends its own savepoint and
                // the run still reaches festschreiben.
                try {
                    Sicherungspunkt sp(lauf);
                    einfuegen(lauf, 1001 + i);
                    // Verlassen has no branch: sp is destroyed without behalten and takes its row
                    // back. In the case {Verlassen, Behalten, Verlassen} only 1002 remains.
                    if (f.ende[i] == Ende::Behalten)
                        sp.behalten();
                    else if (f.ende[i] == Ende::Zuruecknehmen)
                        sp.zuruecknehmen();
                    else if (f.ende[i] == Ende::Ausnahme)
                        lauf.ausfuehren(QStringLiteral("update UPDATEPROTOKOLL set TAETIGKEITNR = null "
                                                       "where TAETIGKEITNR > 1000"));  // NOT NULL refuses
                } catch (const mv::db::Error&) {
                }
            }
            lauf.festschreiben();
        }
        EXPECT_EQ(zeilen(), f.bleiben);
        // The next case inserts the same numbers, so the rows of this one are removed first.
        TransaktionsLauf lauf(t.get());
        lauf.ausfuehren(QStringLiteral("delete from UPDATEPROTOKOLL where TAETIGKEITNR > 1000"));
        lauf.festschreiben();
    }
}

TEST_F(LaufTest, WorkBeforeWeiterStaysWhenTheSavepointIsTakenBack)
{
    TransaktionsLauf lauf(t.get());
    {
        Sicherungspunkt sp(lauf);
        einfuegen(lauf, 1001);
        // weiter keeps 1001 and moves the point of return behind it, so the end of the scope
        // undoes 1002 alone.
        sp.weiter();
        einfuegen(lauf, 1002);
    }
    lauf.festschreiben();
    EXPECT_EQ(zeilen(), (QList<int>{1001}));
}

TEST_F(LaufTest, NestedSavepointsEndInnerFirst)
{
    TransaktionsLauf lauf(t.get());
    {
        Sicherungspunkt aussen(lauf);
        einfuegen(lauf, 1001);
        {
            // innen ends without behalten, so 1002 goes while 1001, written before it under
            // aussen, stays.
            Sicherungspunkt innen(lauf);
            einfuegen(lauf, 1002);
        }
        {
            Sicherungspunkt innen(lauf);
            einfuegen(lauf, 1003);
            innen.behalten();
        }
        aussen.behalten();
    }
    {
        Sicherungspunkt aussen(lauf);
        einfuegen(lauf, 1004);
        // Locals are destroyed in reverse order, so innen ends before aussen.
        Sicherungspunkt innen(lauf);
        einfuegen(lauf, 1005);
        innen.behalten();
        // the outer one takes the kept inner step back with its own
    }
    lauf.festschreiben();
    EXPECT_EQ(zeilen(), (QList<int>{1001, 1003}));
}

// The transaction ended under the run (the connection lost it): the step
// cannot be taken back, so the run must not commit the rest as if it had been.
TEST_F(LaufTest, AStepThatCannotBeTakenBackMakesTheRunFail)
{
    TransaktionsLauf lauf(t.get());
    einfuegen(lauf, 1001);
    {
        Sicherungspunkt sp(lauf);
        einfuegen(lauf, 1002);
        // Ends the transaction behind the run's back; 1001, 1002 and the savepoint go with it.
        t->rollback();
        einfuegen(lauf, 1003);
    }
    // nor may later steps start a transaction of their own
    EXPECT_THROW(einfuegen(lauf, 1004), mv::db::Error);
    EXPECT_FALSE(t->active());
    // A commit here could store 1003 without 1001, so festschreiben has to throw instead.
    EXPECT_THROW(lauf.festschreiben(), mv::db::Error);
    EXPECT_TRUE(zeilen().isEmpty());
}

} // namespace
