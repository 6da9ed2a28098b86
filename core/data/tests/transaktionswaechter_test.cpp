/*
 * Exercises the transaction guard and the helpers built on it against a test database: who ends a
 * transaction, what an exception undoes, and how errors become reports or answers. The fixture
 * holds one transaction on the test database; the tests write rows through it, let a guard end in
 * success or by an exception, then check whether the transaction still runs and how many rows
 * remain. Later tests cover the answer type by itself and the sharing of one database transaction
 * among reading guards. Row numbers start at 1001 because the count looks only above 1000.
 */
#include <gtest/gtest.h>

#include "core/data/transaktionswaechter.h"
#include "core/data/gemeinsameslesen.h"
#include "fixture.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "core/forms/fehlermeldung.h"

namespace {

using mv::db::Transaction;

class WaechterTest : public DataGlobalTest {
protected:
    // The base comes first because it provides m_db, which the transaction is bound to here.
    void SetUp() override
    {
        DataGlobalTest::SetUp();
        t = std::make_unique<Transaction>();
        t->setDefaultDatabase(m_db.get());
    }
    void TearDown() override
    {
        // Some tests end on purpose with t still running, so its open work is rolled back before
        // the database goes.
        if (t->active())
            t->rollback();
        // t points at m_db, so it is released before the base takes the database down.
        t.reset();
        DataGlobalTest::TearDown();
    }
    // Does not commit: the row lasts only if the test or a guard commits t afterwards. It needs no
    // started transaction either; one test calls it on an idle t and relies on the row then being
    // pending.
    void einfuegen(int nr)
    {
        mv::db::Statement s(m_db.get(), t.get());
        s.setSql(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (%1, 'x')").arg(nr));
        s.execQuery();
    }
    // Counts only rows numbered above 1000, so any others in the table do not disturb the expected
    // figures.
    int zeilen()
    {
        return scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000")).toInt();
    }
    std::unique_ptr<Transaction> t;
};

// The guard finds t idle, starts it and therefore owns its end. Leaving the scope by the exception
// without festschreiben() makes the destructor roll back, so row 1001 is gone and t is idle.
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

// The inner scope ends the guard before the checks, which shows that its destructor undoes nothing
// after a commit.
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

// Committing retaining saves the work but keeps the transaction, and with it the open query. The
// guard stays responsible after that: whatever follows the last commit is rolled back, again
// retaining.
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
    // The rollback at the guard's end was a retaining one too, otherwise t would be idle and q
    // closed.
    EXPECT_TRUE(t->active());
    EXPECT_TRUE(q.active());
    t->commit();
    // 1001 was committed inside the guard and 1002 rolled back at its end, which leaves 1 row.
    EXPECT_EQ(zeilen(), 1);
}

// On a transaction that already runs, a guard with the default beginning only joins: eigene() is
// false, and neither its commit nor an exception passing through it ends the transaction.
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
    // The outer rollback removes both rows. Had the inner festschreiben() really committed, 2
    // would be counted here.
    EXPECT_EQ(zeilen(), 0);
}

// With TransaktionsBeginn::Neu the guard first commits what is pending and then starts a
// transaction it owns, so a later failure cannot take the earlier work with it.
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
    // 1001 was committed when the guard began and 1002 was rolled back with it, so 1 row is left;
    // the next check makes sure it is the right one.
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR = 1001")).toInt(), 1);

    // a guarded run begun anew commits its own work, not only the pending one
    t->start();
    einfuegen(1003);
    EXPECT_TRUE(_In_Transaktion(t.get(), QStringLiteral("r"), QStringLiteral("m"), [&] { einfuegen(1004); },
                                TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu));
    EXPECT_FALSE(t->active());
    // 1001 from before, 1003 committed as pending work when the run began, and 1004 committed at
    // its end make 3.
    EXPECT_EQ(zeilen(), 3);
}

