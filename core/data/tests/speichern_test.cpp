/*
 * Checks how data is saved, numbered, run and opened through m_dg, against the fixture's database.
 * The tests prepare rows in MENGEINH, drive a query or an m_dg method, then read the result back
 * with scalar() or through a second connection. Failures mostly come back as a TErgebnis holding a
 * kind, a message and a detail text, so the tests look at that answer and at berichte() and
 * m_boxen to see that nothing was reported or shown. The shared state is the set of transactions:
 * m_tr is the program-wide one, and several tests end by asking whether it or a scratch
 * transaction is still active.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

using mv::db::Query;

// a query on MENGEINH that writes its changes back
std::unique_ptr<Query> mengenQuery(mv::db::Database* db, mv::db::Transaction* t)
{
    // The caller owns the query, but db and t go in as raw pointers, so both have to outlive it.
    auto q = std::make_unique<Query>(db, t);
    // The object name comes back as the prefix "qMengen: " in the detail text of a failed save.
    q->setObjectName(QStringLiteral("qMengen"));
    q->setSql(QStringLiteral("select NUMMER, MENG_EINH from MENGEINH order by NUMMER"));
    // Only MENG_EINH is written and the row is found by its old key, so changing NUMMER in an edit
    // would not reach the table.
    q->setModifySql(QStringLiteral("update MENGEINH set MENG_EINH = :MENG_EINH where NUMMER = :OLD_NUMMER"));
    q->setInsertSql(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (:NUMMER, :MENG_EINH)"));
    return q;
}

TEST_F(DataGlobalTest, SaveOfAClosedDatasetLeavesTheMainTransactionAlone)
{
    Query q;
    EXPECT_TRUE(m_dg->_QrySpeichern(&q));
    // The cast selects the overload for DataSet; without it the call would go to the Query
    // overload a second time.
    EXPECT_TRUE(m_dg->_QrySpeichern(static_cast<mv::db::DataSet*>(&q)));
    EXPECT_TRUE(m_dg->_Query_Speichern_Einfach(&q));
    // Success alone would not show whether a save with nothing to do had started m_tr as a side
    // effect.
    EXPECT_FALSE(m_tr->active());
}

TEST_F(DataGlobalTest, SavePostsAndCommitsTheMainTransactionRetaining)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    auto q = mengenQuery(m_db.get(), m_tr.get());
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("MENG_EINH")).setAsString(QStringLiteral("Stück"));
    // The query is still in edit state here because post() was not called, so the save has to post
    // the record before it commits.
    EXPECT_TRUE(m_dg->_QrySpeichern(q.get()));
    EXPECT_TRUE(m_tr->active());  // retaining
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 1")).toString(), QStringLiteral("Stück"));

    // cached updates of a query are applied
    q->setCachedUpdates(true);
    q->append();
    q->fieldByName(QStringLiteral("NUMMER")).setAsInteger(2);
    q->fieldByName(QStringLiteral("MENG_EINH")).setAsString(QStringLiteral("kg"));
    // With cached updates on, post() leaves the row in the cache. The save has to apply it, so the
    // pending flag must clear and the row count must go from 1 to 2.
    q->post();
    EXPECT_TRUE(m_dg->_QrySpeichern(q.get()));
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH")).toInt(), 2);
    EXPECT_TRUE(berichte().isEmpty());
}

// Saving a window's query commits that query's own transaction: its change
// is seen by another connection at once, and uncommitted work of another
// window in the program-wide transaction stays uncommitted.
TEST_F(DataGlobalTest, SaveCommitsTheQuerysOwnTransactionNotTheProgramWideOne)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    // another window's pending insert in the program-wide transaction
    m_tr->ensureActive();
    // The pending row uses key 9 while the query edits row 1, so the two transactions do not get
    // in each other's way.
    mv::db::Statement fremd(m_db.get(), m_tr.get());
    fremd.setSql(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (9, 'offen')"));
    fremd.execQuery();
    mv::db::Transaction eigene;
    eigene.setDefaultDatabase(m_db.get());
    // With nowait, a lock conflict raises an error at once instead of blocking the test.
    eigene.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // The first pass saves "Stück" through the Query overload, the second "St." through the
    // DataSet overload. The texts differ so that the second pass cannot succeed on the value left
    // by the first.
    for (bool alsDataSet : {false, true}) {
        SCOPED_TRACE(alsDataSet);
        auto q = mengenQuery(m_db.get(), &eigene);
        eigene.ensureActive();
        q->open();
        q->first();
        q->edit();
        q->fieldByName(QStringLiteral("MENG_EINH")).setAsString(alsDataSet ? QStringLiteral("St.") : QStringLiteral("Stück"));
        EXPECT_TRUE(alsDataSet ? m_dg->_QrySpeichern(static_cast<mv::db::DataSet*>(q.get())) : m_dg->_QrySpeichern(q.get()));
        // A separate connection sees committed rows only, so a change that was merely posted would
        // not show up here.
        auto zweite = openSecondConnection();
        mv::db::Transaction t;
        t.setDefaultDatabase(zweite.get());
        mv::db::Statement s(zweite.get(), &t);
        // Joining all visible texts checks two things at once: "Stück" alone means the edit was
        // committed, while "Stück|offen" would mean the other window's row had been committed
        // along with it.
        s.setSql(QStringLiteral("select list(MENG_EINH, '|') from (select MENG_EINH from MENGEINH order by NUMMER)"));
        s.execQuery();
        EXPECT_EQ(s.field(0).asString(), alsDataSet ? QStringLiteral("St.") : QStringLiteral("Stück"));
        s.close();
        t.commit();
        EXPECT_TRUE(m_tr->active());
        q->close();
    }
    // Rolling back must still be able to remove row 9; a count of 1 afterwards would mean that one
    // of the saves had committed m_tr.
    m_tr->rollback();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH where NUMMER = 9")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataGlobalTest, SaveFailureIsReported)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    auto q = mengenQuery(m_db.get(), m_tr.get());
    q->open();
    q->append();
    q->fieldByName(QStringLiteral("NUMMER")).setAsInteger(1);  // the key exists
    // The duplicate key only hits the database when the save posts the appended record, so the
    // error arises inside _QrySpeichern and has to come back as its answer.
    const TErgebnis<> gespeichert = m_dg->_QrySpeichern(q.get());
    EXPECT_EQ(gespeichert.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gespeichert.Meldung(), QStringLiteral("Es ist ein Datenbankfehler aufgetreten."));
    EXPECT_TRUE(gespeichert.Detail().startsWith(QStringLiteral("qMengen: ")));
    EXPECT_TRUE(berichte().isEmpty());
    // The rejected record is discarded so that the next append() does not start with the duplicate
    // key still waiting to be posted.
    q->cancel();

    // the simple save answers with its message and shows nothing
    q->append();
    q->fieldByName(QStringLiteral("NUMMER")).setAsInteger(1);
    const int boxen = m_boxen->count();
    const TErgebnis<> r = m_dg->_Query_Speichern_Einfach(q.get());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // The simple save uses a fixed text with "(ibQuery)" in it, not the query's object name; the
    // database's own text is in the detail.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Speichern !\r\n(ibQuery)"));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(m_boxen->count(), boxen);
    q->cancel();
}

TEST_F(DataGlobalTest, SaveOfAMemoryTableAppliesItsCachedUpdatesOnlyWhenSwitchedOn)
{
    mv::db::MemoryDataSet m;
    m.addFieldDef(QStringLiteral("A"), mv::db::FieldType::Integer);
    m.createDataSet();
    m.setCachedUpdates(true);
    m.append();
    m.fieldByName(QStringLiteral("A")).setAsInteger(1);
    // The appended record has not been posted, so the save must first post it, which brings the
    // state back to Browse, and then apply the cached update.
    EXPECT_TRUE(m_dg->_QrySpeichern(&m));
    EXPECT_EQ(m.state(), mv::db::DataSetState::Browse);
    EXPECT_FALSE(m.updatesPending());
}

TEST_F(DataGlobalTest, GeneratorValues)
{
    // The starting value is read rather than assumed, so the test does not depend on what the
    // generator has counted before.
    const int erste = m_dg->_Get_Neue_ID(QStringLiteral("GEN_FORMULARE")).wert();
    EXPECT_EQ(m_dg->_Get_Neue_ID(QStringLiteral("GEN_FORMULARE")).wert(), erste + 1);
    // Asking twice shows that reading the current value does not advance the generator: both calls
    // give erste + 1, and the next new number is erste + 2.
    EXPECT_EQ(m_dg->_Get_Aktuelle_ID(QStringLiteral("GEN_FORMULARE")).wert(), erste + 1);
    EXPECT_EQ(m_dg->_Get_Aktuelle_ID(QStringLiteral("GEN_FORMULARE")).wert(), erste + 1);
    EXPECT_EQ(m_dg->NextGeneratorValue(QStringLiteral("GEN_FORMULARE")), erste + 2);
    EXPECT_FALSE(m_dg->IBTa->active());
    EXPECT_FALSE(m_dg->Trans_QuTemp->active());
    EXPECT_TRUE(berichte().isEmpty());

    // a generator that does not exist: answered as an error (never a number
    // 0 the caller would save), nothing shown, or raised to the caller
    const TErgebnis<int> fehlt = m_dg->_Get_Neue_ID(QStringLiteral("GEN_GIBTS_NICHT"));
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Problem beim Ermitteln der aktuellen Nummer."));
    EXPECT_FALSE(fehlt.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // This method hands back a bare number and has no way to mark it as invalid, so a failure has
    // to be thrown.
    EXPECT_THROW(m_dg->NextGeneratorValue(QStringLiteral("GEN_GIBTS_NICHT")), mv::db::Error);
    EXPECT_FALSE(m_dg->Trans_QuTemp->active());  // rolled back, not left running
    // a name that is not a plain SQL name never reaches the statement
    EXPECT_THROW(m_dg->NextGeneratorValue(QStringLiteral("GEN_FORMULARE FROM RDB$DATABASE; --")), mv::db::Error);
    EXPECT_EQ(m_dg->_Get_Aktuelle_ID(QStringLiteral("X, 1) as ID from SYSTEM --")).art(), TErgebnisBasis::Fehler);
    // Generators are not undone by a rollback, so if one of the failed calls had advanced
    // GEN_FORMULARE it would show here. The last good value was erste + 2, hence erste + 3.
    EXPECT_EQ(m_dg->_Get_Neue_ID(QStringLiteral("GEN_FORMULARE")).wert(), erste + 3);
}

TEST_F(DataGlobalTest, ScratchStatementsAnswerAndShowNothing)
{
    const int boxen = m_boxen->count();
    EXPECT_TRUE(m_dg->_Befehl_Ausfuehren(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (7, :E)"),
                                         {{QStringLiteral("E"), QStringLiteral("m²")}}));
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 7")).toString(), QStringLiteral("m²"));
    // Key 7 was inserted just above, so this second insert fails; the scratch transaction must be
    // ended on this path too.
    const TErgebnis<> befehl = m_dg->_Befehl_Ausfuehren(QStringLiteral("insert into MENGEINH (NUMMER) values (7)"));
    EXPECT_EQ(befehl.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(befehl.Meldung().startsWith(QStringLiteral("ExecuteCommand: ")));
    EXPECT_FALSE(m_dg->Trans_QuTemp->active());

    // A known text is placed on the clipboard first so that any overwriting by the reads below can
    // be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // No row has NUMMER 99, so the default 42 is the answer. The next read finds a row and must
    // give 7, not its default 0.
    EXPECT_EQ(m_dg->_Wert_Lesen(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 99"), 42)->toInt(), 42);
    EXPECT_EQ(m_dg->_Wert_Lesen(QStringLiteral("select NUMMER from MENGEINH"), 0)->toInt(), 7);
    // the statement text is not put on the clipboard
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    const TErgebnis<QVariant> wert = m_dg->_Wert_Lesen(QStringLiteral("select X from GIBTS_NICHT"), QStringLiteral("d"));
    EXPECT_EQ(wert.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(wert.Meldung().startsWith(QStringLiteral("ExecuteScalar: ")));
    // A failed read does not slip the default in as if it had been read; the caller has to ask for
    // it with wertOder().
    EXPECT_EQ(wert.wertOder(QStringLiteral("d")).toString(), QStringLiteral("d"));
    EXPECT_FALSE(m_dg->Trans_QuTemp->active());
    EXPECT_EQ(m_boxen->count(), boxen);
}

TEST_F(DataGlobalTest, OpenInAPrivateTransaction)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (3, 'l')"));
    QObject besitzer;
    // The query belongs to besitzer and is deleted with it. The private transaction gets the same
    // parent, so neither needs to be freed here.
    auto* q = new Query(&besitzer);
    q->setObjectName(QStringLiteral("qEigen"));
    q->setDatabase(m_db.get());
    q->setSql(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = :NR and MENG_EINH = :E"));
    // Names are separated by semicolons and matched to the values by position: NR takes 3 and E
    // takes "l".
    m_dg->_Query_Oeffnen_Eigene_Transaktion(q, QStringLiteral("NR;E"), QVariantList{3, QStringLiteral("l")});
    ASSERT_TRUE(q->active());
    EXPECT_EQ(q->fieldByName(QStringLiteral("MENG_EINH")).asString(), QStringLiteral("l"));
    ASSERT_NE(q->transaction(), nullptr);
    EXPECT_EQ(q->transaction()->parent(), &besitzer);
    EXPECT_TRUE(q->transaction()->objectName().startsWith(QStringLiteral("qEigen_")));
    EXPECT_NE(q->transaction(), m_tr.get());

    // an error is swallowed and the dataset stays closed
    q->setSql(QStringLiteral("select * from GIBTS_NICHT"));
    m_dg->_Query_Oeffnen_Eigene_Transaktion(q, QString(), QVariant());
    // The call gives no answer that is looked at here, so active() is how a caller learns that
    // opening failed.
    EXPECT_FALSE(q->active());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
