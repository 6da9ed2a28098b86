/*
 * Pins down how m_dg steers transactions by a numeric code and which database and transaction it
 * gives to unbound objects. The code tests first check the active state alone, then write rows to
 * see which ones survive. Later tests apply the codes to the transactions found under a form or a
 * plain QObject, and check that binding fills gaps but leaves an existing database in place. The
 * tests share only the fixture's m_db, m_tr and m_dg.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

namespace {

using mv::db::Transaction;

TEST_F(DataGlobalTest, TransactionCodes)
{
    Transaction t;
    t.setDefaultDatabase(m_db.get());
    // code, active before, active after
    const struct {
        int code;
        bool vorher;
        bool nachher;
    } faelle[] = {
        {0, false, true}, {0, true, true},   {1, true, false}, {1, false, false}, {2, true, true},
        {2, false, false}, {3, true, false}, {3, false, false}, {4, true, true},  {4, false, false},
        {5, true, true},  {5, false, false}, {255, true, true},
    };
    for (const auto& f : faelle) {
        // The same t runs through the cases, so its state is first brought to vorher. After {1,
        // true, false} it is already inactive and {1, false, false} needs no commit, while {2,
        // true, true} needs a start.
        if (f.vorher && !t.active())
            t.start();
        if (!f.vorher && t.active())
            t.commit();
        EXPECT_NO_THROW(m_dg->_Transaktion(&t, quint8(f.code)));
        EXPECT_EQ(t.active(), f.nachher) << "code " << f.code << " vorher " << f.vorher;
    }
    EXPECT_NO_THROW(m_dg->_Transaktion(nullptr, 1));
    if (t.active())
        t.commit();
}

TEST_F(DataGlobalTest, TransactionCodesCommitAndRollBackWork)
{
    Transaction t;
    t.setDefaultDatabase(m_db.get());
    mv::db::Statement s(m_db.get(), &t);
    auto einfuegen = [&](int nr) {
        s.setSql(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (%1, 'x')").arg(nr));
        s.execQuery();
        s.close();
    };
    m_dg->_Transaktion(&t, 0);
    einfuegen(1001);
    m_dg->_Transaktion(&t, 2);  // commit retaining: stays open, row kept
    EXPECT_TRUE(t.active());
    einfuegen(1002);
    m_dg->_Transaktion(&t, 4);  // rollback retaining: 1002 gone
    EXPECT_TRUE(t.active());
    einfuegen(1003);
    m_dg->_Transaktion(&t, 3);
    EXPECT_FALSE(t.active());
    // 1002 fell to code 4 and 1003 to code 3, which leaves 1001. A count of 2 would mean that one
    // of them had kept its row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000")).toInt(), 1);
}

TEST_F(DataGlobalTest, TransactionParameters)
{
    Transaction t;
    // Starting from a non-empty list shows that an empty string sets the three defaults instead of
    // leaving the old parameters.
    t.setParams({QStringLiteral("concurrency")});
    m_dg->_Transaktion_Parameter(&t, QString());
    EXPECT_EQ(t.params(), (QStringList{"read_committed", "rec_version", "nowait"}));
    m_dg->_Transaktion_Parameter(&t, QStringLiteral("concurrency, nowait"));
    EXPECT_EQ(t.params(), (QStringList{"concurrency", "nowait"}));
    m_dg->_Transaktion_Parameter(nullptr, QString());
}

TEST_F(DataGlobalTest, FormTransactionsInCreationOrder)
{
    mv::vcl::Form form;
    auto* t1 = new Transaction(&form);
    auto* panel = new QWidget(&form);
    auto* t2 = new Transaction(panel);  // owned by the form through a panel
    // Declared after form, so it is destroyed first and leaves its parent; in the other order form
    // would delete an object on the stack.
    mv::vcl::Form eingebettet(&form);
    auto* fremd = new Transaction(&eingebettet);  // belongs to the embedded form
    for (Transaction* t : {t1, t2, fremd})
        t->setDefaultDatabase(m_db.get());
    m_dg->_Form_Transaktionen(&form, 0);
    EXPECT_TRUE(t1->active());
    EXPECT_TRUE(t2->active());
    // Having form as an ancestor is not enough: the nearest form above fremd is eingebettet, so
    // the call skips it.
    EXPECT_FALSE(fremd->active());
    m_dg->_Form_Transaktionen(&form, 1);
    EXPECT_FALSE(t1->active());
    EXPECT_FALSE(t2->active());
    m_dg->_Form_Transaktionen(nullptr, 0);

    QObject modul;
    auto* t3 = new Transaction(&modul);
    // The database is set first because t3 has none yet when code 0 is to start it.
    m_dg->_DM_Transaktionen_DB_Setzen(&modul);
    EXPECT_EQ(t3->defaultDatabase(), m_db.get());
    m_dg->_DM_Transaktionen(&modul, 0);
    EXPECT_TRUE(t3->active());
    m_dg->_DM_Transaktionen(&modul, 1);
    EXPECT_FALSE(t3->active());
}

TEST_F(DataGlobalTest, BindingToTheMainConnection)
{
    // unbound query without transaction: main transaction and main database
    mv::db::Query q;
    m_dg->_Dataset_DB_Setzen(&q);
    EXPECT_EQ(q.transaction(), m_tr.get());
    EXPECT_EQ(q.database(), m_db.get());

    // a query that has a database keeps everything, even an unbound transaction
    auto andere = openSecondConnection();
    Transaction ungebunden;
    mv::db::Query q2;
    q2.setDatabase(andere.get());
    q2.setTransaction(&ungebunden);
    m_dg->_Dataset_DB_Setzen(&q2);
    EXPECT_EQ(q2.database(), andere.get());
    EXPECT_EQ(ungebunden.defaultDatabase(), nullptr);

    // a query whose transaction is bound to another database takes that database
    Transaction t2;
    t2.setDefaultDatabase(andere.get());
    mv::db::Query q3;
    q3.setTransaction(&t2);
    m_dg->_Dataset_DB_Setzen(&q3);
    EXPECT_EQ(q3.database(), andere.get());
    EXPECT_EQ(q3.transaction(), &t2);

    mv::db::Statement s;
    m_dg->_IBSQL_DB_Setzen(&s);
    EXPECT_EQ(s.database(), m_db.get());
    EXPECT_EQ(s.transaction(), m_tr.get());

    Transaction t3;
    m_dg->_Transaktion_DB_Setzen(&t3);
    EXPECT_EQ(t3.defaultDatabase(), m_db.get());
    // t2 is already bound to the second connection, and the call must not move it to m_db.
    m_dg->_Transaktion_DB_Setzen(&t2);
    EXPECT_EQ(t2.defaultDatabase(), andere.get());
}

} // namespace
