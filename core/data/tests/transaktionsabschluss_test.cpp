// The end of a module's transactions: what runs is committed, an inactive
// transaction stays inactive, and a refused commit neither escapes nor stops
// the others from being committed.
#include <gtest/gtest.h>

#include <QVariant>
#include <memory>
#include <vector>

#include "core/data/transaktionsabschluss.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

namespace {

using mv::db::Transaction;

class AbschlussTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table ABSCHLUSS (NR integer not null)"));
    }
    void TearDown() override
    {
        for (auto& t : m_ta)
            if (t->active())
                t->rollback();
        m_ta.clear();
        DatabaseTest::TearDown();
    }
    Transaction* neu()
    {
        m_ta.push_back(std::make_unique<Transaction>());
        m_ta.back()->setDefaultDatabase(m_db.get());
        return m_ta.back().get();
    }
    void einfuegen(Transaction* t, int nr)
    {
        if (!t->active())
            t->start();
        mv::db::Statement s(m_db.get(), t);
        s.setSql(QStringLiteral("insert into ABSCHLUSS (NR) values (%1)").arg(nr));
        s.execQuery();
    }
    QVariant nummern() { return scalar(QStringLiteral("select list(NR, ',') from ABSCHLUSS")); }

    std::vector<std::unique_ptr<Transaction>> m_ta;
};

TEST_F(AbschlussTest, RunningTransactionsAreCommittedInactiveOnesStayInactive)
{
    Transaction* offen = neu();
    Transaction* ruhend = neu();
    einfuegen(offen, 1);
    transaktionenAbschliessen({offen, ruhend});
    EXPECT_FALSE(offen->active());
    EXPECT_FALSE(ruhend->active());
    EXPECT_EQ(nummern().toString(), QStringLiteral("1"));

    // one transaction alone, and a second call on an ended one does nothing
    Transaction* einzeln = neu();
    einfuegen(einzeln, 2);
    transaktionAbschliessen(einzeln);
    EXPECT_FALSE(einzeln->active());
    EXPECT_NO_THROW(transaktionAbschliessen(einzeln));
    EXPECT_FALSE(einzeln->active());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ABSCHLUSS")).toInt(), 2);
}

TEST_F(AbschlussTest, ARefusedCommitDoesNotEscapeAndTheOthersAreStillCommitted)
{
    exec(QStringLiteral("create exception E_ABSCHLUSS 'Abschluss verweigert'"));
    exec(QStringLiteral("create trigger T_ABSCHLUSS_COMMIT on transaction commit as begin "
                        "if (exists(select 1 from ABSCHLUSS where NR = 99)) then exception E_ABSCHLUSS; end"));
    Transaction* verweigert = neu();
    Transaction* danach = neu();
    einfuegen(verweigert, 99);
    einfuegen(danach, 1);
    EXPECT_NO_THROW(transaktionenAbschliessen({verweigert, danach}));
    EXPECT_FALSE(danach->active());
    EXPECT_EQ(nummern().toString(), QStringLiteral("1"));
    // the refused one alone does not throw either; a plain commit of it does
    EXPECT_NO_THROW(transaktionAbschliessen(verweigert));
    ASSERT_TRUE(verweigert->active());
    EXPECT_THROW(verweigert->commit(), mv::db::Error);
}

} // namespace