// _In_Transaktion returns true only for work that was committed. The three cases differ in how the
// work ends: by a database error, by an abort and normally.
TEST_F(WaechterTest, GuardedRunCases)
{
    // a database error: rolled back and reported with routine and message
    EXPECT_FALSE(_In_Transaktion(t.get(), QStringLiteral("T_dataTest._Schreiben()"),
                                 QStringLiteral("Fehler beim Schreiben."), [&] {
                                     // This insert succeeds before the next one fails, so the
                                     // count of 0 below proves a rollback and not merely a missing
                                     // write.
                                     einfuegen(1001);
                                     mv::db::Statement s(m_db.get(), t.get());
                                     s.setSql(QStringLiteral("insert into KEINE_TABELLE values (1)"));
                                     s.execQuery();
                                 }));
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 0);
    // An assertion that stops the test, because the next lines read the first entry.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().at(0).routine, QStringLiteral("T_dataTest._Schreiben()"));
    EXPECT_TRUE(berichte().at(0).fehler.contains(QStringLiteral("Fehler beim Schreiben.")));

    // an abort: rolled back, nothing reported
    EXPECT_FALSE(_In_Transaktion(t.get(), QStringLiteral("r"), QStringLiteral("m"), [&] {
        einfuegen(1002);
        throw mv::db::Abort();
    }));
    // Still the one report of the first case; the abort added none.
    EXPECT_EQ(berichte().size(), 1);
    EXPECT_EQ(zeilen(), 0);

    // success, committed retaining: the transaction stays
    EXPECT_TRUE(_In_Transaktion(t.get(), QStringLiteral("r"), QStringLiteral("m"), [&] { einfuegen(1003); },
                                TransaktionsEnde::FestschreibenBehalten));
    EXPECT_TRUE(t->active());
    // Row 1003 is already committed, so this rollback ends the transaction without removing it.
    t->rollback();
    EXPECT_EQ(zeilen(), 1);
}

} // namespace

namespace {

// A window's reading transaction: its guard keeps or drops the work
// retaining, and the datasets stay open either way.
TEST_F(WaechterTest, ContinuingTakesTheRunningTransactionOverAndEndsItRetaining)
{
    mv::db::Query q;
    q.setDatabase(m_db.get());
    q.setTransaction(t.get());
    q.setSql(QStringLiteral("select TAETIGKEITNR from UPDATEPROTOKOLL"));
    // Opening the query gets t running, so the guard below meets a transaction in use.
    q.open();
    {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Fortsetzen);
        // Unlike a joined guard, a continuing one owns the end even though the transaction was
        // already running.
        EXPECT_TRUE(ta.eigene());
        einfuegen(1001);
        ta.festschreibenBehalten();
    }
    EXPECT_TRUE(q.active());
    EXPECT_EQ(zeilen(), 1);
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Fortsetzen);
        einfuegen(1002);
        throw std::runtime_error("mitten drin");
    } catch (const std::runtime_error&) {
    }
    // The exception rolled back row 1002 retaining, so the transaction and the open query survive
    // it.
    EXPECT_TRUE(t->active());
    EXPECT_TRUE(q.active());
    t->commit();
    EXPECT_EQ(zeilen(), 1);

    // a transaction that does not run is started and stays for its datasets
    {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Fortsetzen);
        EXPECT_TRUE(ta.eigene());
        einfuegen(1003);
        ta.festschreibenBehalten();
    }
    EXPECT_TRUE(t->active());
    // 1001 from the first guard and 1003 from this one; 1002 never got committed.
    EXPECT_EQ(zeilen(), 2);
}

