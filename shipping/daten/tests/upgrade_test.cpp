// A database of the level before delivery notes (LIEFKOPF and LIEFPOS with
// their few columns, no pallet tables) is upgraded: the rows stay, the
// columns, tables, procedures and triggers come, and a position taken
// afterwards keeps its order position in step.
#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/upgrade.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using LieferscheinUpgrade = mv::testing::LieferscheinTest;

// The fixture's database starts at the current level, so the test first strips it back to the old
// one, closes it, upgrades it by its path and reopens it for the checks.
TEST_F(LieferscheinUpgrade, OldNotesKeepTheirRowsAndGainTheNewColumns)
{
    // the invoice objects that read the delivery-note columns dropped below
    for (const char* sql : {"drop trigger RECHPOS_AIUD_BERECHNET", "drop trigger LIEFPOS_AIUD_OFFEN",
                            "drop procedure RECH_STORNO_SET_LIEFPOS_RECHKZ",
                            "drop procedure RECH_LIEFPOS_BERECHNET_SETZEN", "drop procedure VERSANDAUF_UPDATE_OPOS"})
        exec(QString::fromLatin1(sql));
    // Firebird refuses to drop a column that a trigger, procedure, view or index still uses, so
    // these must be gone before the column loop below runs.
    for (const char* sql : {"drop trigger LIEFPOS_BIU", "drop trigger LIEFPOS_AIUD_AUFPOS", "drop trigger LIEFKOPF_BIU",
                            "drop trigger LIEFKOPF_AD_PALETTEN", "drop view PALETTEN_SALDO",
                            "drop procedure LIEF_AUSWERT_SUM_KUNDEN", "drop procedure LIEF_AUSWERT_SUM_ARTIKEL",
                            "drop procedure LIEF_AUSWERT", "drop procedure LIEFKOPF_GET_BERECHNET",
                            "drop procedure LIEFSCH_GET_RECHADRESS_ANZAHL", "drop procedure CHECK_PALETTENPOS",
                            "drop index IDX_LIEFPOS_AUFPOS", "drop index IDX_LIEFPOS_LIEFERSCHEINPOS"})
        exec(QString::fromLatin1(sql));
    for (const char* t : {"PALETTENKONTO", "PALETTENSCHEIN", "PALETTENSCHEIN_POS", "SPEDITION", "LIEFERSCHEIN_VERSANDKOSTEN"})
        dropTableWithDependents(QString::fromLatin1(t));
    // whatever else reads the two tables (shipping orders, invoices, …) is
    // created again by the upgrade
    dropDependents(QStringLiteral("LIEFPOS"));
    dropDependents(QStringLiteral("LIEFKOPF"));
    // Every column not listed here is dropped, so one added to the schema later needs no change in
    // this test. The names must be in upper case as the system tables hold them, because the
    // comparison is case-sensitive.
    const QStringList altLiefkopf{"LIEFSCHNR", "KUNDENR", "DRUCKDATUM", "TYP"};
    const QStringList altLiefpos{"NUMMER", "LIEFERSCHEINNR", "ARTIKELNR", "LMENGE", "AUFTRAGNR", "POS"};
    for (const auto& [name, alt] : {std::pair{QStringLiteral("LIEFKOPF"), altLiefkopf},
                                    std::pair{QStringLiteral("LIEFPOS"), altLiefpos}}) {
        // C++17 does not let a lambda capture a structured binding, so the query below needs this
        // ordinary reference.
        const QString& tabelle = name;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        const QStringList spalten =
            [&] {
                QStringList l;
                // The system tables pad names with blanks; without the trim no name would match
                // the lists and the kept columns would be dropped too.
                auto q = datenzugriff::abfrage(&t, QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields "
                                                                "where rdb$relation_name = :T"),
                                             {{QStringLiteral("T"), tabelle}});
                q->open();
                for (; !q->eof(); q->next())
                    l << q->fields().first()->asString();
                return l;
            }();
        // The names are fully read into the list and the reading transaction is ended before the
        // first alter table touches the same table.
        t.commit();
        for (const QString& s : spalten)
            if (!alt.contains(s))
                exec(QStringLiteral("alter table %1 drop %2").arg(tabelle, s));
    }
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, DRUCKDATUM) values (7001, '10001', current_timestamp)"));
    // The key is given by hand, as the insert trigger that would supply it has been dropped above.
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, ARTIKELNR, LMENGE, AUFTRAGNR, POS) values "
                        "(7001, 7001, 'A-1', 4, 500, 1)"));
    // The data objects and the open transaction are let go before the connection closes beneath
    // them.
    m_ls.reset();
    m_lager.reset();
    if (m_tr->active())
        m_tr->commit();
    m_db->close();

    const QString referenz = mv::testing::copyOfTemplate();
    const mv::schema::UpgradeResult r =
        mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, referenz);
    mv::testing::removeDatabaseFile(referenz);
    // An unexpected notice fails the test and is printed with its text.
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Tabelle PALETTENKONTO angelegt")));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte LIEFPOS.LIEFERSCHEINPOS ergänzt")));

    m_db->open();
    m_ls = std::make_unique<T_dataLieferscheinKunde>();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where NUMMER = 7001 and LMENGE = 4")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = 7001")).toString(), QStringLiteral("10001"));
    // the numbers continue after the rows that were there
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // A failed creation yields -1 and shows up here; getting 7001 would mean the number of an
    // existing note was given out again.
    EXPECT_GT(ls, 0);
    EXPECT_NE(ls, 7001);
    // The checks below need the new position, so the test stops here if it was not taken.
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    // The take-over itself writes no delivered quantity to AUFPOS, so nothing left open shows that
    // the database's own triggers work again.
    EXPECT_DOUBLE_EQ(offen(500, 1), 0);
    // The take-over's insert names no NUMMER, so a positive one proves that the recreated trigger
    // filled the key.
    EXPECT_GT(scalar(QStringLiteral("select NUMMER from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)).toInt(), 0);
}

} // namespace
