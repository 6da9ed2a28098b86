// Two workstations booking the same part at the same time: every movement
// gets its own number, the running stock stays right, and a forbidden
// negative stock is never reached. On a Firebird server (MV_TEST_SERVER,
// set by the test script that starts the server) and on the shared
// embedded database, each connection booking from its own thread.
#include <gtest/gtest.h>

#include <QSet>
#include <thread>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/einzelwert.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "stock/daten/tests/lagertest.h"

using mv::testing::wertErledigt;

namespace {

// Lets two threads book the same part through two stock modules, each on its own connection, and
// then checks the journal for lost or doubled bookings. buchungen() runs in a thread and only
// collects results in a Lauf, which zweiVerbindungen() evaluates after both threads are joined.
// The two fixtures supply the pair of connections, one from a server and one from the shared
// embedded database. Both need the articles A-1 and A-2 committed before the threads start.
struct Lauf {
    QList<int> ergebnisse;
};

// `anzahl` bookings of `menge` of the part through a stock module on the
// connection, one after the other
void buchungen(T_dataLager* lager, const QString& teil, double menge, int anzahl, int ort, Lauf* lauf)
{
    for (int i = 0; i < anzahl; ++i) {
        TLagerbewegung b;
        b.TeileArt = QStringLiteral("A");
        b.TeileNr = teil;
        b.Datum = QDateTime::currentDateTime();
        b.Menge = menge;
        b.LagerortNr = ort;
        b.Meldung = false;
        const TErgebnis<int> r = lager->_Lag_LagBeweg_Neu_Lokal(b);
        // Keeps three outcomes apart: the movement's number when booked, -1 for an error and 0
        // when nothing was booked without an error, as with a forbidden negative stock.
        lauf->ergebnisse << (r ? *r : r.art() == TErgebnisBasis::Fehler ? -1 : 0);
    }
}

double lesen(mv::db::Database* db, const QString& sql)
{
    return mv::testing::einzelwert(db, sql).toDouble();
}

void zweiVerbindungen(mv::db::Database* db1, mv::db::Database* db2)
{
    // These settings are shared by both modules, so they are set before any thread runs.
    _dataGlobal->LAGERBESTANDMINUSERLAUBT = false;
    _dataGlobal->LAGERBESTANDMINUSMELDUNG = false;
    // Each module is used by one thread at a time. Its three transactions are moved to the given
    // connection, otherwise both modules could end up working on the same one.
    T_dataLager eins, zwei;
    for (auto [lager, db] : {std::pair{&eins, db1}, std::pair{&zwei, db2}})
        for (mv::db::Transaction* t : {lager->IBTransaction_lokal, lager->ta_Exec, lager->ta_Lagerort})
            t->setDefaultDatabase(db);

    // 500 receipts each, at two locations
    Lauf a, b;
    // std::thread copies its arguments, so module and result list are passed as pointers. The
    // lists may be read only after join().
    std::thread ta(buchungen, &eins, QStringLiteral("A-1"), 1.0, 500, 1, &a);
    std::thread tb(buchungen, &zwei, QStringLiteral("A-1"), 1.0, 500, 2, &b);
    ta.join();
    tb.join();
    QSet<int> nummern;
    for (const Lauf* l : {&a, &b})
        for (int nr : l->ergebnisse) {
            EXPECT_GT(nr, 0);
            nummern.insert(nr);
        }
    // A number given out twice would shrink the set below 1000, and so would a failed booking.
    EXPECT_EQ(nummern.size(), 1000);
    EXPECT_EQ(lesen(db1, QStringLiteral("select count(distinct NUMMER) from LAGERBEW where TEILENR = 'A-1'")), 1000);
    // One latest row per location, 500 + 500. A booking that overlooked another one would leave a
    // smaller sum or an extra mark.
    EXPECT_DOUBLE_EQ(lesen(db1, QStringLiteral("select sum(BESTAND_LAGERORT) from LAGERBEW where TEILENR = 'A-1' and "
                                               "LETZTER_BUCHUNGSSATZ = 'J'")),
                     1000);
    EXPECT_DOUBLE_EQ(lesen(db1, QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'A-1' and "
                                               "LETZTER_BUCHUNGSSATZ = 'J'")),
                     2);
    // BESTAND runs over all locations, so here the two threads do depend on each other's rows
    // although they book at different places.
    EXPECT_DOUBLE_EQ(lesen(db2, QStringLiteral("select first 1 BESTAND from LAGERBEW where TEILENR = 'A-1' order by "
                                               "DATUM desc, NUMMER desc")),
                     1000);

