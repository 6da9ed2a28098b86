// Order numbers of two connections that make orders at the same time are
// never the same: on a Firebird server (MV_TEST_SERVER, set by the test
// script that starts the server), and on the shared embedded database.
#include <gtest/gtest.h>

#include <QSet>

#include "core/data/dataglobal.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "orders/daten/dataauftrag.h"
#include "orders/daten/tests/auftragtest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

// Each connection makes 200 orders through its own order service, taking
// turns; then each draws and writes 200 more inside transactions that are
// open on both connections at once. Every number is distinct.
void zweiVerbindungen(mv::db::Database* db1, mv::db::Database* db2)
{
    T_dataAuftrag eins, zwei;
    for (auto [auftrag, db] : {std::pair{&eins, db1}, std::pair{&zwei, db2}})
        for (mv::db::Transaction* t : {auftrag->ta_Temp, auftrag->ta_Exec, auftrag->ta_Lesen, auftrag->ta_Hintergrund,
                                       auftrag->ta_Kopie})
            t->setDefaultDatabase(db);
    QSet<int> nummern;
    for (int i = 0; i < 200; ++i) {
        for (T_dataAuftrag* a : {&eins, &zwei}) {
            const int nr = a->_Auftrag_Anlegen(QStringLiteral("Auftrag"), QString(), QString(), QDate::currentDate(),
                                               QString(), QString(), 0, QString(), QString())
                               .wertOder(-1);
            ASSERT_GT(nr, 0);
            nummern.insert(nr);
        }
    }
    EXPECT_EQ(nummern.size(), 400);

    mv::db::Transaction t1, t2;
    t1.setDefaultDatabase(db1);
    t2.setDefaultDatabase(db2);
    for (mv::db::Transaction* t : {&t1, &t2})
        t->setParams(datenzugriff::rcParameter());
    for (int i = 0; i < 200; ++i) {
        t1.start();
        t2.start();
        for (mv::db::Transaction* t : {&t1, &t2}) {
            auto p = datenzugriff::prozedur(t, QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
            p->execProc();
            const int nr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            datenzugriff::ausfuehren(t, QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (:NR, 'Auftrag')"),
                                   {{QStringLiteral("NR"), nr}});
            nummern.insert(nr);
        }
        t1.commit();
        t2.commit();
    }
    EXPECT_EQ(nummern.size(), 800);
    mv::db::Transaction lesen;
    lesen.setDefaultDatabase(db2);
    lesen.setParams(datenzugriff::rcParameter());
    EXPECT_EQ(datenzugriff::wert(&lesen, QStringLiteral("select count(distinct AUFTRAGNR) from AUFSTAMM")).toInt(), 800);
    if (lesen.active())
        lesen.commit();
}

class AuftragServer : public mv::testing::ServerDataGlobalFixture {
protected:
    AuftragServer() : ServerDataGlobalFixture(QStringLiteral("auftraege")) {}
};

TEST_F(AuftragServer, TwoConnectionsGetDistinctNumbers)
{
    mv::vcl::ScriptedMessages boxen;
    zweiVerbindungen(m_db.get(), m_db2.get());
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

class AuftragZweiVerbindungen : public mv::testing::AuftragTest {};

TEST_F(AuftragZweiVerbindungen, DistinctNumbersOnTheSharedEmbeddedDatabase)
{
    if (m_tr->active())
        m_tr->commit();
    auto zweite = openSecondConnection();
    zweiVerbindungen(m_db.get(), zweite.get());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
