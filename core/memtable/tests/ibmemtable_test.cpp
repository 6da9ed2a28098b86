// The memory table bound to a query: loading in a private transaction and
// writing the change log back in one transaction, all or nothing.
#include <gtest/gtest.h>

#include "core/memtable/ibmemtable.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

// Sets up a table POS with three rows, a query with all its write statements, and a memory table
// bound to that query. Message boxes are answered in code and their texts gathered in shown, so a
// test can check both that a box came and what it said.
class IBMemTableTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table POS (ID integer not null primary key, NAME varchar(20), "
                            "BETRAG numeric(15,2), NOTIZ blob sub_type text)"));
        exec(QStringLiteral("insert into POS values (1, 'eins', 1.25, 'erste Notiz')"));
        exec(QStringLiteral("insert into POS values (2, 'zwei', 2.50, null)"));
        exec(QStringLiteral("insert into POS values (3, 'drei', 3.75, null)"));
        q = std::make_unique<Query>(m_db.get(), m_tr.get());
        q->setObjectName(QStringLiteral("qryPos"));
        // The parameter makes the values of Params visible in the result: 1 loads three rows, 2
        // leaves only rows 2 and 3.
        q->setSql(QStringLiteral("select ID, NAME, BETRAG, NOTIZ from POS where ID >= :MINID order by ID"));
        q->setInsertSql(QStringLiteral("insert into POS (ID, NAME, BETRAG, NOTIZ) values (:ID, :NAME, :BETRAG, :NOTIZ)"));
        // Writes ID as well and finds the row by :OLD_ID, which is what lets a test change the
        // key.
        q->setModifySql(QStringLiteral("update POS set ID = :ID, NAME = :NAME, BETRAG = :BETRAG, NOTIZ = :NOTIZ "
                                       "where ID = :OLD_ID"));
        q->setDeleteSql(QStringLiteral("delete from POS where ID = :OLD_ID"));
        t = std::make_unique<TqvIBMemTable>();
        t->setObjectName(QStringLiteral("qvIBMemTbl_Pos"));
        t->setIBDataset(q.get());
        // Set on the memory table, not on the query, so each load has to carry it over by name.
        t->Params().add(QStringLiteral("MINID")).setAsInteger(1);
        mv::vcl::setMessageAnswerer([this](const mv::vcl::MessageRecord& r) {
            shown << r.text;
            return int(mv::vcl::mrOk);
        });
    }
    void TearDown() override
    {
        // The callback holds a pointer to this fixture, so it is removed before the members go.
        mv::vcl::setMessageAnswerer(nullptr);
        t.reset();
        // The query was built on the base class's database and transaction, so it must go before
        // the base TearDown.
        q.reset();
        DatabaseTest::TearDown();
    }

    // the rows of POS as "ID:NAME" in ID order
    QString rows()
    {
        QStringList out;
        // A transaction of its own shows only what has really been committed. It also leaves m_tr
        // unused, which some tests check.
        Transaction tr;
        tr.setDefaultDatabase(m_db.get());
        tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Query r(m_db.get(), &tr);
        r.setSql(QStringLiteral("select ID, NAME from POS order by ID"));
        r.open();
        for (; !r.eof(); r.next())
            out << r.fieldByName("ID").asString() + QLatin1Char(':') + r.fieldByName("NAME").asString();
        tr.commit();
        return out.join(QLatin1Char(' '));
    }

    bool locateId(int id) { return t->locate(QStringLiteral("ID"), id); }

    std::unique_ptr<Query> q;
    std::unique_ptr<TqvIBMemTable> t;
    QStringList shown;
};

