// Two connections make invoices and book payments on one invoice, taking
// turns: on a Firebird server (MV_TEST_SERVER) and on the shared embedded
// database. Every invoice gets its own number, and the paid sum and flag of
// the invoice count every payment.
#include <gtest/gtest.h>

#include <QSet>

#include "core/data/dataglobal.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

// Lets two invoice services, each on its own connection, create invoices and book payments in
// turn, and checks that numbers stay distinct and no payment is lost from the sum. The whole
// sequence sits in zweiVerbindungen, which two fixtures call with different pairs of connections:
// one for the server, one for the embedded database. The calls alternate in a single thread, so
// what is tested is whether one connection sees what the other has committed. The constant is the
// number of invoices made per connection.
constexpr int kRechnungen = 200;

// An ASSERT that fails in here ends this function and not the calling test, which still goes on to
// its checks for boxes and error reports.
void zweiVerbindungen(mv::db::Database* db1, mv::db::Database* db2)
{
    T_dataRechnung eins, zwei;
    // Both transactions of each service have to be moved to its connection before the first call;
    // otherwise the two would not work on separate connections.
    for (auto [re, db] : {std::pair{&eins, db1}, std::pair{&zwei, db2}})
        for (mv::db::Transaction* t : {re->ta_View, re->ta_Exec})
            t->setDefaultDatabase(db);
    QSet<int> nummern;
    for (int i = 0; i < kRechnungen; ++i) {
        const int a = eins._Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        const int b = zwei._Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        nummern << a << b;
    }
    // A set keeps a duplicate once, so 400 entries mean that no number was given out twice.
    EXPECT_EQ(nummern.size(), 2 * kRechnungen);

    const int r = *nummern.begin();
    {
        // The total is committed before the bookings start, because the second connection can read
        // it only then.
        mv::db::Transaction t;
        t.setDefaultDatabase(db1);
        t.setParams(datenzugriff::rcParameter());
        t.start();
        datenzugriff::ausfuehren(&t, QStringLiteral("update RECHKOPF set GESAMT = 100 where RECHNR = :R"),
                               {{QStringLiteral("R"), r}});
        t.commit();
    }
    // Five rounds of two payments of 10 reach exactly the total of 100, so the last booking is the
    // one that settles the invoice.
    for (int i = 0; i < 5; ++i) {
        TZahlungBuchung z;
        z.RechNr = r;
        z.Zahlbetrag = 10;
        ASSERT_GT(eins._Zahlung_Verbuchen(z).wertOder(-1), 0);
        ASSERT_GT(zwei._Zahlung_Verbuchen(z).wertOder(-1), 0);
    }
    // Reads through the second connection, which must also see the payments booked on the first.
    mv::db::Transaction lesen;
    lesen.setDefaultDatabase(db2);
    lesen.setParams(datenzugriff::rcParameter());
    EXPECT_DOUBLE_EQ(datenzugriff::wert(&lesen, QStringLiteral("select ZAHLUNG from RECHKOPF where RECHNR = :R"),
                                      {{QStringLiteral("R"), r}})
                         .toDouble(),
                     100);
    EXPECT_EQ(datenzugriff::wert(&lesen, QStringLiteral("select ERLEDIGT from RECHKOPF where RECHNR = :R"),
                               {{QStringLiteral("R"), r}})
                  .toString(),
              QStringLiteral("J"));
    // Counts the whole table without a filter and so relies on there being no payments before the
    // test.
    EXPECT_EQ(datenzugriff::wert(&lesen, QStringLiteral("select count(distinct NUMMER) from ZAHLUNG")).toInt(), 10);
    if (lesen.active())
        lesen.commit();
}

class RechnungServer : public mv::testing::ServerDataGlobalFixture {
protected:
    RechnungServer() : ServerDataGlobalFixture(QStringLiteral("rechnungen")) {}
};

TEST_F(RechnungServer, TwoConnectionsMakingInvoicesAndPayments)
{
    mv::vcl::ScriptedMessages boxen;
    zweiVerbindungen(m_db.get(), m_db2.get());
    EXPECT_EQ(boxen.count(), 0) << boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

class RechnungZweiVerbindungen : public mv::testing::RechnungTest {};

TEST_F(RechnungZweiVerbindungen, OnTheSharedEmbeddedDatabase)
{
    // Ends the fixture's open transaction, so that its rows are committed and visible to the
    // second connection.
    if (m_tr->active())
        m_tr->commit();
    auto zweite = openSecondConnection();
    zweiVerbindungen(m_db.get(), zweite.get());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
