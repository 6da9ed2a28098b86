// Two connections pack 50 pieces each from one open position of 100, both
// having read the open quantity before either packed: on a Firebird server
// (MV_TEST_SERVER) and on the shared embedded database. The open quantity
// ends at 0, not at the 50 a value computed on screen would leave.
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "shipping/versandauftrag/tests/versandauftragtest.h"

namespace {

// order with one open position of 100 pieces, a package and a unit; gives
// the open position, package and unit
struct Auftrag {
    int offen = 0, packstueck = 0, packmittel = 0;
};

// Builds the order through a data module of its own and hands back the three row numbers the
// packing needs. The checks are EXPECT, since gtest's ASSERT macros only work in functions
// returning void.
Auftrag anlegen(mv::db::Database* db)
{
    T_dataVersandauftrag va;
    // Reading and writing run in two separate transactions, so both have to be pointed at the
    // given database.
    for (mv::db::Transaction* t : {va.ta_View, va.ta_Exec})
        t->setDefaultDatabase(db);
    TVersandauftragDaten d;
    d.KundeNummer = 10001;
    const int nr = va._Versandauftrag_Erzeugen(d).wertOder(0);
    EXPECT_GT(nr, 0);
    EXPECT_TRUE(va._OPos_Erzeugen(nr, QStringLiteral("A-1"), QString(), QString(), -1, -1, 900, 1, QString(), 100, 100, 1));
    Auftrag a;
    // _OPos_Erzeugen reports only whether it worked, so the new row's number is read back. A
    // failed or empty read ends as 0 here.
    a.offen = va._Get_OffenePositionen(nr).wertOder({}).value(0).value(QStringLiteral("NUMMER")).toInt();
    a.packstueck = va._Packstueck_Erzeugen(nr, 0);
    a.packmittel = va._Packmittel_Erzeugen(nr, 0, 0, -1, a.packstueck);
    return a;
}

// Runs the whole sequence on one open position: 100 - 50 - 50 = 0, then 10 more from the first
// connection and 5 from the second give -15. Both connections must reach the same database.
void zweiVerbindungen(mv::db::Database* db1, mv::db::Database* db2)
{
    const Auftrag a = anlegen(db1);
    T_dataVersandauftrag eins, zwei;
    for (auto [va, db] : {std::pair{&eins, db1}, std::pair{&zwei, db2}})
        for (mv::db::Transaction* t : {va->ta_View, va->ta_Exec})
            t->setDefaultDatabase(db);
    // both windows show 100 open
    for (T_dataVersandauftrag* va : {&eins, &zwei})
        ASSERT_DOUBLE_EQ(va->_Get_OffenePositionen(
                                 datenzugriff::wert(va->ta_View, QStringLiteral("select VERSANDAUFTRAG_NUMMER from "
                                                                              "VERSANDAUF_OFFEN where NUMMER = %1")
                                                                   .arg(a.offen))
                                     .toInt())
                             .wertOder({})
                             .value(0)
                             .value(QStringLiteral("OFFENE_MENGE"))
                             .toDouble(),
                         100);
    // Neither call passes the open quantity it has read, only the 50 to pack; that is what lets
    // the second one arrive at 0.
    ASSERT_TRUE(eins._OPos_Packen(a.offen, a.packstueck, a.packmittel, 50));
    ASSERT_TRUE(zwei._OPos_Packen(a.offen, a.packstueck, a.packmittel, 50));

    // a transaction of the second connection that began before the first
    // one's packing committed still counts both
    mv::db::Transaction lange;
    lange.setDefaultDatabase(db2);
    lange.setParams(datenzugriff::rcParameter());
    // The explicit start fixes the order: this transaction is already running when the first
    // connection packs 10 more.
    lange.start();
    EXPECT_DOUBLE_EQ(datenzugriff::wert(&lange, QStringLiteral("select OFFENE_MENGE from VERSANDAUF_OFFEN where NUMMER = %1")
                                                  .arg(a.offen))
                         .toDouble(),
                     0);
    ASSERT_TRUE(eins._OPos_Packen(a.offen, a.packstueck, a.packmittel, 10));
    // A plain insert for note 900, position 1, the same as the open position. No statement here
    // lowers the open quantity by these 5, so the database has to do it.
    datenzugriff::ausfuehren(&lange,
                           QStringLiteral("insert into VERSANDAUF_POS (VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, "
                                          "LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE) values (%1, %2, 900, 1, 5)")
                               .arg(a.packstueck)
                               .arg(a.packmittel));
    lange.commit();

    // A fresh transaction reads what both sides committed: 0 - 10 - 5 = -15.
    mv::db::Transaction lesen;
    lesen.setDefaultDatabase(db2);
    lesen.setParams(datenzugriff::rcParameter());
    EXPECT_DOUBLE_EQ(datenzugriff::wert(&lesen, QStringLiteral("select OFFENE_MENGE from VERSANDAUF_OFFEN where NUMMER = %1")
                                                  .arg(a.offen))
                         .toDouble(),
                     -15);
    // The read may have left its transaction open; it is ended before the connection goes away.
    if (lesen.active())
        lesen.commit();
}

// Runs the same sequence over the two connections its base class holds, m_db and m_db2.
class VersandauftragServer : public mv::testing::ServerDataGlobalFixture {
protected:
    VersandauftragServer() : ServerDataGlobalFixture(QStringLiteral("versandauftrag")) {}
};

} // namespace

TEST_F(VersandauftragServer, TwoConnectionsPackingOneOpenPosition)
{
    // Catches message boxes for the length of the test, so that one appearing is counted and its
    // text printed.
    mv::vcl::ScriptedMessages boxen;
    zweiVerbindungen(m_db.get(), m_db2.get());
    EXPECT_EQ(boxen.count(), 0) << boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

// Takes the embedded database of the ordinary shipping order tests and adds a second connection to
// it.
class VersandauftragZweiVerbindungen : public mv::testing::VersandauftragTest {};

TEST_F(VersandauftragZweiVerbindungen, OnTheSharedEmbeddedDatabase)
{
    // Work the fixture has not committed would be invisible to the second connection, so it is
    // committed before that one opens.
    if (m_tr->active())
        m_tr->commit();
    // Owns the second connection, which must live until zweiVerbindungen has returned, as that
    // gets only the bare pointer.
    auto zweite = openSecondConnection();
    zweiVerbindungen(m_db.get(), zweite.get());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