// Loads with MINID 1 and then 2: the second load must replace the rows rather than add to them,
// and fire AfterOpen once more, without insert or post events for the copied rows.
TEST_F(IBMemTableTest, LoadingTwiceInAPrivateTransaction)
{
    int opens = 0, inserts = 0, posts = 0;
    t->afterOpen = [&](DataSet&) { ++opens; };
    t->afterInsert = [&](DataSet&) { ++inserts; };
    t->afterPost = [&](DataSet&) { ++posts; };
    t->LoadFromIBDataset();
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_EQ(opens, 1);
    // The memo text has to be in the table itself, since the query is closed by now.
    EXPECT_EQ(t->fieldByName("NOTIZ").asString(), QStringLiteral("erste Notiz"));
    EXPECT_DOUBLE_EQ(t->fieldByName("BETRAG").asDouble(), 1.25);

    t->Params().byName(QStringLiteral("MINID")).setAsInteger(2);
    t->LoadFromIBDataset();
    EXPECT_EQ(t->recordCount(), 2);
    t->first();
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(t->updatesPending());
    EXPECT_FALSE(t->Loading());
    // the query is closed again and has its own transaction back, unused
    EXPECT_FALSE(q->active());
    EXPECT_EQ(q->transaction(), m_tr.get());
    EXPECT_FALSE(m_tr->active());
}

// The error arises while the query holds the private transaction, so this covers the restoring
// catch block of LoadFromIBDataset.
TEST_F(IBMemTableTest, LoadErrorsReachTheCallerAndTheQueryGetsItsTransactionBack)
{
    q->setSql(QStringLiteral("select * from GIBT_ES_NICHT"));
    EXPECT_THROW(t->LoadFromIBDataset(), Error);
    EXPECT_EQ(q->transaction(), m_tr.get());
    EXPECT_FALSE(t->Loading());

    TqvIBMemTable unbound;
    unbound.LoadFromIBDataset();  // nothing without a query
    EXPECT_FALSE(unbound.active());
}

// Puts one modify, one delete and one insert into the log. The database must stay as it was until
// the apply, which then writes all three.
TEST_F(IBMemTableTest, ChangesAreWrittenOnlyByTheApply)
{
    t->LoadFromIBDataset();
    ASSERT_TRUE(locateId(2));
    t->edit();
    t->fieldByName("NAME").setAsString(QStringLiteral("zwo"));
    t->post();
    ASSERT_TRUE(locateId(3));
    t->deleteRecord();
    t->append();
    t->fieldByName("ID").setAsInteger(4);
    t->fieldByName("NAME").setAsString(QStringLiteral("vier"));
    t->fieldByName("NOTIZ").setAsString(QStringLiteral("neue Notiz"));
    t->post();
    EXPECT_EQ(rows(), QStringLiteral("1:eins 2:zwei 3:drei"));
    EXPECT_TRUE(t->updatesPending());

    EXPECT_EQ(t->ApplyUpdates(), 0);
    // Row 2 is renamed, row 3 is gone and row 4 is new; row 1 was not touched.
    EXPECT_EQ(rows(), QStringLiteral("1:eins 2:zwo 4:vier"));
    EXPECT_EQ(scalar(QStringLiteral("select NOTIZ from POS where ID = 4")).toString(), QStringLiteral("neue Notiz"));
    EXPECT_FALSE(t->updatesPending());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(m_tr->active());  // the query's own transaction took no part
    // a second apply has nothing to write
    EXPECT_EQ(t->ApplyUpdates(), 0);
    EXPECT_EQ(rows(), QStringLiteral("1:eins 2:zwo 4:vier"));
}

// The log keeps the values of the last check point, not those of the previous post. The row with
// key 1 goes to 10 and then 11, and must be updated to 11 where ID is 1. The row with key 2 goes
// to 20 and is deleted, and the delete must look for 2.
TEST_F(IBMemTableTest, OldParametersCarryTheOriginalValues)
{
    t->LoadFromIBDataset();
    // a changed key still finds its row ...
    ASSERT_TRUE(locateId(1));
    t->edit();
    t->fieldByName("ID").setAsInteger(10);
    t->post();
    // ... also when it is changed twice, and a changed row that is deleted
    t->edit();
    t->fieldByName("ID").setAsInteger(11);
    t->post();
    ASSERT_TRUE(locateId(2));
    t->edit();
    t->fieldByName("ID").setAsInteger(20);
    t->post();
    t->deleteRecord();
    EXPECT_EQ(t->ApplyUpdates(), 0);
    EXPECT_EQ(rows(), QStringLiteral("3:drei 11:eins"));
    EXPECT_TRUE(shown.isEmpty());
}