    // stock 300, negative forbidden: 2 x 200 issues of 1 book exactly 300
    ASSERT_GT(mv::testing::wertErledigt(eins._Lag_LagBeweg_Neu_Lokal([] {
        TLagerbewegung z;
        z.TeileArt = QStringLiteral("A");
        z.TeileNr = QStringLiteral("A-2");
        z.Datum = QDateTime::currentDateTime();
        z.Menge = 300;
        z.LagerortNr = 1;
        return z;
    }())),
              0);
    // Both threads now draw on the same location, so they compete for one running stock of 300
    // with 400 attempts.
    Lauf c, d;
    std::thread tc(buchungen, &eins, QStringLiteral("A-2"), -1.0, 200, 1, &c);
    std::thread td(buchungen, &zwei, QStringLiteral("A-2"), -1.0, 200, 1, &d);
    tc.join();
    td.join();
    int gebucht = 0, abgelehnt = 0;
    for (const Lauf* l : {&c, &d})
        for (int nr : l->ergebnisse)
            if (nr > 0)
                ++gebucht;
            else if (nr == 0)
                ++abgelehnt;
            else
                ADD_FAILURE() << "booking failed";
    // Exactly 300 pass and 100 are refused. More would mean that both had seen the same last
    // piece, fewer that an issue was refused while stock remained.
    EXPECT_EQ(gebucht, 300);
    EXPECT_EQ(abgelehnt, 100);
    // The lowest running stock of any row is 0, so it was used up without going below at any
    // point.
    EXPECT_DOUBLE_EQ(lesen(db1, QStringLiteral("select min(BESTAND_LAGERORT) from LAGERBEW where TEILENR = 'A-2'")), 0);
    EXPECT_DOUBLE_EQ(wertErledigt(eins._Lagerbestand_Gesamt(QStringLiteral("A-2"), QStringLiteral("A"))), 0);
}

const char* const kArtikel = "insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('A-2', 'J')";

class LagerServer : public mv::testing::ServerDataGlobalFixture {
protected:
    LagerServer() : ServerDataGlobalFixture(QStringLiteral("lager")) {}
    void SetUp() override
    {
        ServerDataGlobalFixture::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or a fatal failure there
        // has to be checked before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        for (const char* sql : {"insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('A-1', 'J')", kArtikel})
            datenzugriff::ausfuehren(&t, QString::fromLatin1(sql));
        // Without the commit the second connection would not see the articles.
        t.commit();
    }
};

TEST_F(LagerServer, TwoConnectionsBookOnePartAtTheSameTime)
{
    mv::vcl::ScriptedMessages boxen;
    zweiVerbindungen(m_db.get(), m_db2.get());
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
    // No message box may come up from a booking thread, not even for the 100 refused issues.
    EXPECT_EQ(boxen.count(), 0);
}

class LagerZweiVerbindungen : public mv::testing::LagerTest {};

TEST_F(LagerZweiVerbindungen, TwoConnectionsBookOnePartOnTheSharedEmbeddedDatabase)
{
    exec(QString::fromLatin1(kArtikel));
    // Releases the article to the second connection, which is opened next.
    if (m_tr->active())
        m_tr->commit();
    auto zweite = openSecondConnection();
    zweiVerbindungen(m_db.get(), zweite.get());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join('\n').toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
