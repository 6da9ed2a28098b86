// A database from before the variant shipping orders (the packages' table
// only with the key and type the basic data use) is upgraded: its package
// rows stay, the columns, tables, procedures and triggers come, and packing
// works afterwards.
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/upgrade.h"
#include "shipping/versandvariante/tests/versandvariantetest.h"

namespace {

using VersandvarianteUpgrade = mv::testing::VersandvarianteTest;

// The test takes the fixture's current database back to the older state, upgrades it and then
// packs with it. The upgrade works on the database file by its path, so the data module and the
// connection are given up before it and set up again after it. The last part runs the whole way
// from a new order to a packed position, which needs the restored tables, procedures and triggers
// together.
TEST_F(VersandvarianteUpgrade, OldPackageRowsStayAndTheOrdersArriveWhole)
{
    // Triggers go before the procedures and the exception, because Firebird refuses to drop an
    // object that another one still depends on.
    for (const char* sql : {"drop trigger VERSANDAUFTRAG_POS_NETTO", "drop trigger VERSANDAUFTRAG_POS_BI",
                            "drop trigger VERSANDAUFTRAG_OFFEN_BI", "drop trigger VERSANDAUFTRAG_BI",
                            "drop procedure VERSANDAUFTRAG_TARV_UPDATE_OPOS", "drop procedure VERSANDAUFTRAG_ADD_LIEFPOS",
                            "drop procedure VERSANDAUFTRAG_DEL_PACKSTUECK", "drop procedure VERSANDAUFTRAG_ADD_PACKSTUECK",
                            "drop procedure SP_GEN_VERSANDAUFTRAG_ID", "drop exception E_VERSANDAUFTRAG_PAKET_VOLL",
                            "drop index IX_VERSANDAUFTRAG_GRUPPEN_VA"})
        exec(QString::fromLatin1(sql));
    for (const char* t : {"VERSANDAUFTRAG_POS", "VERSANDAUFTRAG_OFFEN", "VERSANDAUFTRAG"})
        dropTableWithDependents(QString::fromLatin1(t));
    for (const char* c : {"VERSANDAUFTRAG_NUMMER", "LFDNR", "BRUTTOGEWICHT_PACKSTUECK", "NETTOGEWICHT_ARTIKEL_GESAMT"})
        exec(QStringLiteral("alter table VERSANDAUFTRAG_GRUPPEN drop %1").arg(QString::fromLatin1(c)));
    // The old row has only the two columns left in use here; it is looked up again after the
    // upgrade.
    exec(QStringLiteral("insert into VERSANDAUFTRAG_GRUPPEN (NUMMER, PACKSTUECK_ART) values (1, 2)"));
    // The module goes first and the open transaction is committed, so nothing still works on the
    // connection when it closes.
    m_va.reset();
    if (m_tr->active())
        m_tr->commit();
    m_db->close();

    // The reference is a temporary copy of the template that the upgrade compares with; it is
    // removed as soon as the upgrade returns.
    const QString referenz = mv::testing::copyOfTemplate();
    const mv::schema::UpgradeResult r = mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, referenz);
    mv::testing::removeDatabaseFile(referenz);
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Tabelle VERSANDAUFTRAG angelegt"))) << qPrintable(r.changes.join(QLatin1Char('\n')));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte VERSANDAUFTRAG_GRUPPEN.LFDNR ergänzt")));

    m_db->open();
    m_va = std::make_unique<T_dataVersandauftrag_Tarv>();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_GRUPPEN where NUMMER = 1 and PACKSTUECK_ART = 2")), 1);
    const int nr = auftrag();
    ASSERT_GT(nr, 0);
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(nr, 9001).Ok);
    const int paket = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    ASSERT_GT(paket, 1);  // the old package's number is passed over
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 1), paket, 4));
    // 4 pieces of A-1 at 2.5 kg give 10 kg.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETTOGEWICHT_ARTIKEL_GESAMT from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1")
                                .arg(paket))
                         .toDouble(),
                     10);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