// The changes are written in record order, so the modify of row 1 has already run when the
// appended row fails. That gives the rollback something to undo.
TEST_F(IBMemTableTest, AFailingStatementRollsBackTheWholeApplyAndKeepsTheChanges)
{
    t->LoadFromIBDataset();
    ASSERT_TRUE(locateId(1));
    t->edit();
    t->fieldByName("NAME").setAsString(QStringLiteral("EINS"));
    t->post();
    // a duplicate key: the insert fails after the modify ran
    t->append();
    t->fieldByName("ID").setAsInteger(2);
    t->fieldByName("NAME").setAsString(QStringLiteral("doppelt"));
    t->post();

    EXPECT_EQ(t->ApplyUpdates(), -1);
    ASSERT_EQ(shown.size(), 1);
    // Either wording of the key error is accepted, so the test does not hang on one exact message
    // text.
    EXPECT_TRUE(shown[0].contains(QStringLiteral("PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)
                || shown[0].contains(QStringLiteral("violation"), Qt::CaseInsensitive))
        << shown[0].toStdString();
    EXPECT_EQ(rows(), QStringLiteral("1:eins 2:zwei 3:drei"));  // the modify is rolled back too
    EXPECT_TRUE(t->updatesPending());

    // the changes are still there: correct the key and apply again
    t->last();
    ASSERT_EQ(t->fieldByName("NAME").asString(), QStringLiteral("doppelt"));
    t->edit();
    t->fieldByName("ID").setAsInteger(5);
    t->post();
    EXPECT_EQ(t->ApplyUpdates(), 0);
    EXPECT_EQ(rows(), QStringLiteral("1:EINS 2:zwei 3:drei 5:doppelt"));
    // Still the one box of the first attempt: the successful apply shows none.
    EXPECT_EQ(shown.size(), 1);
}

// inserts fail with an error that is not one of the database
class EinfuegenScheitert : public TqvIBMemTable {
protected:
    // A plain std::runtime_error is not an mv::db::Error, so InternalApplyUpdates does not turn it
    // into a box.
    void internalInsert(const RecordValues&) override { throw std::runtime_error("kein Speicher"); }
};

// Only the insert is replaced, so the modify of row 1 goes through the real handler and is part of
// the transaction when the insert throws.
TEST_F(IBMemTableTest, AnErrorOfAnotherKindAlsoRollsBackWhatWasWritten)
{
    EinfuegenScheitert e;
    // The fixture's own table has the normal insert, so this one needs its own binding and its own
    // MINID.
    e.setIBDataset(q.get());
    e.Params().add(QStringLiteral("MINID")).setAsInteger(1);
    e.LoadFromIBDataset();
    ASSERT_TRUE(e.locate(QStringLiteral("ID"), 1));
    e.edit();
    e.fieldByName("NAME").setAsString(QStringLiteral("EINS"));
    e.post();
    e.append();
    e.fieldByName("ID").setAsInteger(4);
    e.post();
    // the modify ran, then the insert failed: the error goes on, nothing is kept
    EXPECT_THROW(e.ApplyUpdates(), std::runtime_error);
    EXPECT_EQ(rows(), QStringLiteral("1:eins 2:zwei 3:drei"));
    EXPECT_TRUE(e.updatesPending());
}

// A result of -1 leaves the table's transaction running, and that is the condition for
// CancelUpdates to act. It drops the appended row, so the count goes from 4 back to 3.
TEST_F(IBMemTableTest, AfterAFailedApplyTheChangesCanStillBeCancelled)
{
    t->LoadFromIBDataset();
    t->append();
    t->fieldByName("ID").setAsInteger(3);  // exists
    t->post();
    EXPECT_EQ(t->ApplyUpdates(), -1);
    EXPECT_TRUE(t->TransactionActive());
    t->CancelUpdates();
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_FALSE(t->updatesPending());
}

// Each case breaks the modify statement in another way: before it can run, because a field or the
// SQL text is lacking, or in the database itself. In all of them the delete of row 1 has already
// run and must be undone.
TEST_F(IBMemTableTest, StatementProblemsAreReportedAndWriteNothing)
{
    struct Case {
        // A label for the trace, the change that breaks the query, and a piece of text the error
        // box must contain.
        const char* what;
        std::function<void(Query&)> setUp;
        const char* message;
    };
    const Case cases[] = {
        {"parameter without a field",
         [](Query& q) { q.setModifySql(QStringLiteral("update POS set NAME = :NAME where ID = :OLD_NUMMER")); },
         "NUMMER"},
        {"empty statement", [](Query& q) { q.setModifySql(QString()); }, "Keine SQL-Anweisung"},
        {"database error", [](Query& q) { q.setModifySql(QStringLiteral("update GIBT_ES_NICHT set X = :NAME")); },
         "GIBT_ES_NICHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores a working statement first, so that only the case's own change can make the
        // apply fail.
        q->setModifySql(QStringLiteral("update POS set NAME = :NAME where ID = :OLD_ID"));
        c.setUp(*q);
        shown.clear();
        // Loading also throws away the log left by the previous failed case; its rollback kept all
        // three rows in POS.
        t->LoadFromIBDataset();
        ASSERT_TRUE(locateId(1));
        t->deleteRecord();  // runs first and succeeds
        ASSERT_TRUE(locateId(3));
        t->edit();
        t->fieldByName("NAME").setAsString(QStringLiteral("neu"));
        t->post();
        EXPECT_EQ(t->ApplyUpdates(), -1);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QString::fromLatin1(c.message))) << shown[0].toStdString();
        EXPECT_EQ(rows(), QStringLiteral("1:eins 2:zwei 3:drei"));
    }
}

// Both statements name a table that does not exist, so if either one ran, the apply would return
// -1 and show a box. The row never reached the database, so its insert and delete must cancel out
// in the log.
TEST_F(IBMemTableTest, ARowInsertedAndDeletedAgainCausesNoStatement)
{
    q->setInsertSql(QStringLiteral("insert into GIBT_ES_NICHT (ID) values (:ID)"));
    q->setDeleteSql(QStringLiteral("delete from GIBT_ES_NICHT"));
    t->LoadFromIBDataset();
    t->append();
    t->fieldByName("ID").setAsInteger(9);
    t->post();
    t->deleteRecord();
    EXPECT_EQ(t->ApplyUpdates(), 0);
    EXPECT_TRUE(shown.isEmpty());
}

// Goes through the three ways of writing: posted only, posted and applied by force, and written
// through at each post or delete.
TEST_F(IBMemTableTest, PostAndApplyAndWriteThrough)
{
    t->LoadFromIBDataset();
    ASSERT_TRUE(locateId(1));
    t->edit();
    t->fieldByName("NAME").setAsString(QStringLiteral("a"));
    EXPECT_EQ(t->PostAndApply(false), 0);  // cached: posted only
    EXPECT_EQ(rows(), QStringLiteral("1:eins 2:zwei 3:drei"));
    t->edit();
    t->fieldByName("NAME").setAsString(QStringLiteral("b"));
    // The log still holds the row from the first post, now with the newer name, so only "b"
    // reaches the database.
    EXPECT_EQ(t->PostAndApply(true), 0);  // forced
    EXPECT_EQ(rows(), QStringLiteral("1:b 2:zwei 3:drei"));

    // write-through: each post and each delete at once
    t->setCachedUpdates(false);
    EXPECT_FALSE(t->CachedUpdates());
    ASSERT_TRUE(locateId(2));
    t->edit();
    t->fieldByName("NAME").setAsString(QStringLiteral("c"));
    t->post();
    EXPECT_EQ(rows(), QStringLiteral("1:b 2:c 3:drei"));
    ASSERT_TRUE(locateId(3));
    t->deleteRecord();
    EXPECT_EQ(rows(), QStringLiteral("1:b 2:c"));
    // a failing post raises and keeps the row being edited
    t->append();
    t->fieldByName("ID").setAsInteger(1);
    EXPECT_THROW(t->post(), Error);
    // The exception leaves post() before the row is accepted, so the user can correct the key,
    // here from 1 to 7, and post the same row again.
    EXPECT_EQ(t->state(), DataSetState::Insert);
    t->fieldByName("ID").setAsInteger(7);
    t->fieldByName("NAME").setAsString(QStringLiteral("sieben"));
    t->post();
    EXPECT_EQ(rows(), QStringLiteral("1:b 2:c 7:sieben"));
}

// The missing query is reported even though nothing has been changed, because InternalApplyUpdates
// tests for it before it looks at the log.
TEST_F(IBMemTableTest, WithoutAQueryTheApplyRaises)
{
    TqvIBMemTable unbound;
    unbound.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    unbound.createDataSet();
    try {
        unbound.ApplyUpdates();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Objekt hat kein IBDataset.\r(InternalApplyUpdates)"));
    }
    // the query's destruction is noticed
    q.reset();
    EXPECT_EQ(t->IBDataset(), nullptr);
}

// Starts with one field the query lacks and one that is too short, so that removing, adjusting and
// adding are all seen in one call.
TEST_F(IBMemTableTest, SetUpActionsTakeTheQuerysParametersAndFields)
{
    TqvIBMemTable m;
    m.setIBDataset(q.get());
    m.addFieldDef(QStringLiteral("ALT"), FieldType::Integer);
    m.addFieldDef(QStringLiteral("NAME"), FieldType::String, 5);
    m.setUpdateParams(true);
    EXPECT_EQ(m.Params().names(), QStringList{QStringLiteral("MINID")});
    EXPECT_FALSE(m.UpdateParams());
    // Set on the query itself, because setUpdateFields opens it without copying the values of
    // Params.
    q->paramByName(QStringLiteral("MINID")).setAsInteger(1);
    m.setUpdateFields(true);
    QStringList names;
    for (const auto& d : m.fieldDefs())
        names << d.name;
    EXPECT_EQ(names, (QStringList{"NAME", "ID", "BETRAG", "NOTIZ"}));
    // The size has grown from 5 to the 20 of the query's column, while NAME kept its place before
    // the added fields.
    EXPECT_EQ(m.fieldDefs()[0].size, 20);
    EXPECT_EQ(shown, (QStringList{"Parameter wurden aktualisiert", "Feld \"ALT\" wird entfernt",
                                  "Feldliste wurde aktualisiert"}));
    EXPECT_FALSE(q->active());
}

} // namespace

