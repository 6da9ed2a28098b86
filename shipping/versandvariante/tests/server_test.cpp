// Two connections pack 50 pieces each from one open position of 100, each
// having read the open quantity 100 before the other packed: the open
// quantity ends at 0 because both change it relative to the stored value.
// On a Firebird server (MV_TEST_SERVER) and on the shared embedded database.
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/einzelwert.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shipping/versandvariante/tests/versandvariantetest.h"

namespace {

void anDatenbank(T_dataVersandauftrag_Tarv& va, mv::db::Database* db)
{
    for (mv::db::Transaction* t : {va.ta_View, va.ta_Exec})
        t->setDefaultDatabase(db);
}

using mv::testing::einzelwert;

// order 1 with the open position 1 of 100 pieces and one package per connection
void zweiPacker(mv::db::Database* db1, mv::db::Database* db2)
{
    T_dataVersandauftrag_Tarv eins, zwei;
    anDatenbank(eins, db1);
    anDatenbank(zwei, db2);
    TVersandauftragDaten d;
    d.KundeNummer = 10001;
    int nr = -1;
    ASSERT_TRUE(eins._Versandauftrag_Erzeugen(nr, d));
    TVersandauftragPosition_Tarv p;
    p.ArtikelNr = QStringLiteral("A-1");
    p.LieferscheinNr = 9001;
    p.LieferscheinPos = 1;
    p.Menge = p.OffeneMenge = 100;
    ASSERT_TRUE(eins._OPos_Erzeugen(nr, p));
    const int opos = einzelwert(db1, QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG_OFFEN")).toInt();
    const int paket1 = eins._Packstueck_Erzeugen(nr, 1, 0);
    const int paket2 = zwei._Packstueck_Erzeugen(nr, 1, 0);
    ASSERT_GT(paket1, 0);
    ASSERT_GT(paket2, 0);
    // both screens show 100 open
    EXPECT_DOUBLE_EQ(einzelwert(db1, QStringLiteral("select OFFENE_MENGE from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(opos)).toDouble(), 100);
    EXPECT_DOUBLE_EQ(einzelwert(db2, QStringLiteral("select OFFENE_MENGE from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(opos)).toDouble(), 100);
    ASSERT_TRUE(eins._Packstueck_OPos_Einbuchen(opos, paket1, 50));
    ASSERT_TRUE(zwei._Packstueck_OPos_Einbuchen(opos, paket2, 50));
    EXPECT_DOUBLE_EQ(einzelwert(db1, QStringLiteral("select OFFENE_MENGE from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(opos)).toDouble(), 0);
    EXPECT_DOUBLE_EQ(einzelwert(db2, QStringLiteral("select sum(MENGE) from VERSANDAUFTRAG_POS")).toDouble(), 100);
}

class VersandvarianteServer : public mv::testing::ServerDataGlobalFixture {
protected:
    VersandvarianteServer() : ServerDataGlobalFixture(QStringLiteral("versandvariante")) {}
};

TEST_F(VersandvarianteServer, TwoConnectionsPackingOneOpenPosition)
{
    zweiPacker(m_db.get(), m_db2.get());
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

using VersandvarianteZweiVerbindungen = mv::testing::VersandvarianteTest;

TEST_F(VersandvarianteZweiVerbindungen, OnTheSharedEmbeddedDatabase)
{
    if (m_tr->active())
        m_tr->commit();
    auto zweite = openSecondConnection();
    zweiPacker(m_db.get(), zweite.get());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
