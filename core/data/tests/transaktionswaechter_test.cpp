#include <gtest/gtest.h>

#include "core/data/transaktionswaechter.h"
#include "fixture.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

using mv::db::Transaction;

class WaechterTest : public DataGlobalTest {
protected:
    void SetUp() override
    {
        DataGlobalTest::SetUp();
        t = std::make_unique<Transaction>();
        t->setDefaultDatabase(m_db.get());
    }
    void TearDown() override
    {
        if (t->active())
            t->rollback();
        t.reset();
        DataGlobalTest::TearDown();
    }
    void einfuegen(int nr)
    {
        mv::db::Statement s(m_db.get(), t.get());
        s.setSql(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (%1, 'x')").arg(nr));
        s.execQuery();
    }
    int zeilen()
    {
        return scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000")).toInt();
    }
    std::unique_ptr<Transaction> t;
};

TEST_F(WaechterTest, AThrownErrorInsideRollsBack)
{
    try {
        TransaktionsWaechter ta(t.get());
        EXPECT_TRUE(ta.eigene());
        einfuegen(1001);
        throw std::runtime_error("mitten drin");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(WaechterTest, CommitKeepsTheWork)
{
    {
        TransaktionsWaechter ta(t.get());
        einfuegen(1001);
        ta.festschreiben();
    }
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(WaechterTest, CommitRetainingKeepsDatasetsOpenAndLaterWorkIsStillGuarded)
{
    mv::db::Query q;
    q.setDatabase(m_db.get());
    q.setTransaction(t.get());
    q.setSql(QStringLiteral("select TAETIGKEITNR from UPDATEPROTOKOLL"));
    {
        TransaktionsWaechter ta(t.get());
        einfuegen(1001);
        q.open();
        ta.festschreibenBehalten();
        EXPECT_TRUE(t->active());
        EXPECT_TRUE(q.active());
        einfuegen(1002);  // not committed: rolled back when the guard ends
    }
    EXPECT_TRUE(t->active());
    EXPECT_TRUE(q.active());
    t->commit();
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(WaechterTest, AJoinedGuardLeavesTheEndToTheOuterOne)
{
    t->start();
    einfuegen(1001);
    try {
        TransaktionsWaechter innen(t.get());
        EXPECT_FALSE(innen.eigene());
        einfuegen(1002);
        innen.festschreiben();  // joined: no commit
        throw std::runtime_error("innen");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(t->active());
    t->rollback();
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(WaechterTest, ANewGuardCommitsWhatWasPendingAndRollsBackOnlyItsOwnWork)
{
    t->start();
    einfuegen(1001);  // left running by someone else
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        EXPECT_TRUE(ta.eigene());
        einfuegen(1002);
        throw std::runtime_error("mitten drin");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR = 1001")).toInt(), 1);

    // a guarded run begun anew commits its own work, not only the pending one
    t->start();
    einfuegen(1003);
    EXPECT_TRUE(_In_Transaktion(t.get(), QStringLiteral("r"), QStringLiteral("m"), [&] { einfuegen(1004); },
                                TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu));
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 3);
}

TEST_F(WaechterTest, GuardedRunCases)
{
    // a database error: rolled back and reported with routine and message
    EXPECT_FALSE(_In_Transaktion(t.get(), QStringLiteral("T_dataTest._Schreiben()"),
                                 QStringLiteral("Fehler beim Schreiben."), [&] {
                                     einfuegen(1001);
                                     mv::db::Statement s(m_db.get(), t.get());
                                     s.setSql(QStringLiteral("insert into KEINE_TABELLE values (1)"));
                                     s.execQuery();
                                 }));
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 0);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().at(0).routine, QStringLiteral("T_dataTest._Schreiben()"));
    EXPECT_TRUE(berichte().at(0).fehler.contains(QStringLiteral("Fehler beim Schreiben.")));

    // an abort: rolled back, nothing reported
    EXPECT_FALSE(_In_Transaktion(t.get(), QStringLiteral("r"), QStringLiteral("m"), [&] {
        einfuegen(1002);
        throw mv::db::Abort();
    }));
    EXPECT_EQ(berichte().size(), 1);
    EXPECT_EQ(zeilen(), 0);

    // success, committed retaining: the transaction stays
    EXPECT_TRUE(_In_Transaktion(t.get(), QStringLiteral("r"), QStringLiteral("m"), [&] { einfuegen(1003); },
                                TransaktionsEnde::FestschreibenBehalten));
    EXPECT_TRUE(t->active());
    t->rollback();
    EXPECT_EQ(zeilen(), 1);
}

} // namespace
