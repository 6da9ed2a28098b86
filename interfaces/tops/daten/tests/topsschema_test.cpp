// The nesting jobs' database: the materials of a material group tree for
// the production list's filter, and the upgrade of a database made when the
// job head was only the key the remnant dialog checks.
#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/upgrade.h"

namespace {

class TopsSchema : public mv::testing::DatabaseTest {
protected:
    QStringList zeilen(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter lesen(&t);
        QStringList out;
        auto q = datenzugriff::abfrage(&t, sql);
        for (q->open(); !q->eof(); q->next()) {
            QStringList z;
            for (int i = 0; i < q->fields().size(); ++i)
                z << (q->fields().at(i)->isNull() ? QStringLiteral("<null>") : q->fields().at(i)->asString().trimmed());
            out << z.join(QLatin1Char('|'));
        }
        q.reset();
        lesen.festschreiben();
        return out;
    }
};

TEST_F(TopsSchema, TheOldJobHeadKeepsItsNumbersAndGainsTheJobTables)
{
    for (const char* tabelle :
         {"TOPSAUFPOS", "TOPSTEILE", "TOPSMATPOS", "TOPSMATSUMME", "TOPS_EXPORT", "TEMP_PRODUKTIONSLISTE"})
        dropTableWithDependents(QString::fromLatin1(tabelle));
    dropDependents(QStringLiteral("TOPSAUFKOPF"));
    exec(QStringLiteral("drop procedure MATGRUPP_GET_MATNR_ALLE"));
    for (const char* nummer : {"TOPSAUFKOPF", "TOPSAUFPOS", "TOPSTEILE", "TOPSMATPOS", "TOPSMATSUMME", "TOPS_EXPORT"}) {
        exec(QStringLiteral("drop procedure %1_NEXTNUMMER").arg(QLatin1String(nummer)));
        exec(QStringLiteral("drop generator GEN_%1").arg(QLatin1String(nummer)));
    }
    for (const QString& s : zeilen(QStringLiteral("select rdb$field_name from rdb$relation_fields "
                                                  "where rdb$relation_name = 'TOPSAUFKOPF'")))
        if (s != QLatin1String("AUFTRAGNR"))
            exec(QStringLiteral("alter table TOPSAUFKOPF drop %1").arg(s));
    ASSERT_EQ(zeilen(QStringLiteral("select rdb$field_name from rdb$relation_fields where rdb$relation_name = 'TOPSAUFKOPF'")),
              QStringList{"AUFTRAGNR"});
    exec(QStringLiteral("insert into TOPSAUFKOPF (AUFTRAGNR) values (88)"));
    exec(QStringLiteral("insert into TOPSAUFKOPF (AUFTRAGNR) values (89)"));
    transaktionFestschreiben(m_tr.get());
    m_db->close();

    const QString referenz = mv::testing::copyOfTemplate();
    const mv::schema::UpgradeResult r = mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, referenz);
    mv::testing::removeDatabaseFile(referenz);
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    for (const char* change : {"Tabelle TOPSAUFPOS angelegt", "Tabelle TOPSMATSUMME angelegt", "Tabelle TOPS_EXPORT angelegt",
                               "Spalte TOPSAUFKOPF.LSTFILE ergänzt", "Spalte TOPSAUFKOPF.PROGRAMMIERT ergänzt",
                               "Prozedur TOPSAUFTRAG_LOESCHEN angelegt", "Prozedur MATGRUPP_GET_MATNR_ALLE angelegt"})
        EXPECT_TRUE(r.changes.contains(QString::fromUtf8(change))) << change << qPrintable(r.changes.join(QLatin1Char('\n')));

    m_db->open();
    // the old numbers stay and take the new columns
    EXPECT_EQ(zeilen(QStringLiteral("select AUFTRAGNR from TOPSAUFKOPF order by 1")), (QStringList{"88", "89"}));
    // their new columns stay empty, defaults or not: the readers take an
    // empty head (TopsVerteilungTest.AnOldJobHeadWithEmptyColumnsIsReadAndDistributed)
    EXPECT_EQ(zeilen(QStringLiteral("select count(*) from TOPSAUFKOPF where PROGRAMMIERT is null and KOSTENSTELLE is null")),
              QStringList{"2"});
    exec(QStringLiteral("update TOPSAUFKOPF set LSTFILE = '/cam/88.lst', PROGRAMMIERT = 'J' where AUFTRAGNR = 88"));
    EXPECT_EQ(zeilen(QStringLiteral("select LSTFILE || PROGRAMMIERT from TOPSAUFKOPF where AUFTRAGNR = 88")),
              QStringList{"/cam/88.lstJ"});
    // the job tables work on the old heads
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS) values (1, 89, 1)"));
    exec(QStringLiteral("insert into TOPSMATSUMME (NUMMER, TOPS_AUFTRAGNR, MENGE) values (1, 89, 3)"));
    exec(QStringLiteral("execute procedure TOPSAUFTRAG_LOESCHEN (89)"));
    EXPECT_EQ(zeilen(QStringLiteral("select AUFTRAGNR from TOPSAUFKOPF")), QStringList{"88"});
    EXPECT_EQ(zeilen(QStringLiteral("select count(*) from TOPSAUFPOS")), QStringList{"0"});
    EXPECT_EQ(zeilen(QStringLiteral("select count(*) from TOPSMATSUMME")), QStringList{"0"});
    EXPECT_EQ(zeilen(QStringLiteral("select gen_id(GEN_TOPSMATSUMME, 1) from RDB$DATABASE")), QStringList{"1"});
}

// every material of the group and of the groups below it, each once; a
// sibling group's and a group-less material stay out
TEST_F(TopsSchema, TheMaterialsOfAGroupIncludeItsSubgroups)
{
    for (const char* sql : {"insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Bleche', 0)",
                            "insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Stahl', 1)",
                            "insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Stahl 3 mm', 2)",
                            "insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (4, 'Rohre', 0)",
                            "insert into MATSTAMM (MATERIALNR, GRUPPE) values (10, 1)",
                            "insert into MATSTAMM (MATERIALNR, GRUPPE) values (11, 3)",
                            "insert into MATSTAMM (MATERIALNR, GRUPPE) values (12, 2)",
                            "insert into MATSTAMM (MATERIALNR, GRUPPE) values (13, 4)",
                            "insert into MATSTAMM (MATERIALNR) values (14)"})
        exec(QString::fromLatin1(sql));
    const struct {
        int gruppe;
        QStringList materialien;
    } faelle[] = {{1, {"10", "11", "12"}}, {2, {"11", "12"}}, {3, {"11"}}, {4, {"13"}}, {99, {}}};
    for (const auto& f : faelle)
        EXPECT_EQ(zeilen(QStringLiteral("select RMATERIALNR from MATGRUPP_GET_MATNR_ALLE(%1) order by 1").arg(f.gruppe)),
                  f.materialien)
            << f.gruppe;
    // as the production list's filter uses it, against the text of a part number
    EXPECT_EQ(zeilen(QStringLiteral("select count(*) from RDB$DATABASE where '12' in "
                                    "(select rMaterialNr from Matgrupp_get_MatNr_Alle(2))")),
              QStringList{"1"});
}

} // namespace