// Another workstation's change is saved between the load and the write. It must survive when it
// touches a different column, and must cause a refusal when it touches the same one or removes the
// row. Both ways of writing are held to the same results.
TEST_F(IBMemTableTest, AChangedRowWritesOnlyItsChangedColumnsAndIsRefusedOverANewerChange)
{
    // ID serves as the key that finds the row, so it is not listed among the columns to write.
    q->setChangedColumnsWrite(QStringLiteral("POS"), QStringLiteral("ID"),
                              {QStringLiteral("NAME"), QStringLiteral("BETRAG"), QStringLiteral("NOTIZ")});
    // Builds a short text from the kind of conflict, the table and the key, such as "geändert POS
    // 1", so the checks can see that all three arrive.
    q->conflictText = [](Transaction*, Query::Conflict art, const QString& tabelle, const QString&,
                         const QVariant& schluessel) {
        return QStringLiteral("%1 %2 %3").arg(art == Query::Conflict::Changed ? QStringLiteral("geändert")
                                                                               : QStringLiteral("gelöscht"),
                                              tabelle, schluessel.toString());
    };
    // In the first case the other side sets NAME and the user sets BETRAG to 9.5. Only BETRAG is
    // written, so the row ends as "anders|9.50|erste Notiz" with both changes. In the second case
    // both set NAME, and the newer "anders" stays.
    const struct {
        const char* fall;
        const char* anderer;  // what another workstation saves after the load
        const char* feld;     // what the user changes in row 1
        const char* wert;
        const char* danach;   // NAME | BETRAG | NOTIZ of row 1 afterwards
        const char* meldung;  // the refusal shown; none: written
    } faelle[] = {
        {"another column changed", "update POS set NAME = 'anders' where ID = 1", "BETRAG", "9.5",
         "anders|9.50|erste Notiz", nullptr},
        {"the same column changed", "update POS set NAME = 'anders' where ID = 1", "NAME", "meins",
         "anders|1.25|erste Notiz", "geändert POS 1"},
        {"the memo changed", "update POS set NOTIZ = 'andere Notiz' where ID = 1", "NOTIZ", "meine Notiz",
         "eins|1.25|andere Notiz", "geändert POS 1"},
        {"the row deleted", "delete from POS where ID = 1", "NAME", "meins", "", "gelöscht POS 1"},
    };
    // false takes the path through the log and ApplyUpdates, true the one where post() writes
    // directly.
    for (const bool sofort : {false, true}) {
        SCOPED_TRACE(sofort ? "written at once" : "written by the apply");
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.fall);
            // Puts row 1 back to its first state, including after the case that deleted it.
            exec(QStringLiteral("update or insert into POS values (1, 'eins', 1.25, 'erste Notiz') matching (ID)"));
            shown.clear();
            t->setCachedUpdates(!sofort);
            t->LoadFromIBDataset();
            // Must come after the load, so that the table's old values are out of date when its
            // change is written.
            exec(QLatin1String(f.anderer));
            ASSERT_TRUE(locateId(1));
            t->edit();
            t->fieldByName(QLatin1String(f.feld)).setAsString(QLatin1String(f.wert));
            if (sofort) {
                bool abgelehnt = false;
                try {
                    t->post();
                } catch (const UpdateConflict& k) {
                    abgelehnt = true;
                    // Compared with an empty text when no refusal is expected, so an unwanted
                    // conflict shows its message in the failure.
                    EXPECT_EQ(k.message(), QString::fromUtf8(f.meldung ? f.meldung : ""));
                }
                EXPECT_EQ(abgelehnt, f.meldung != nullptr);
                // A refused post leaves the row in editing, and the edit has to be dropped before
                // the next case.
                if (t->isEditing())
                    t->cancel();
            } else {
                t->post();
                EXPECT_EQ(t->ApplyUpdates(), f.meldung ? -1 : 0);
                // The log path reports the refusal as a box and -1, where the direct path raises
                // it to the caller.
                EXPECT_EQ(shown, f.meldung ? QStringList{QString::fromUtf8(f.meldung)} : QStringList());
                // refused, the change stays to be applied again or dropped
                EXPECT_EQ(t->updatesPending(), f.meldung != nullptr);
                // Does nothing after a successful apply, whose transaction has ended; after a
                // refusal it drops the change that was kept.
                t->CancelUpdates();
            }
            // Read from the database, not from the table, to see what was really stored. When row
            // 1 has been deleted, the expected text is empty.
            EXPECT_EQ(scalar(QStringLiteral("select NAME || '|' || cast(BETRAG as varchar(20)) || '|' || cast(NOTIZ as "
                                            "varchar(100)) from POS where ID = 1"))
                          .toString(),
                      QLatin1String(f.danach));
            t->close();
        }
    }
}