TEST_F(WaechterTest, TheEndsOutsideAGuard)
{
    // nothing to end: nothing happens
    EXPECT_NO_THROW(transaktionFestschreiben(t.get()));
    EXPECT_NO_THROW(transaktionBehalten(t.get()));
    EXPECT_NO_THROW(transaktionZuruecknehmen(t.get()));
    EXPECT_NO_THROW(transaktionFestschreiben(nullptr));

    t->start();
    einfuegen(1001);
    transaktionBehalten(t.get());
    EXPECT_TRUE(t->active());
    einfuegen(1002);
    // The second argument asks for a retaining rollback: 1002 goes, 1001 was kept by the call
    // before, and t runs on.
    transaktionZuruecknehmen(t.get(), true);
    EXPECT_TRUE(t->active());
    transaktionFestschreiben(t.get());
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 1);

    // read afresh: what another connection committed meanwhile is seen
    t->setParams({QStringLiteral("concurrency")});
    // Under the concurrency parameter a transaction reads a snapshot as of its start, so this
    // start fixes what lesen() can see.
    t->start();
    // Opens a new query on each call, so an unchanged count comes from the snapshot and not from
    // rows already fetched.
    const auto lesen = [&] {
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(t.get());
        q.setSql(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000"));
        q.open();
        return q.field(0).asInteger();
    };
    EXPECT_EQ(lesen(), 1);
    exec(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (1003, 'y')"));
    // Row 1003 is committed by now but is younger than the snapshot, hence still 1.
    EXPECT_EQ(lesen(), 1);
    transaktionErneuern(t.get());
    EXPECT_TRUE(t->active());
    // After the renewal the snapshot is a new one and holds both 1001 and 1003.
    EXPECT_EQ(lesen(), 2);
}

// _Transaktion_Ausfuehren is the counterpart of _In_Transaktion for callers without a window: the
// outcome comes back as an answer and no report or message box appears. Each case inserts one row
// and then does its own work, so zeilen is 1 where the run commits and 0 where it rolls back.
TEST_F(WaechterTest, AServiceGetsTheAnswerInsteadOfAReport)
{
    const struct {
        const char* name;
        std::function<void()> arbeit;
        TErgebnisBasis::Art art;
        const char* meldung;
        int zeilen;
    } faelle[] = {
        {"done", [] {}, TErgebnisBasis::Erledigt, "", 1},
        {"database error", [this] {
             mv::db::Statement s(m_db.get(), t.get());
             s.setSql(QStringLiteral("insert into KEINE_TABELLE values (1)"));
             s.execQuery();
         },
         TErgebnisBasis::Fehler, "Fehler beim Schreiben.", 0},
        {"a rule refuses midway",
         [] { throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Der Kunde ist gesperrt."))}; },
         TErgebnisBasis::Abgelehnt, "Der Kunde ist gesperrt.", 0},
        {"abort", [] { throw mv::db::Abort(); }, TErgebnisBasis::Abgebrochen, "", 0},
        {"a read inside fails",
         [] { _Erledigt_Oder_Werfen(TErgebnis<>::Fehler(QStringLiteral("Konto unlesbar"), QStringLiteral("gesperrt"))); },
         TErgebnisBasis::Fehler, "Fehler beim Schreiben.", 0},
        {"a read inside is done", [] { _Erledigt_Oder_Werfen(TErgebnis<>()); }, TErgebnisBasis::Erledigt, "", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A case that ends well leaves its row committed, so the range is emptied before each one.
        exec(QStringLiteral("delete from UPDATEPROTOKOLL where TAETIGKEITNR > 1000"));
        const TErgebnis<> r = _Transaktion_Ausfuehren(t.get(), QStringLiteral("Fehler beim Schreiben."), [&] {
            einfuegen(1001);
            f.arbeit();
        });
        EXPECT_EQ(r.art(), f.art);
        // Erledigt is the one kind that counts as ok.
        EXPECT_EQ(r.ok(), f.art == TErgebnisBasis::Erledigt);
        // A thrown TErgebnisAbbruch keeps its own kind and text. A failed inner read instead
        // yields Fehler with the message given to the run, and its own text goes into the detail.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(t->active());
        EXPECT_EQ(zeilen(), f.zeilen);
    }
    // the database's text comes along for the problem report; nothing is shown
    const TErgebnis<> r = _Transaktion_Ausfuehren(t.get(), QStringLiteral("m"), [&] {
        mv::db::Statement s(m_db.get(), t.get());
        s.setSql(QStringLiteral("insert into KEINE_TABELLE values (1)"));
        s.execQuery();
    });
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("KEINE_TABELLE"))) << r.Detail().toStdString();
    // the failed read's text and its error's, for the problem report
    EXPECT_EQ(_Transaktion_Ausfuehren(t.get(), QStringLiteral("m"),
                                      [] { _Erledigt_Oder_Werfen(TErgebnis<>::Abgelehnt(QStringLiteral("Kein Konto"))); })
                  .Detail(),
              QStringLiteral("Kein Konto\n"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// The answer type on its own, without a database, hence TEST and not the fixture.
TEST(Ergebnis, AValueOnlyWhenDoneAndAFailurePassedOnWithItsText)
{
    // Returns a failure built without a value type, or a plain int; both convert to
    // TErgebnis<int>.
    const auto teilen = [](int a, int b) -> TErgebnis<int> {
        if (b == 0)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Division durch 0"));
        return a / b;
    };
    EXPECT_TRUE(teilen(6, 3).ok());
    EXPECT_EQ(*teilen(6, 3), 2);
    EXPECT_EQ(teilen(6, 0).wertOder(-1), -1);
    // passed on into an answer of another value type, and into one without
    const TErgebnis<QString> text = teilen(1, 0);
    EXPECT_EQ(text.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(text.Meldung(), QStringLiteral("Division durch 0"));
    // Going to an answer without a value keeps the outcome and drops the 2.
    const TErgebnis<> ohne = teilen(6, 3);
    EXPECT_TRUE(ohne.ok());
    // a done answer without a value cannot become one with a value
    EXPECT_THROW(EXPECT_FALSE(TErgebnis<int>{TErgebnis<>()}.ok()), std::logic_error);
    EXPECT_EQ(TErgebnis<>::Rueckfrage(QStringLiteral("Trotzdem?")).art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(TErgebnis<>::Fehler(QStringLiteral("m"), std::runtime_error("kaputt")).Detail(), QStringLiteral("kaputt"));
}

} // namespace

namespace {

// Tells which transaction of the database t really runs in: two objects that yield the same number
// share one. RDB$DATABASE holds a single row, so one value comes back.
qint64 transaktionsnummer(mv::db::Database* db, Transaction* t)
{
    mv::db::Statement s(db, t);
    s.setSql(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
    s.execQuery();
    const qint64 n = s.field(0).asInt64();
    s.close();
    return n;
}

} // namespace

// While the reads are shared, the reading guards of different transactions
// run in one transaction of the database, each still seeing what others
// committed meanwhile; once the sharing ends each starts its own again. A
// reading guard without sharing is a new one: pending work is committed.
TEST_F(WaechterTest, ReadingGuardsShareOneTransactionWhileTheReadsAreShared)
{
    Transaction zweite;
    zweite.setDefaultDatabase(m_db.get());
    einfuegen(1001);  // pending in t: committed by the reading guard
    qint64 gemeinsam = 0;
    {
        TGemeinsamesLesen lesen;
        EXPECT_TRUE(lesen.aktiv());
        TGemeinsamesLesen zweitesLesen;  // while one lives a second shares nothing
        EXPECT_FALSE(zweitesLesen.aktiv());
        {
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Lesen);
            // joined() says that t runs inside the shared transaction instead of one of its own.
            EXPECT_TRUE(t->joined());
            gemeinsam = transaktionsnummer(m_db.get(), t.get());
            EXPECT_EQ(zeilen(), 1);
            // Ends only t's part in the sharing: t is idle afterwards, while zweite below still
            // meets the same transaction number.
            ta.festschreiben();
        }
        EXPECT_FALSE(t->active());
        {
            // another connection commits a row: the next read sees it
            auto andere = openSecondConnection();
            Transaction ta2;
            ta2.setDefaultDatabase(andere.get());
            mv::db::Statement s(andere.get(), &ta2);
            s.setSql(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (1002, 'x')"));
            s.execQuery();
            ta2.commit();
        }
        {
            TransaktionsWaechter ta(&zweite, TransaktionsBeginn::Lesen);
            EXPECT_EQ(transaktionsnummer(m_db.get(), &zweite), gemeinsam);
            mv::db::Statement s(m_db.get(), &zweite);
            s.setSql(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000"));
            s.execQuery();
            // 1001 and the row 1002 that the other connection committed after the shared
            // transaction had begun.
            EXPECT_EQ(s.field(0).asInteger(), 2);
        }  // left without a commit: the shared transaction runs on
        EXPECT_FALSE(zweite.active());
        ASSERT_NE(TGemeinsamesLesen::fuer(m_db.get()), nullptr);
        EXPECT_TRUE(TGemeinsamesLesen::fuer(m_db.get())->active());
        {
            // a guard that is not a reading one starts its own as before
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
            EXPECT_FALSE(t->joined());
            EXPECT_NE(transaktionsnummer(m_db.get(), t.get()), gemeinsam);
        }
        // Ends the sharing before the object goes out of scope, so the guard below has to start a
        // transaction of its own.
        lesen.beenden();
        EXPECT_EQ(TGemeinsamesLesen::fuer(m_db.get()), nullptr);
        TransaktionsWaechter ta(&zweite, TransaktionsBeginn::Lesen);
        EXPECT_FALSE(zweite.joined());
        // The database numbers transactions upwards, so a greater number means one started later
        // than the shared one.
        EXPECT_GT(transaktionsnummer(m_db.get(), &zweite), gemeinsam);
    }
    EXPECT_EQ(TGemeinsamesLesen::fuer(m_db.get()), nullptr);
}

// The shared transaction of a database that reconnected is started on its
// new attachment.
TEST_F(WaechterTest, TheSharedReadsFollowAReconnect)
{
    TGemeinsamesLesen lesen;
    {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Lesen);
        EXPECT_TRUE(t->joined());
    }
    // Replaces the attachment under the shared transaction while lesen still lives; the guard
    // after it must be able to join and read again.
    m_db->reconnect(m_db->params(), QString());
    EXPECT_FALSE(TGemeinsamesLesen::fuer(m_db.get()) == nullptr);
    TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Lesen);
    EXPECT_TRUE(t->joined());
    EXPECT_EQ(zeilen(), 0);
}
