// Two connections start DATEV runs at the same time: on the shared embedded
// database and on a Firebird server (MV_TEST_SERVER). Every run that writes
// gets a number of its own, and no invoice is exported by both runs.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <thread>

#include "invoicing/fibu/tests/fibutest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/serverdatabase.h"

using namespace fibu;
using mv::testing::FibuTest;

namespace {

// Both ends are included: nummern(1001, 1010) gives ten strings, and a bis below von gives an
// empty list.
QStringList nummern(int von, int bis)
{
    QStringList n;
    for (int i = von; i <= bis; ++i)
        n << QString::number(i);
    return n;
}

// Runs the statements in one transaction. The commit is what lets the other connection see the
// rows, so it has to come before the runs start.
void sqlAusfuehren(mv::db::Database* db, const QStringList& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    t.start();
    for (const QString& s : sql)
        datenzugriff::ausfuehren(&t, s);
    t.commit();
}

// the export number of each invoice in the range (0: not exported)
QMap<int, int> marken(mv::db::Database* db, int von, int bis)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    t.start();
    // The iif yields 0 for a row whose EXPORTIERT is null too, since the comparison is then not
    // true.
    auto q = datenzugriff::abfrage(&t,
                                 QStringLiteral("select RECHNR, iif(EXPORTIERT = 'J', EXPORTNR, 0) as NR from RECHKOPF "
                                                "where RECHNR between :V and :B"),
                                 {{QStringLiteral("V"), von}, {QStringLiteral("B"), bis}});
    q->open();
    // An invoice without a row gets no key, and m.value() then returns 0, the same as for one not
    // exported.
    QMap<int, int> m;
    for (; !q->eof(); q->next())
        m[q->fieldByName(QStringLiteral("RECHNR")).asInteger()] = q->fieldByName(QStringLiteral("NR")).asInteger();
    q->close();
    t.commit();
    return m;
}

// Both runs at once, each on its own connection; their results.
std::pair<DatevErgebnis, DatevErgebnis> zugleich(mv::db::Database* db1, mv::db::Database* db2, const FibuOrdner& ordner,
                                                 const QStringList& eins, const QStringList& zwei)
{
    // Each thread writes a result of its own, and both are read only after the joins, so no lock
    // is needed.
    DatevErgebnis e1, e2;
    std::thread a([&] { e1 = DatevLauf(&FibuTest::jetzt, db1).ausfuehren(FibuTest::auftrag(ordner, DatevFormat::Extf, eins)); });
    std::thread b([&] { e2 = DatevLauf(&FibuTest::jetzt, db2).ausfuehren(FibuTest::auftrag(ordner, DatevFormat::Extf, zwei)); });
    // Both joins must come before the return, because the lambdas hold references to the locals
    // and the parameters.
    a.join();
    b.join();
    return {e1, e2};
}

// Expects base data after which 8 is the next export number. The invoices 1001 to 1040 are split
// into a disjoint half and an overlapping half.
void zweiLaeufe(mv::db::Database* db1, mv::db::Database* db2, const FibuOrdner& ordner)
{
    QStringList sql;
    for (int nr = 1001; nr <= 1040; ++nr)
        sql << FibuTest::rechnungSql(nr, {{8400, 19, 10, 11.9}});
    sqlAusfuehren(db1, sql);

    // apart: two runs, two numbers
    auto [a1, a2] = zugleich(db1, db2, ordner, nummern(1001, 1010), nummern(1011, 1020));
    ASSERT_EQ(a1.Code, 5);
    ASSERT_EQ(a2.Code, 5);
    EXPECT_NE(a1.ExportNr, a2.ExportNr);
    // Comparing sets leaves open which run came first: 8 and 9 may fall either way.
    EXPECT_EQ(QSet<int>({a1.ExportNr, a2.ExportNr}), QSet<int>({8, 9}));
    // Read through db2, so the marks written over db1 must be committed to be seen.
    QMap<int, int> m = marken(db2, 1001, 1020);
    for (int nr = 1001; nr <= 1020; ++nr)
        EXPECT_EQ(m.value(nr), nr <= 1010 ? a1.ExportNr : a2.ExportNr) << nr;

    // overlapping: the run that comes second finds invoices exported and
    // writes nothing
    auto [b1, b2] = zugleich(db1, db2, ordner, nummern(1021, 1032), nummern(1029, 1040));
    // Invoices 1029 to 1032 are in both lists, so exactly one run may mark.
    EXPECT_NE(b1.Markiert, b2.Markiert);
    const DatevErgebnis& sieger = b1.Markiert ? b1 : b2;
    const DatevErgebnis& zweiter = b1.Markiert ? b2 : b1;
    // 10 follows directly on 8 and 9, so the losing run has used up no number.
    EXPECT_EQ(sieger.ExportNr, 10);
    EXPECT_EQ(zweiter.Code, -1);
    EXPECT_EQ(zweiter.ExportNr, 0);
    m = marken(db1, 1021, 1040);
    // If b1 wins, 1021 to 1032 carry 10 and 1033 to 1040 stay at 0.
    for (int nr = 1021; nr <= 1040; ++nr)
        EXPECT_EQ(m.value(nr), sieger.Exportiert.contains(QString::number(nr)) ? 10 : 0) << nr;
}

class DatevGleichzeitig : public FibuTest {};

TEST_F(DatevGleichzeitig, OnTheSharedEmbeddedDatabase)
{
    // Ends the fixture's open transaction, so that its data is visible to the second connection.
    if (m_tr->active())
        m_tr->commit();
    auto zweite = openSecondConnection();
    zweiLaeufe(m_db.get(), zweite.get(), m_ordner);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // Two separate runs plus the winner of the overlap make three rows; the run that wrote nothing
    // leaves none.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DATEV_PROTOKOLL")), 3);
}

class DatevServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_server.configured())
            GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
        ASSERT_TRUE(m_server.copyTemplate());
        m_db1 = m_server.connect();
        m_db2 = m_server.connect();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp, hence the same test again.
        if (!m_server.configured())
            return;
        // Firebird refuses to drop a database while another connection is attached, so the second
        // one goes first. m_db1 is null if SetUp stopped before connecting.
        m_db2.reset();
        if (m_db1)
            m_db1->dropDatabase();
        m_db1.reset();
    }
    mv::testing::ServerDatabase m_server{QStringLiteral("fibu")};
    std::unique_ptr<mv::db::Database> m_db1, m_db2;
};

TEST_F(DatevServer, TwoConnectionsExportingAtOnce)
{
    sqlAusfuehren(m_db1.get(), FibuTest::grunddaten());
    zweiLaeufe(m_db1.get(), m_db2.get(), FibuTest::ordnerIn(mv::testing::ownTestDir()));
}

} // namespace
