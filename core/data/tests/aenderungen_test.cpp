// Typed change notices and notices that wait for the commit of the work
// they report, against a test database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <thread>

#include "core/data/aenderungen.h"
#include "core/data/transaktionswaechter.h"
#include "fixture.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

using mv::db::Transaction;

// Gathers each order notice as one text in gehoert, so a test can compare content, sequence and
// number of notices in a single check. The tests start, end or guard t themselves; TearDown only
// ends what a test left running.
class AenderungenTest : public DataGlobalTest {
protected:
    void SetUp() override
    {
        // The base class comes first: t needs the m_db it sets up.
        DataGlobalTest::SetUp();
        t = std::make_unique<Transaction>();
        t->setDefaultDatabase(m_db.get());
        // everything told about orders, as "Satzart/Schluessel/Art"
        TAenderungsdienst::Instanz().Abonnieren(&m_hoerer, aenderung::Auftrag::Satzart, [this](const TAenderung& a) {
            gehoert << a.Satzart + QLatin1Char('/') + a.Schluessel + QLatin1Char('/') + QString::number(a.Aenderungsart);
        });
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave t running. It is rolled back and freed
        // before the base TearDown, because it refers to m_db.
        if (t->active())
            t->rollback();
        t.reset();
        DataGlobalTest::TearDown();
    }
    // Writes through t and leaves the commit to the caller, so the row shares the fate of the work
    // around it.
    void einfuegen(int nr)
    {
        mv::db::Statement s(m_db.get(), t.get());
        s.setSql(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (%1, 'x')").arg(nr));
        s.execQuery();
    }
    std::unique_ptr<Transaction> t;
    // The subscriptions hang on this object. The service is one instance for the whole process,
    // and a receiver that is gone hears nothing, so no subscription reaches into the next test.
    QObject m_hoerer;
    QStringList gehoert;
};

// Covers both directions of the key conversion: a typed key becomes text for m_hoerer, and a text
// key becomes a typed one for fenster.
TEST_F(AenderungenTest, ATypedKeyReachesTypedAndTextSubscribersAndBack)
{
    QObject fenster;
    QList<aenderung::Auftrag> typisiert;
    aenderung::abonnieren<aenderung::Auftrag>(&fenster, [&](const aenderung::Auftrag& a, const TAenderung& n) {
        typisiert << a;
        EXPECT_EQ(n.Satzart, QStringLiteral("AUFSTAMM"));
    });
    QList<aenderung::Artikel> artikel;
    aenderung::abonnieren<aenderung::Artikel>(&fenster, [&](const aenderung::Artikel& a, const TAenderung&) {
        artikel << a;
    });

    // The position 3 reaches the typed subscriber only; the text key is just "4711".
    aenderung::melden(aenderung::Auftrag{4711, 3}, TAenderung::Neu);
    // a window of the kit tells by table and key text: the typed subscriber
    // hears the key read back
    TAenderungsdienst::Instanz().Melden(QStringLiteral("aufstamm"), QStringLiteral("815"), TAenderung::Geaendert);
    aenderung::melden(aenderung::Artikel{QStringLiteral("AB-1")});

    ASSERT_EQ(typisiert.size(), 2);
    EXPECT_EQ(typisiert[0].AuftragNr, 4711);
    EXPECT_EQ(typisiert[0].AufPos, 3);
    EXPECT_EQ(typisiert[1].AuftragNr, 815);
    EXPECT_EQ(typisiert[1].AufPos, 0);
    ASSERT_EQ(artikel.size(), 1);
    EXPECT_EQ(artikel[0].ArtikelNr, QStringLiteral("AB-1"));
    // The last part is the kind: 0 for Neu, 1 for Geaendert. The table name given in lower case
    // arrives in upper case, and the article notice is missing because m_hoerer subscribed to
    // orders alone.
    EXPECT_EQ(gehoert, (QStringList{"AUFSTAMM/4711/0", "AUFSTAMM/815/1"}));
}

TEST_F(AenderungenTest, ANoticeOfWorkWaitsForItsCommit)
{
    // One way to end the transaction, and whether the waiting notices are told by it.
    struct Fall {
        const char* name;
        std::function<void(Transaction&)> ende;
        bool gesagt;
    };
    const Fall faelle[] = {
        {"commit", [](Transaction& x) { x.commit(); }, true},
        {"commit retaining", [](Transaction& x) { x.commitRetaining(); }, true},
        {"rollback", [](Transaction& x) { x.rollback(); }, false},
        {"rollback retaining", [](Transaction& x) { x.rollbackRetaining(); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gehoert.clear();
        t->start();
        // t is already running, so the guard joins it and leaves the end to f.ende, which acts on
        // the transaction directly.
        TransaktionsWaechter ta(t.get());
        ta.melden(aenderung::Auftrag{1});
        ta.melden(aenderung::Auftrag{1});   // told once
        ta.melden(aenderung::Auftrag{2}, TAenderung::Geloescht);
        EXPECT_TRUE(gehoert.isEmpty());
        // Three calls leave two notices: the repeated one for order 1 counts once.
        EXPECT_EQ(TAenderungsdienst::Instanz().Wartende(t.get()), 2);
        f.ende(*t);
        EXPECT_EQ(gehoert, f.gesagt ? (QStringList{"AUFSTAMM/1/1", "AUFSTAMM/2/2"}) : QStringList());
        EXPECT_EQ(TAenderungsdienst::Instanz().Wartende(t.get()), 0);
        // nothing is told twice by a later end
        gehoert.clear();
        // After a retaining end t is still active. The real commit shows that nothing was kept
        // back for it, and leaves t ended for the next start().
        if (t->active())
            t->commit();
        EXPECT_TRUE(gehoert.isEmpty());
    }

    // outside a transaction: at once
    gehoert.clear();
    TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(t.get(), aenderung::notiz(aenderung::Auftrag{3}));
    EXPECT_EQ(gehoert, QStringList{"AUFSTAMM/3/1"});
}

TEST_F(AenderungenTest, AJoinedGuardsNoticeGoesWithTheOuterCommitAndAFailureDropsIt)
{
    {
        // No transaction is running yet, so this guard begins it and its festschreiben() is the
        // one that commits.
        TransaktionsWaechter aussen(t.get());
        einfuegen(1001);
        {
            TransaktionsWaechter innen(t.get());
            innen.melden(aenderung::Auftrag{7});
            innen.festschreiben();  // joined: no commit, nothing told
        }
        EXPECT_TRUE(gehoert.isEmpty());
        aussen.festschreiben();
    }
    EXPECT_EQ(gehoert, QStringList{"AUFSTAMM/7/1"});

    // the work fails: rolled back, its notice never told
    gehoert.clear();
    // The failing statement throws inside the work; the caller gets an answer of kind Fehler
    // instead of the exception.
    const TErgebnis<> r = _Transaktion_Ausfuehren(t.get(), QStringLiteral("Fehler beim Speichern."), [&] {
        TransaktionsWaechter ta(t.get());
        ta.melden(aenderung::Auftrag{8});
        einfuegen(1002);
        mv::db::Statement s(m_db.get(), t.get());
        s.setSql(QStringLiteral("insert into KEINE_TABELLE values (1)"));
        s.execQuery();
    });
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(gehoert.isEmpty());
    // Row 1001 of the first part is left; 1002 was inserted before the error and went with the
    // rollback.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000")).toInt(), 1);
}

TEST_F(AenderungenTest, TheWorkOfAnotherThreadIsToldInTheProgramsThreadAfterItsTransactionIsGone)
{
    // a booking of a worker thread (as two workstations in one process): its
    // transaction commits and is destroyed there before the program's thread
    // hears of it
    QList<QThread*> threads;
    // A second subscription of the same receiver: every notice now adds one entry to gehoert and
    // one to threads.
    TAenderungsdienst::Instanz().Abonnieren(&m_hoerer, aenderung::Auftrag::Satzart,
                                            [&](const TAenderung&) { threads << QThread::currentThread(); });
    constexpr int kMal = 50;
    // Each pass uses a new transaction and a different key, so no notice is dropped as a repeat.
    // ta is declared after eigene and is therefore destroyed before the transaction it guards.
    std::thread arbeit([this] {
        for (int i = 0; i < kMal; ++i) {
            auto eigene = std::make_unique<Transaction>();
            eigene->setDefaultDatabase(m_db.get());
            TransaktionsWaechter ta(eigene.get());
            ta.melden(aenderung::Auftrag{i});
            ta.festschreiben();
        }
    });
    // After the join all 50 commits are done and gehoert can be read without a race. It must still
    // be empty, as delivery waits for this thread's event loop.
    arbeit.join();
    EXPECT_TRUE(gehoert.isEmpty()) << "told in the worker thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(gehoert.size(), kMal);
    EXPECT_EQ(threads.count(QThread::currentThread()), kMal);
}

} // namespace
