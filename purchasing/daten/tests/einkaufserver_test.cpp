// Two workstations adding positions to one purchase document and booking
// goods receipts of one position at the same time: every position gets its
// own row and position number, and the received quantity stays the sum of
// the receipts; and taking requisitions over into one production order,
// where every position gets its own number. On a Firebird server (MV_TEST_SERVER) and on the shared
// embedded database, each connection working from its own thread.
#include <gtest/gtest.h>

#include <QSet>
#include <thread>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/einzelwert.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/daten/databestell.h"
#include "purchasing/daten/fertigungsuebernahme.h"
#include "purchasing/daten/tests/einkauftest.h"

namespace {

// Runs on a thread of its own and writes only to its own list; the checks wait until the thread is
// joined. BESTPOS is left unset because the service has to assign it. A failed insert enters -1,
// which the caller's check for numbers above 0 catches.
void positionen(T_dataBestell* bestell, int anzahl, QList<int>* nummern)
{
    for (int i = 0; i < anzahl; ++i) {
        TBestellposition p;
        p.BESTNR = 1;
        p.TEILENR = QStringLiteral("A-1");
        p.BMENGE = 1;
        *nummern << bestell->_BestPos_Einfuegen(p).wertOder(-1);
    }
}

// Takes the requisitions over one per call, so equal parts aren't summed and each requisition
// needs a new position in order 900. Only answers naming that order are counted.
void fertigung(T_dataBestell* bestell, int erste, int anzahl, int* gut)
{
    TFertigungsuebernahme u(bestell);
    for (int i = 0; i < anzahl; ++i)
        if (u._Uebernahme({erste + i}, 900).wertOder(-1) == 900)
            ++*gut;
}

// Each call books a quantity of 1, so the number of successes is also the quantity that must
// arrive in LMENGE.
void eingaenge(T_dataBestell* bestell, int anzahl, int* gebucht)
{
    for (int i = 0; i < anzahl; ++i)
        if (bestell->_Insert_LiefBest(1, 1, 1).ok())
            ++*gebucht;
}

using mv::testing::einzelwert;

void zweiVerbindungen(mv::db::Database* db1, mv::db::Database* db2)
{
    {
        // The starting rows are committed before any thread begins, since the second connection
        // can't see uncommitted rows of the first.
        mv::db::Transaction t;
        t.setDefaultDatabase(db1);
        datenzugriff::ausfuehren(&t, QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, MKKZ, MKABRUF) values (1, 'B', "
                                                  "'N', 'N')"));
        datenzugriff::ausfuehren(&t, QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('X', 'Welle')"));
        datenzugriff::ausfuehren(&t, QStringLiteral("insert into LAUFSTM (AUFTRAGNR) values (900)"));
        // All requisitions ask for the same part, and their numbers 1 to 100 are later split
        // between the threads.
        for (int i = 1; i <= 100; ++i)
            datenzugriff::ausfuehren(&t, QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, "
                                                      "ERLEDIGT, BESTELLNR) values (%1, 'A', 'X', 1, 'N', -1)")
                                           .arg(i));
        t.commit();
    }
    T_dataBestell eins, zwei;
    // Each service works with two transactions, and both have to point to the same connection.
    // That way no thread uses the connection of the other.
    for (auto [bestell, db] : {std::pair{&eins, db1}, std::pair{&zwei, db2}})
        for (mv::db::Transaction* t : {bestell->ta_Exec, bestell->ta_Lokal})
            t->setDefaultDatabase(db);

    QList<int> a, b;
    std::thread ta(positionen, &eins, 200, &a);
    std::thread tb(positionen, &zwei, 200, &b);
    ta.join();
    tb.join();
    QSet<int> nummern;
    for (const QList<int>* l : {&a, &b})
        for (int nr : *l) {
            EXPECT_GT(nr, 0);
            nummern.insert(nr);
        }
    // Both threads together must deliver 400 different row numbers; a duplicate or a failed insert
    // makes the set smaller.
    EXPECT_EQ(nummern.size(), 400);
    EXPECT_EQ(einzelwert(db1, QStringLiteral("select count(distinct BESTPOS) from BESTPOS where BESTNR = 1")).toInt(), 400);
    // 400 distinct position numbers with 400 as the highest: with numbering from 1 there is
    // neither a gap nor a duplicate.
    EXPECT_EQ(einzelwert(db1, QStringLiteral("select max(BESTPOS) from BESTPOS where BESTNR = 1")).toInt(), 400);

    int ga = 0, gb = 0;
    // Both threads book on position 1, which exists since the inserts above, so they compete for
    // the same BESTPOS row.
    std::thread tc(eingaenge, &eins, 100, &ga);
    std::thread td(eingaenge, &zwei, 100, &gb);
    tc.join();
    td.join();
    EXPECT_EQ(ga + gb, 200);
    // If one connection overwrote the other's update, LMENGE would fall behind the sum of the
    // receipts.
    EXPECT_DOUBLE_EQ(einzelwert(db2, QStringLiteral("select LMENGE from BESTPOS where BESTNR = 1 and BESTPOS = 1")).toDouble(),
                     einzelwert(db2, QStringLiteral("select sum(LMENGE) from LIEFBEST where BESTNR = 1 and POS = 1")).toDouble());
    EXPECT_DOUBLE_EQ(einzelwert(db2, QStringLiteral("select LMENGE from BESTPOS where BESTNR = 1 and BESTPOS = 1")).toDouble(),
                     200);

    // requisitions into one production order from both sides
    int fa = 0, fb = 0;
    // The ranges 1 to 50 and 51 to 100 don't overlap: the threads compete for the next position
    // number, not for a requisition.
    std::thread te(fertigung, &eins, 1, 50, &fa);
    std::thread tf(fertigung, &zwei, 51, 50, &fb);
    te.join();
    tf.join();
    EXPECT_EQ(fa + fb, 100);
    EXPECT_EQ(einzelwert(db1, QStringLiteral("select count(distinct POS) from LAUFPOS where AUFTRAGNR = 900")).toInt(), 100);
    EXPECT_EQ(einzelwert(db1, QStringLiteral("select count(distinct UNTERAUFPOS) from ANFORDERUNG where UNTERAUFNR = 900"))
                  .toInt(),
              100);
}

} // namespace

class EinkaufServer : public mv::testing::ServerDataGlobalFixture {
protected:
    EinkaufServer() : ServerDataGlobalFixture(QStringLiteral("einkauf")) {}
};

TEST_F(EinkaufServer, TwoConnectionsWorkOnOneDocumentAndOneProductionOrder)
{
    // Must exist before the services start working, so that a message box opened during the run is
    // counted.
    mv::vcl::ScriptedMessages boxen;
    zweiVerbindungen(m_db.get(), m_db2.get());
    EXPECT_EQ(boxen.count(), 0);
}

class EinkaufEingebettet : public mv::testing::EinkaufTest {};

TEST_F(EinkaufEingebettet, TwoConnectionsWorkOnOneDocumentAndOneProductionOrder)
{
    // This connection belongs to the test and has to stay open until both threads have been
    // joined, which happens inside the call below.
    auto zweite = openSecondConnection();
    zweiVerbindungen(m_db.get(), zweite.get());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
