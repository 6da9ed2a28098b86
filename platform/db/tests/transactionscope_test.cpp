// The transaction scope: what it commits, what it rolls back, and what it
// leaves to the transaction's owner, for each way it begins and ends.
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transactionscope.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

// Fixture with one row whose WERT starts at 10. Tests write through setzen() in the transaction
// the scope manages and read the outcome with gespeichert().
class TransactionScopeTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table A (ID integer not null primary key, WERT integer)"));
        exec(QStringLiteral("insert into A values (1, 10)"));
    }
    // a change in the fixture's transaction (started when it is not running)
    void setzen(int wert)
    {
        Statement s(m_db.get(), m_tr.get());
        s.setSql(QStringLiteral("update A set WERT = %1").arg(wert));
        s.execQuery();
        s.close();
    }
    // Shows the committed value, not pending work in m_tr: the joined cases expect 10 here while
    // their transaction still holds 11.
    int gespeichert() { return scalar(QStringLiteral("select WERT from A")).toInt(); }
};

} // namespace

// Each case writes vorher outside the scope, then 11 inside it, and checks what is committed and
// whether the transaction still runs. With Fresh and vorher 20, a throw leaves 20, since the
// earlier work was committed first and only the 11 is undone. With Continue, an early return
// leaves 10, because the rollback also takes the 20.
TEST_F(TransactionScopeTest, EachBeginAndEndCommitsOrRollsBackItsOwnWorkOnly)
{
    using B = TransactionScope::Begin;
    // Verlassen has no branch in the loop below: the scope is simply left without a commit, as by
    // an early return.
    enum class Ende { Festschreiben, Werfen, Verlassen, BehaltenUndVerlassen };
    struct Fall {
        const char* name;
        B begin;
        int vorher;  // the running transaction's work before the scope (0: not running)
        Ende ende;
        int danach;  // committed afterwards
        bool laeuft;  // the transaction still runs after the scope
    };
    const Fall faelle[] = {
        {"started and committed", B::StartOrJoin, 0, Ende::Festschreiben, 11, false},
        {"started, an exception rolls back", B::StartOrJoin, 0, Ende::Werfen, 10, false},
        {"started, an early return rolls back", B::StartOrJoin, 0, Ende::Verlassen, 10, false},
        {"joined: the owner ends it", B::StartOrJoin, 20, Ende::Werfen, 10, true},
        {"joined: its commit is the owner's", B::StartOrJoin, 20, Ende::Festschreiben, 10, true},
        {"fresh: earlier work kept, own work rolled back", B::Fresh, 20, Ende::Werfen, 20, false},
        {"fresh: committed", B::Fresh, 20, Ende::Festschreiben, 11, false},
        {"continued: kept retaining, later work rolled back retaining", B::Continue, 20,
         Ende::BehaltenUndVerlassen, 11, true},
        {"continued: an early return rolls back retaining", B::Continue, 20, Ende::Verlassen, 10, true},
        {"adopted: an early return rolls back", B::Adopt, 20, Ende::Verlassen, 10, false},
        {"adopted: committed", B::Adopt, 20, Ende::Festschreiben, 11, false},
        {"adopted when not running: nothing to end", B::Adopt, 0, Ende::Verlassen, 10, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Puts the row back to 10, since earlier cases may have committed 11 or 20.
        exec(QStringLiteral("update A set WERT = 10"));
        // Writing is what starts the transaction, so 0 also means that it is idle when the scope
        // begins.
        if (f.vorher)
            setzen(f.vorher);
        try {
            // Declared inside the try block, so its destructor has run before the checks, on a
            // throw as well.
            TransactionScope scope(m_tr.get(), f.begin);
            // When an idle transaction is adopted, writing would start it and spoil the case, so
            // nothing is written.
            if (f.vorher || f.begin != B::Adopt)
                setzen(11);
            if (f.ende == Ende::Festschreiben)
                scope.commit();
            else if (f.ende == Ende::Werfen)
                throw std::runtime_error("Abbruch");
            else if (f.ende == Ende::BehaltenUndVerlassen) {
                scope.commitRetaining();
                // Written after the retaining commit, so leaving the scope undoes the 12 and keeps
                // the 11.
                setzen(12);
            }
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(m_tr->active(), f.laeuft);
        EXPECT_EQ(gespeichert(), f.danach);
        // A transaction left running would keep its change to the row pending and get in the way
        // of the next case's reset.
        if (m_tr->active())
            m_tr->rollback();
    }
}

TEST_F(TransactionScopeTest, ACommitThatFailsIsRolledBackWhenTheScopeIsLeft)
{
    // a key over rows that break it is checked only at the commit
    exec(QStringLiteral("insert into A values (2, 10)"));
    {
        TransactionScope scope(m_tr.get());
        // The update has no where clause, so both rows become 11 and break the unique key added
        // next.
        setzen(11);
        Statement s(m_db.get(), m_tr.get());
        s.setSql(QStringLiteral("alter table A add constraint UQ_A_WERT unique (WERT)"));
        s.execQuery();
        s.close();
        EXPECT_THROW(scope.commit(), Error);
        // A failed commit leaves the scope open, and that is why its destructor still rolls back.
        EXPECT_TRUE(scope.open());
    }
    EXPECT_FALSE(m_tr->active());
    // Both rows held 10 before the scope, so it does not matter which one is read.
    EXPECT_EQ(gespeichert(), 10);
}

// For work that answers a bool, true commits and false rolls back; an exception rolls back and
// reaches the caller.
TEST_F(TransactionScopeTest, RunInTransactionCommitsANormalReturnOnly)
{
    struct Fall {
        const char* name;
        std::function<bool()> arbeit;
        bool wirft;
        int danach;
    };
    const Fall faelle[] = {
        {"done", [&] { setzen(11); return true; }, false, 11},
        {"refused", [&] { setzen(11); return false; }, false, 10},
        {"thrown", [&]() -> bool { setzen(11); throw std::runtime_error("Abbruch"); }, true, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("update A set WERT = 10"));
        if (f.wirft)
            EXPECT_THROW(runInTransaction(m_tr.get(), f.arbeit), std::runtime_error);
        else
            EXPECT_EQ(runInTransaction(m_tr.get(), f.arbeit), f.danach == 11);
        EXPECT_FALSE(m_tr->active());
        EXPECT_EQ(gespeichert(), f.danach);
    }
    // work that answers a value: committed with it
    EXPECT_EQ(runInTransaction(m_tr.get(), [&] { setzen(13); return 7; }), 7);
    // The work answered 7, not a bool, and its change was committed.
    EXPECT_EQ(gespeichert(), 13);
}
