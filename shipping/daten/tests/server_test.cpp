// Two connections deliver positions of one order at the same time: on a
// Firebird server (MV_TEST_SERVER) and on the shared embedded database.
// Their notes get distinct numbers, and the order positions' delivered
// quantities stay the sum of their delivery-note positions.
#include <gtest/gtest.h>

#include <QSet>

#include "core/data/dataglobal.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

// Has to stay a multiple of 10: a pair of notes is opened every ten rounds, and the checks expect
// 2 * (kPositionen / 10) of them. With 50 that is at i = 0, 10, 20, 30 and 40, ten notes in all;
// with 55 a sixth pair would open while the division still gave 5.
constexpr int kPositionen = 50;

// order 700 of customer 10001 with 2 x kPositionen positions of 3 pieces
void auftragAnlegen(mv::db::Database* db)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    t.start();
    datenzugriff::ausfuehren(&t, QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME) values (700, '10001', 'Muster')"));
    // NUMMER runs from 7001 to 7100 and AUFPOS from 1 to 100, so position 1 of the order is the
    // row NUMMER = 7001 that is read at the end.
    for (int i = 1; i <= 2 * kPositionen; ++i)
        datenzugriff::ausfuehren(&t,
                               QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, "
                                              "LIEFMENGE, PREISART) values (:N, 700, :P, '10001', 'A-1', 3, 0, 'A')"),
                               {{QStringLiteral("N"), 7000 + i}, {QStringLiteral("P"), i}});
    // Without the commit the second connection could not see the order.
    t.commit();
}

// each connection makes notes and takes its half of the positions, the two
// taking turns; the first position of each is taken twice (both notes)
void zweiVerbindungen(mv::db::Database* db1, mv::db::Database* db2)
{
    T_dataLieferscheinKunde eins, zwei;
    for (auto [ls, db] : {std::pair{&eins, db1}, std::pair{&zwei, db2}})
        for (mv::db::Transaction* t : {ls->ta_View, ls->ta_Exec})
            t->setDefaultDatabase(db);
    QSet<int> nummern;
    int ls1 = 0, ls2 = 0;
    for (int i = 0; i < kPositionen; ++i) {
        if (i % 10 == 0) {
            // A failed creation becomes -1 and ends the run at the ASSERT_GT below.
            ls1 = eins._Neuer_Lieferschein().wertOder(-1);
            ls2 = zwei._Neuer_Lieferschein().wertOder(-1);
            ASSERT_GT(ls1, 0);
            ASSERT_GT(ls2, 0);
            nummern << ls1 << ls2;
        }
        ASSERT_TRUE(eins._Auftragsposition_Uebernehmen(ls1, 700, 1 + i, -1, Einfuegemodus_Anhaengen, 1));
        ASSERT_TRUE(zwei._Auftragsposition_Uebernehmen(ls2, 700, 1 + kPositionen + i, -1, Einfuegemodus_Anhaengen, 2));
        // both deliver the first position once more
        ASSERT_TRUE(eins._Auftragsposition_Uebernehmen(ls1, 700, 1, -1, Einfuegemodus_Anhaengen, 0.5));
        ASSERT_TRUE(zwei._Auftragsposition_Uebernehmen(ls2, 700, 1, -1, Einfuegemodus_Anhaengen, 0.25));
    }
    // The set drops duplicates, so one number handed to both connections would leave fewer than
    // ten.
    EXPECT_EQ(nummern.size(), 2 * (kPositionen / 10));

    mv::db::Transaction lesen;
    lesen.setDefaultDatabase(db2);
    lesen.setParams(datenzugriff::rcParameter());
    // Counts the order positions whose stored quantity differs from the sum over their delivery
    // rows. LIEFPOS.POS holds the position number within the order, not the key NUMMER, and the
    // inner coalesce makes a position without delivery rows compare as 0.
    EXPECT_EQ(datenzugriff::wert(&lesen,
                               QStringLiteral("select count(*) from AUFPOS ap where ap.AUFTRAGNR = 700 and "
                                              "coalesce(ap.LIEFMENGE, 0) <> (select coalesce(sum(lp.LMENGE), 0) from "
                                              "LIEFPOS lp where lp.AUFTRAGNR = 700 and lp.POS = ap.AUFPOS)"))
                  .toInt(),
              0);
    // Position 1 gets 1 piece in its own round and 0.5 + 0.25 in each of the 50 rounds: 1 + 37.5 =
    // 38.5, far above the 3 ordered. A lost update would make it smaller.
    EXPECT_DOUBLE_EQ(datenzugriff::wert(&lesen, QStringLiteral("select LIEFMENGE from AUFPOS where NUMMER = 7001")).toDouble(),
                     1 + kPositionen * 0.75);
    EXPECT_EQ(datenzugriff::wert(&lesen, QStringLiteral("select count(distinct LIEFSCHNR) from LIEFKOPF")).toInt(),
              2 * (kPositionen / 10));
    if (lesen.active())
        lesen.commit();
}

class LieferscheinServer : public mv::testing::ServerDataGlobalFixture {
protected:
    LieferscheinServer() : ServerDataGlobalFixture(QStringLiteral("lieferscheine")) {}
    void SetUp() override
    {
        ServerDataGlobalFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before m_db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // No stock is booked for the article, and without this setting a delivery is cut down to
        // the stock.
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        t.start();
        datenzugriff::ausfuehren(&t, QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'MUSTER')"));
        t.commit();
        auftragAnlegen(m_db.get());
    }
};

TEST_F(LieferscheinServer, TwoConnectionsDeliveringOneOrder)
{
    mv::vcl::ScriptedMessages boxen;
    // A failed ASSERT in there ends only that function; the two checks below still run and can
    // show the message behind it.
    zweiVerbindungen(m_db.get(), m_db2.get());
    EXPECT_EQ(boxen.count(), 0) << boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

class LieferscheinZweiVerbindungen : public mv::testing::LieferscheinTest {};

TEST_F(LieferscheinZweiVerbindungen, OnTheSharedEmbeddedDatabase)
{
    // Ends the fixture's open transaction, so that the second connection sees its rows and meets
    // none of its locks.
    if (m_tr->active())
        m_tr->commit();
    auftragAnlegen(m_db.get());
    auto zweite = openSecondConnection();
    zweiVerbindungen(m_db.get(), zweite.get());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
