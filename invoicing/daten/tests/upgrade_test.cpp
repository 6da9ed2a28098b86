// A database of the level before invoicing (RECHKOPF and RECHPOS with the
// few columns the customer list and the article tab read, no payments) is
// upgraded: the rows stay, the columns, the payment table, procedures and
// triggers come, and new numbers pass the old invoices by.
#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/upgrade.h"
#include "invoicing/daten/tests/rechnungtest.h"

namespace {

using RechnungUpgrade = mv::testing::RechnungTest;

// Takes the current schema apart until just the old columns are left, adds an invoice as an old
// database would hold it, and runs the real upgrade on the file. Afterwards the old row and the
// newly created objects are used through the service.
TEST_F(RechnungUpgrade, OldInvoicesKeepTheirRowsAndGainTheNewColumns)
{
    // Firebird refuses to drop what other objects still depend on. The triggers therefore go
    // before the procedures, and all of these before the table and the columns they use.
    for (const char* sql : {"drop trigger RECHPOS_AIUD_BERECHNET", "drop trigger RECHPOS_BI", "drop trigger RECHKOPF_BI",
                            "drop trigger RECHKOPF_AU_STORNO", "drop trigger ZAHLUNG_BI",
                            "drop procedure RECH_STORNO_SET_LIEFPOS_RECHKZ", "drop procedure RECH_LIEFPOS_BERECHNET_SETZEN",
                            "drop procedure RECH_AUFPOS_RECHKZ_SETZEN", "drop procedure ZAHLUNG_GET_SUMMEN",
                            "drop procedure LIEFSCH_GET_RECHADRESS", "drop procedure AUFTRAG_GET_RECHADRESS",
                            "drop procedure RECHKOPF_NEXTNUMMER", "drop procedure RECHPOS_NEXTNUMMER",
                            "drop procedure ZAHLUNG_NEXTNUMMER", "drop procedure RECHPOS_KONTEN_MWST",
                            "drop procedure GDIFIBU_NEXTNUMMER", "drop index IDX_RECHPOS_RECHNR",
                            "drop index IDX_RECHPOS_LIEFPOS", "drop index IDX_RECHPOS_AUFPOS",
                            "drop index IDX_RECHKOPF_KUNDENNR", "drop index IDX_RECHKOPF_GUTSCHRIFT",
                            "alter table LIEFERSCHEIN_VERSANDKOSTEN drop RECHNR"})
        exec(QString::fromLatin1(sql));
    dropTableWithDependents(QStringLiteral("ZAHLUNG"));
    // what later areas built on the invoice tables (evaluations, post-calculations) goes with the
    // columns an old database did not have; the upgrade makes it again
    dropDependents(QStringLiteral("RECHPOS"));
    dropDependents(QStringLiteral("RECHKOPF"));
    // These two lists are what the old level had. Every column not named in them is dropped below,
    // so a column added to the schema later is removed without a change here.
    const QStringList altKopf{"RECHNR", "KUNDENNR", "PROFORMA_RECHNR", "ZAHLZIELNR", "BEMERKUNGINTERN", "RECHGUTKZ",
                              "NETTOSUMME", "DRUCKDATUM", "STORNO"};
    const QStringList altPos{"NUMMER", "RECHNR", "ARTIKELNR", "RECHPOS", "ARTIKELBEZ", "RMENGE", "EPREIS", "RABATT",
                             "GPREIS"};
    for (const auto& [tabelle, alt] :
         {std::pair{QStringLiteral("RECHKOPF"), altKopf}, std::pair{QStringLiteral("RECHPOS"), altPos}}) {
        // The catalogue is read in a transaction of its own, which is finished before the first
        // alter table changes the same table.
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        QStringList spalten;
        // Firebird pads the names in its system tables with blanks. Without the trim no name would
        // match the lists, and the old columns would be dropped as well.
        auto q = datenzugriff::abfrage(&t, QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields "
                                                        "where rdb$relation_name = :T"),
                                     {{QStringLiteral("T"), tabelle}});
        q->open();
        for (; !q->eof(); q->next())
            spalten << q->fields().first()->asString();
        // The query is released before the commit, because it works inside the transaction that
        // ends there.
        q.reset();
        t.commit();
        for (const QString& s : spalten)
            if (!alt.contains(s))
                exec(QStringLiteral("alter table %1 drop %2").arg(tabelle, s));
    }
    // Invoice number 1 is the one the upgrade must preserve and the one new numbers must not
    // collide with.
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, KUNDENNR, RECHGUTKZ, NETTOSUMME, STORNO) values (1, '10001', 'R', "
                        "200, 'N')"));
    // 8 * 25 = 200, in line with NETTOSUMME of the head above.
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, ARTIKELNR, RMENGE, EPREIS, GPREIS) values (1, 1, 1, "
                        "'A-1', 8, 25, 200)"));
    // The services are let go and the open transaction is committed before the connection closes,
    // so the upgrade finds the old rows in the file and nothing of this test still holds the
    // database.
    m_re.reset();
    m_ls.reset();
    m_lager.reset();
    if (m_tr->active())
        m_tr->commit();
    m_db->close();

    // The upgrade is given a fresh copy of the template as its reference, and the copy is removed
    // as soon as the upgrade has returned.
    const QString referenz = mv::testing::copyOfTemplate();
    const mv::schema::UpgradeResult r = mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, referenz);
    mv::testing::removeDatabaseFile(referenz);
    // A notice would mean that the upgrade met something it wants to point out, so a plain run
    // from this level must produce none.
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Tabelle ZAHLUNG angelegt"))) << qPrintable(r.changes.join(QLatin1Char('\n')));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte RECHPOS.LIEFERSCHEINPOS ergänzt")));

    m_db->open();
    // Just the invoice service is made anew. The note and stock services stay empty, so helpers
    // that work through them cannot be used from here on.
    m_re = std::make_unique<T_dataRechnung>();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where NUMMER = 1 and GPREIS = 200")), 1);
    EXPECT_EQ(rkopf(1, QStringLiteral("KUNDENNR")).toString(), QStringLiteral("10001"));
    const int neu = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // Number 1 is taken by the old row. A number generator starting afresh would hand it out
    // again.
    EXPECT_GT(neu, 1);
    // the payments of an old invoice are read through the new procedure
    exec(QStringLiteral("update RECHKOPF set GESAMT = 238 where RECHNR = 1"));
    // NUMMER is left out on purpose: the payment number has to come from what the upgrade created.
    exec(QStringLiteral("insert into ZAHLUNG (RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (1, 100, 0)"));
    // Starting at -1 shows that the call really wrote the sums, since 0 could be mistaken for an
    // untouched variable.
    double z = -1, s = -1;
    // 100 of 238 is paid, so the answer is no. The fallback true makes a failed read break the
    // expectation instead of passing as unpaid.
    EXPECT_FALSE(m_re->_Rechnung_Ist_Erledigt(1, z, s).wertOder(true));
    EXPECT_DOUBLE_EQ(z, 100);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
