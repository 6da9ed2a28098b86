// Two workstations booking goods receipts of one purchase position at the
// same time: afterwards the stock is the sum of the movements, the received
// quantity the sum of the receipts and each delivery note position carries
// exactly the return rows written against it. On a Firebird server
// (MV_TEST_SERVER) and on the shared embedded database, each connection
// working from its own thread.
#include <gtest/gtest.h>

#include <thread>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/einzelwert.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/wareneingang/tests/wareneingangtest.h"
#include "stock/daten/datalager.h"

namespace {

// Runs on one of the two threads and books the same position anzahl times, one unit per receipt. A
// receipt that is refused or fails does not stop the loop, it is just not counted, so a lost
// booking shows up as a sum below 200 in the caller.
void buchen(T_dataWareneingang* we, int anzahl, int* gebucht)
{
    // A delivery note number and a location are given, so neither the question about the missing
    // number nor the lookup of the master location comes into play.
    for (int i = 0; i < anzahl; ++i) {
        TWareneingangEingabe e;
        e.BestPosNummer = 1;
        e.Liefermenge = QStringLiteral("1");
        e.Lagermenge = QStringLiteral("1");
        e.LieferscheinNr = QStringLiteral("LS");
        e.Datum = QDateTime::currentDateTime();
        e.LagerortNr = 1;
        if (we->_Wareneingang_Buchen(e).ok())
            ++*gebucht;
    }
}

using mv::testing::einzelwert;

// Seeds through db1, books through both connections in parallel and then reads the totals back.
// Both databases must point to the same data, because the sums are checked across connections.
void zweiVerbindungen(mv::db::Database* db1, mv::db::Database* db2)
{
    {
        // The seed has to be committed before the threads start, since the second connection
        // cannot see uncommitted rows.
        mv::db::Transaction t;
        t.setDefaultDatabase(db1);
        // The two notes carry 60 + 90 = 150, less than the 200 units to be received, so both get
        // closed during the run and the last 50 receipts find no open note.
        for (const char* sql :
             {"insert into BESTKOPF (BESTNR, BELEGART, MKKZ, MKABRUF) values (1, 'B', 'N', 'N')",
              "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, MEHNR) values (1, 1, 1, 'M', "
              "'77', 500, 1)",
              "insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, MEHNR) values (77, '77', 1)",
              "insert into LAGERORT (NUMMER, LAGERORT) values (1, 'Halle 1')",
              "insert into LIEFKOPFLIEFERANT (LIEFSCHNR, LIEFERSCHEINART) values (5, 'Beistellteile')",
              "insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LMENGE, BESTNR, BESTPOS, ERLEDIGT) "
              "values (1, 5, 1, 60, 1, 1, 'N')",
              "insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LMENGE, BESTNR, BESTPOS, ERLEDIGT) "
              "values (2, 5, 2, 90, 1, 1, 'N')"})
            datenzugriff::ausfuehren(&t, QLatin1String(sql));
        t.commit();
    }
    // One service object per thread, because an object runs its bookings on its own single
    // IBTransExec.
    T_dataWareneingang eins, zwei;
    eins.IBTransExec->setDefaultDatabase(db1);
    zwei.IBTransExec->setDefaultDatabase(db2);

    // Separate counters, so the threads share no variable here; they are read after both joins.
    int ga = 0, gb = 0;
    std::thread ta(buchen, &eins, 100, &ga);
    std::thread tb(buchen, &zwei, 100, &gb);
    ta.join();
    tb.join();
    EXPECT_EQ(ga + gb, 200);
    EXPECT_DOUBLE_EQ(einzelwert(db2, QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(einzelwert(db2, QStringLiteral("select sum(LMENGE) from LIEFBEST where BESTNR = 1 and POS = 1")).toDouble(),
                     200);
    EXPECT_DOUBLE_EQ(einzelwert(db2, QStringLiteral("select sum(MENGE) from LAGERBEW where TEILEART = 'M' and TEILENR = '77'"))
                         .toDouble(),
                     200);
    // the notes took back exactly what was sent (60 + 90), no more
    EXPECT_DOUBLE_EQ(einzelwert(db1, QStringLiteral("select sum(MENGE) from LIEFPOS_LIEF_ZURUECK")).toDouble(), 150);
    // Counts the notes whose returned quantity equals both the sum of their return rows and the
    // quantity sent, and which are marked as done. Both must qualify, hence 2.
    EXPECT_EQ(einzelwert(db1, QStringLiteral("select count(*) from LIEFPOSLIEFERANT lp where lp.MENGE_ZURUECK = (select sum(z.MENGE) "
                                        "from LIEFPOS_LIEF_ZURUECK z where z.LIEFERSCHEINNR = lp.LIEFERSCHEINNR and "
                                        "z.LIEFERSCHEINPOS = lp.LIEFERSCHEINPOS) and lp.MENGE_ZURUECK = lp.LMENGE and "
                                        "lp.ERLEDIGT = 'J'"))
                  .toInt(),
              2);
}

} // namespace

class WareneingangServer : public mv::testing::ServerDataGlobalFixture {
protected:
    WareneingangServer() : ServerDataGlobalFixture(QStringLiteral("wareneingang")) {}
    void SetUp() override
    {
        ServerDataGlobalFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before anything is built on the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The booking is refused while there is no stock service.
        m_lager = std::make_unique<T_dataLager>();
    }
    void TearDown() override
    {
        m_lager.reset();
        ServerDataGlobalFixture::TearDown();
    }
    std::unique_ptr<T_dataLager> m_lager;
};

TEST_F(WareneingangServer, TwoConnectionsBookReceiptsOfOnePosition)
{
    mv::vcl::ScriptedMessages boxen;
    zweiVerbindungen(m_db.get(), m_db2.get());
    EXPECT_EQ(boxen.count(), 0) << boxen.texts().join(QLatin1Char('\n')).toStdString();
}

class WareneingangEingebettet : public mv::testing::WareneingangTest {};

TEST_F(WareneingangEingebettet, TwoConnectionsBookReceiptsOfOnePosition)
{
    // The fixture has already created location 1 and a position of its own; the shared seed
    // inserts location 1 again and expects to work on its own position.
    exec(QStringLiteral("delete from BESTPOS"));
    exec(QStringLiteral("delete from LAGERORT"));
    auto zweite = openSecondConnection();
    zweiVerbindungen(m_db.get(), zweite.get());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
